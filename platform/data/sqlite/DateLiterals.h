#pragma once

#include "platform/data/sqlite/SqlNode.h"

namespace oracle_bridge {

// Literals that Oracle reads as dates:
//   'dd/mm/yyyy' (optionally with hh:mi[:ss]) compared with something, as in
//     DATA = '31/12/2024', DATA BETWEEN '01/12/2024' AND '31/12/2024', DATA IN ('01/12/2024'),
//     becomes TO_DATE('...'), read in the session's date format as Oracle's implicit
//     conversion does; the same text elsewhere (a select list, VALUES) stays a text;
//   DATE 'yyyy-mm-dd' becomes TO_DATE('yyyy-mm-dd', 'YYYY-MM-DD').
class DateLiterals {
public:
    static void Apply(SqlNodes& nodes);
    static bool LooksLikeDate(std::string_view literalText);  // with its quotes
};

}  // namespace oracle_bridge
