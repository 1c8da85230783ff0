// The criteria filter's rewrite of a query text, marker by marker: where the WHERE block goes,
// what stays in the tail, and the trial text.

#include "framework/MarkerLines.h"
#include "framework/SqlMarkers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sql_markers::Lines;

// One case: the text before filtering, the condition rows, the text expected once they are
// applied, and the trial text; `what` labels any failure.
struct RewriteCase {
    const char* what;
    Lines text;
    Lines conditions;
    Lines applied;
    Lines trial;
};

TEST(FilterRewriteTest, TheWhereBlockReplacesTheOldOneAndTheOrderPartStays)
{
    // The second row already carries its "OR" connector, so the expected block is the "WHERE "
    // line followed by the rows exactly as given.
    const Lines cond = {"  \"NOME\" LIKE 'Luva%'", "OR  \"CODIGO\" = 1001"};
    // Each trial keeps the text up to the end of the new block, drops the ORDER marker and
    // everything after it, and ends with "AND 1 = 0"; with no rows it ends with "WHERE 1 = 0"
    // instead, as the second case shows. Either way the trial returns no rows.
    const std::vector<RewriteCase> cases = {
        {"both markers, an old condition and an ordering",
         {"SELECT M.NOME", "  FROM M", W, "WHERE ", "  \"NOME\" = 'x'", O, " ORDER BY M.NOME"},
         cond,
         {"SELECT M.NOME", "  FROM M", W, "WHERE ", cond[0], cond[1], O, " ORDER BY M.NOME"},
         {"SELECT M.NOME", "  FROM M", W, "WHERE ", cond[0], cond[1], "AND 1 = 0"}},
        {"no rows: the WHERE marker, its line and the old conditions go",
         {"SELECT M.NOME", "  FROM M", W, "WHERE ", "  \"NOME\" = 'x'", O, " ORDER BY M.NOME"},
         {},
         {"SELECT M.NOME", "  FROM M", O, " ORDER BY M.NOME"},
         {"SELECT M.NOME", "  FROM M", "WHERE 1 = 0"}},
        {"an ORDER marker and no WHERE marker: the block goes before it",
         {"SELECT M.NOME", "  FROM M", O, " ORDER BY 1"},
         cond,
         {"SELECT M.NOME", "  FROM M", W, "WHERE ", cond[0], cond[1], O, " ORDER BY 1"},
         {"SELECT M.NOME", "  FROM M", W, "WHERE ", cond[0], cond[1], "AND 1 = 0"}},
        {"no markers: the block is appended",
         {"SELECT M.NOME", "  FROM M"},
         cond,
         {"SELECT M.NOME", "  FROM M", W, "WHERE ", cond[0], cond[1]},
         {"SELECT M.NOME", "  FROM M", W, "WHERE ", cond[0], cond[1], "AND 1 = 0"}},
        {"a WHERE marker and no ORDER marker: everything from it on is replaced",
         {"SELECT M.NOME", "  FROM M", W, "WHERE ", "  \"NOME\" = 'x'"},
         {cond[0]},
         {"SELECT M.NOME", "  FROM M", W, "WHERE ", cond[0]},
         {"SELECT M.NOME", "  FROM M", W, "WHERE ", cond[0], "AND 1 = 0"}},
        {"markers on line 0 count as absent",
         {W + " " + O, "SELECT 1 FROM DUAL"},
         {},
         {W + " " + O, "SELECT 1 FROM DUAL"},
         {W + " " + O, "SELECT 1 FROM DUAL", "WHERE 1 = 0"}},
        {"a wrapped SELECT holding the marker texts itself: the last marker lines count",
         {"SELECT * FROM (", "SELECT '" + W + "' A, '" + O + "' B FROM DUAL", ")", W, O},
         {cond[0]},
         {"SELECT * FROM (", "SELECT '" + W + "' A, '" + O + "' B FROM DUAL", ")", W, "WHERE ", cond[0], O},
         {"SELECT * FROM (", "SELECT '" + W + "' A, '" + O + "' B FROM DUAL", ")", W, "WHERE ", cond[0], "AND 1 = 0"}},
        {"a WHERE marker after the ORDER marker stays in the tail",
         {"SELECT M.NOME", "  FROM M", O, " ORDER BY 1", W},
         {cond[0]},
         {"SELECT M.NOME", "  FROM M", W, "WHERE ", cond[0], O, " ORDER BY 1", W},
         {"SELECT M.NOME", "  FROM M", W, "WHERE ", cond[0], "AND 1 = 0"}},
    };
    // Each case checks both the applied text and the trial built from the same input.
    for (const RewriteCase& c : cases) {
        const sql_markers::FilterRewrite rewrite = sql_markers::ApplyFilter(c.text, c.conditions);
        // The applied text keeps everything from the ORDER marker on; for example, the first case
        // keeps O and " ORDER BY M.NOME" and replaces only the old "  \"NOME\" = 'x'".
        EXPECT_EQ(rewrite.Text(), c.applied) << c.what;
        EXPECT_EQ(rewrite.Trial(), c.trial) << c.what;
        // a second filter with the same rows gives the same text (the text of the last case
        // keeps its stray WHERE marker last, which the next filter takes for its own)
        if (&c != &cases.back()) {
            // Re-applying the same rows to the applied text must reproduce it. This holds because
            // the new block sits between the last WHERE marker and the ORDER marker.
            EXPECT_EQ(sql_markers::ApplyFilter(rewrite.Text(), c.conditions).Text(), c.applied) << c.what;
        }
    }
}

}  // namespace
