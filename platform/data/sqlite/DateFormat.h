#pragma once

#include "platform/core/TDateTime.h"

#include <string>
#include <string_view>

namespace oracle_bridge {

// Oracle date format models, for TO_CHAR(date, model) and TO_DATE(text, model). Dates are days
// since 1899-12-30 with the time as the fraction. Elements: YYYY YYY YY Y RRRR RR, MM MON MONTH,
// DD DDD D DY DAY, HH24 HH HH12, MI, SS, SSSSS, AM PM A.M. P.M., Q, FM (no padding), FX,
// punctuation (- / , . ; : and blanks) and "quoted text". Month and day names are English or,
// with `portuguese`, Brazilian Portuguese, in the letter case of the element (MON, Mon, mon).
// Reading is lenient as Oracle's: numbers may have fewer digits, any punctuation matches any
// other, and elements missing at the end take the current year and month, day 1, midnight.
class DateFormat {
public:
    // Raises EDatabaseError (ORA-01821) for a model it cannot read.
    static std::string Format(double days, std::string_view model, bool portuguese);
    // Raises EDatabaseError with Oracle's message for a text that does not fit the model or
    // names no valid date (ORA-01843 month, ORA-01847/01839 day, ORA-01850 hour, ...).
    static double Parse(std::string_view text, std::string_view model, bool portuguese);
    static constexpr const char* kYearOutOfRange = "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";
    // Raises EDatabaseError (kYearOutOfRange) for a date value past the years 1 to 9999, as
    // date arithmetic can make (SYSDATE + 1E7).
    static void RequireCalendarDay(double days);
    // The calendar parts of a date value; raises as RequireCalendarDay.
    static DateParts Decode(double days);
};

}  // namespace oracle_bridge
