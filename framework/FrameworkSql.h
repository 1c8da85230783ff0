#pragma once

#include <string>
#include <vector>

// The statement texts of the module framework, as lines of a query or as the text of one
// statement. Pure functions: the only value written into a text is a sequence name, which
// the callers take from their own constants; everything else is bound as a parameter, and
// nothing the user types enters a text here.
class FrameworkSql {
public:
    // The session hand-over of DBSync: the "*BDE*" rows in n_value order, then their removal.
    static std::vector<std::string> ParametrosSessao();
    static std::vector<std::string> ApagaParametrosSessao();

    // The server query routines. NomeEmpresa binds :empresa.
    static std::vector<std::string> NomeEmpresa();
    static std::vector<std::string> LogotipoEmpresa();
    static std::vector<std::string> EmpresaAtual();
    // `nomeSequencia` already trimmed.
    static std::vector<std::string> ProximaSequencia(const std::string& nomeSequencia);
    static std::vector<std::string> DataServidor();

    // The error window: the text for a message (binds :1), and the two blocks of the
    // accounting path, each one statement text.
    static std::vector<std::string> MensagemErro();
    static std::string GravaInconsistencia();
    static std::string ZeraInconsistencia();
    // The inconsistency list's query.
    static std::vector<std::string> Inconsistencias();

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
