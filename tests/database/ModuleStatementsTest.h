#pragma once

#include "DemoDatabaseFixture.h"

#include "framework/SqlMarkers.h"

#include <string>
#include <vector>

// One statement of the modules with what it must give.
struct StatementCase {
    const char* sender;  // what in the modules sends it
    std::vector<std::string> lines;
    QueryParams params;
    std::string expected;            // Rows() of the statement, or of `check` once it has run
    std::vector<std::string> check = {};  // empty: the statement is the query
};

// The search dialog's text for `select` after a search (`where`) and an ordering (`order`);
// an empty line leaves its region as the wrapping wrote it.
inline std::vector<std::string> Searched(const std::string& select, const std::string& where, const std::string& order)
{
    std::vector<std::string> lines = sql_markers::Wrap(select);
    if (!where.empty()) sql_markers::ApplySearch(lines, where);
    if (!order.empty()) sql_markers::ApplyOrder(lines, order);
    return lines;
}

class ModuleStatementsTest : public DemoDatabaseTest {
protected:
    // Runs the cases in order on the one session, checking each.
    void Check(const std::vector<StatementCase>& cases)
    {
        for (const StatementCase& c : cases) {
            const std::string label = std::string(c.sender) + ": " + c.lines.front();
            try {
                if (c.check.empty()) {
                    EXPECT_EQ(Rows(c.lines, c.params), c.expected) << label;
                } else {
                    Exec(c.lines, c.params);
                    EXPECT_EQ(Rows(c.check), c.expected) << label;
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << label << " -> " << e.what();
            }
        }
    }
};
