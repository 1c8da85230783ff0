#pragma once

struct sqlite3;

namespace oracle_bridge {

class SessionState;

// TO_CHAR(value [, model [, 'NLS_NUMERIC_CHARACTERS=..' or 'NLS_DATE_LANGUAGE=..']]),
// TO_DATE(text [, model [, nls]]) and TO_NUMBER(text [, model [, nls]]). A number model
// formats the value as a number, any other model as a date (dates are numbers of days);
// without a model TO_CHAR gives a number's shortest form and TO_DATE reads NLS_DATE_FORMAT.
// The decimal and group characters come from the third argument or the session.
class ConversionFunctions {
public:
    static void Register(sqlite3* db, SessionState& state);
};

}  // namespace oracle_bridge
