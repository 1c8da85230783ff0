#pragma once

#include "platform/data/sqlite/SqlNode.h"

#include <vector>

namespace oracle_bridge {

// Which result columns of a query hold dates although SQLite only sees numbers: expressions
// built from SYSDATE, TO_DATE, date literals, ADD_MONTHS, LAST_DAY, date plus or minus a
// number, and TRUNC, ROUND, NVL, COALESCE, GREATEST, LEAST, DECODE or CASE over such a date.
// A column reference is not judged (its declared type tells). SELECT * over one subquery
// takes the subquery's answer. Runs on the statement as written.
class DateColumnInference {
public:
    static std::vector<bool> Infer(const SqlNodes& nodes);
    // Whether the significant nodes [begin, end) of `sig` form a date expression.
    static bool IsDate(const SqlNodes& level, const std::vector<size_t>& sig, size_t begin, size_t end);
};

}  // namespace oracle_bridge
