#pragma once

#include <string>
#include <vector>

// The statement texts of the framework's windows, as lines of a query. Pure functions: nothing
// the user types enters a text here.
class FrameworkSql {
public:
    // The user-rights query of the list window and the record editor: one row of the three
    // integer columns NO_INSERT, NO_UPDATE and NO_DELETE (1 denies, anything else allows; a
    // NULL reads 0). One line.
    static std::string DireitosUsuario();

    // The criteria rows of the filter: no rows, five blank-padded text columns CONECTOR (2),
    // CAMPO (30), OPERADOR (15), VALOR1 (40) and VALOR2 (40). Seven lines.
    static std::vector<std::string> CriteriosFiltro();
    // The update statements of the criteria rows: bare comments, so the rows live in memory
    // and are never written.
    static std::string InsereCriterio();
    static std::string AlteraCriterio();
    static std::string ExcluiCriterio();
};
