#pragma once

struct sqlite3_context;
struct sqlite3_value;

namespace oracle_bridge {

// Runs the KORVA package routines. A routine is a row of the catalog table KORVA.KORVA_ROTINA:
//   NOME        its full name in upper case: SCHEMA.[PACKAGE.]ROUTINE
//   TIPO        FUNCTION or PROCEDURE
//   PARAMETROS  its parameter names, comma-separated, in call order (empty for none)
//   CORPO       Oracle SQL run through the bridge, naming the parameters as :NAME. A function's
//               body is a query whose first column of its first row is the result (NULL
//               without rows); a procedure's body is a statement or a BEGIN ... END; block.
// A name without schema is looked up in KORVA. DBMS_SESSION.SET_CONTEXT(namespace,
// attribute, value) and DBMS_SESSION.SET_NLS(parameter, value) are built in. A procedure's
// statements run inside the statement that calls it, so they take effect together with it or
// not at all when it runs as one unit (as the data layer runs every writing statement, under
// a savepoint; SQLite opens none inside a writing statement).
class RoutineCaller {
public:
    static void CallFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv);
    static void CallProcedure(sqlite3_context* ctx, int argc, sqlite3_value** argv);
    static constexpr const char* kCatalogDefinition =
        "CREATE TABLE IF NOT EXISTS KORVA_ROTINA (NOME VARCHAR2(200) PRIMARY KEY, "
        "TIPO VARCHAR2(10) NOT NULL CHECK (TIPO IN ('FUNCTION', 'PROCEDURE')), PARAMETROS VARCHAR2(1000), "
        "CORPO CLOB NOT NULL)";
};

}  // namespace oracle_bridge
