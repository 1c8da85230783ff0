// Statements that once crashed the bridge, made it blow up or gave a wrong answer in silence:
// each gives its value now, or fails with Oracle's message.

#include "BridgeTestDatabase.h"

#include <string>

namespace {

std::string Nested(int depth, const std::string& inside)
{
    return std::string(static_cast<size_t>(depth), '(') + inside + std::string(static_cast<size_t>(depth), ')');
}

struct BadInputCase {
    std::string sql;
    const char* value;  // the first column of the first row as text, or null when `error` is expected
    const char* error = nullptr;
};

const BadInputCase kBadInputCases[] = {
    // An overflow is infinite in SQLite; no number model holds it.
    {"select to_char(-1e308 * 10, '999') from dual", "####"},
    {"select to_char(1e308 * 10, '9G999D99') from dual", "#########"},
    // Division: by zero is an error, whole numbers divide exactly.
    {"select 1/0 from dual", nullptr, "ORA-01476: divisor is equal to zero"},
    {"select 7 / (2 - 2) from dual", nullptr, "ORA-01476"},
    {"select 1 / nvl(null, 0) from dual", nullptr, "ORA-01476"},
    {"select 10 / '0' from dual", nullptr, "ORA-01476"},
    {"select 1/2 from dual", "0.5"},
    {"select 10 / -4 from dual", "-2.5"},
    {"select 2 * 3 / 4 from dual", "1.5"},
    {"select 6 / 3 from dual", "2"},
    {"select 1 / null from dual", ""},
    {"select 9 / case when 1 = 1 then 4 end from dual", "2.25"},
    // Dates past the calendar.
    {"select sysdate + 1e13 from dual", nullptr, "ORA-01841"},
    {"select to_char(sysdate + 1e7, 'DD/MM/YYYY') from dual", nullptr, "ORA-01841"},
    {"select last_day(sysdate + 3000000) from dual", nullptr, "ORA-01841"},
    {"select add_months(sysdate, 1e30) from dual", nullptr, "ORA-01841"},
    {"select trunc(sysdate + 1e13, 'MM') from dual", nullptr, "ORA-01841"},
    // Brackets nested past any real statement (40 KB): refused before any walk of the tree.
    {"select " + Nested(20000, "1") + " from dual", nullptr, "ORA-03095"},
    {"select 1 from dual where 1 = " + Nested(1001, "1"), nullptr, "ORA-03095"},
};

TEST(BridgeBadInput, ValuesOrOraclesErrors)
{
    BridgeTestDatabase db;
    for (const BadInputCase& c : kBadInputCases) {
        const std::string shown = c.sql.substr(0, 60);
        try {
            const std::string text = db.Text(c.sql);
            if (c.value) EXPECT_EQ(text, c.value) << shown;
            else ADD_FAILURE() << "no error for: " << shown << " -> " << text;
        } catch (const std::exception& e) {
            if (c.error) EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << shown << " -> " << e.what();
            else ADD_FAILURE() << shown << " -> " << e.what();
        }
    }
}

}  // namespace
