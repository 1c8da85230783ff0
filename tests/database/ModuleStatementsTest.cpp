// Every statement the modules send, as they send it (lines joined by CR LF, markers and
// blanks as written), run in order on one session of a demo database through the data layer
// and the bridge, each checked for the rows or the effect an Oracle KORVA database gives.
// The texts come from the modules' statement units; those of windows without one yet (the GRF
// module, the list window, the word and multi-selection searches, the criteria filter) are
// written out here.

#include "ModuleStatementsTest.h"

#include "framework/FrameworkSql.h"
#include "session/KorvaSessionSql.h"
#include "supplylabels/EtiquetaSuprimentosSql.h"

namespace {

using sql_markers::CaseMode;

// Keeps a whole statement, such as a PL/SQL block, as one line instead of a line list.
std::vector<std::string> Block(const std::string& statement) { return {statement}; }

// The cases depend on their order. The four session rows are counted one by one, from 1 to 4.
// EmpresaAtual gives 3 because company 3 was the last one set. The permission getters read 0|0|0
// before the UPDATE and 0|2|1 after it.
std::vector<StatementCase> FrameworkCases()
{
    using sql_markers::OrderByLine;
    using sql_markers::WhereLine;
    // The second inconsistency is 260 characters long, and DESCRICAO must come back as its first
    // 250 characters.
    const std::string longText(260, 'x');
    // The label module's company search is reused as the base of the search dialog and list window
    // cases.
    const std::string companies = EtiquetaSuprimentosSql::PesquisaEmpresa();
    return {
        {"setup", {"INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '2', 2)"}, {}, "N\n1\n",
         {"SELECT COUNT(*) N FROM KORVA.KORVA_SESSION"}},
        {"setup", {"INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*USER NAME', 'abc', 1)"}, {}, "N\n2\n",
         {"SELECT COUNT(*) N FROM KORVA.KORVA_SESSION"}},
        {"setup", {"INSERT INTO KORVA.KORVA_SESSION VALUES ('*BDE*DEFAULT COMPANY', NULL, 3)"}, {}, "N\n3\n",
         {"SELECT COUNT(*) N FROM KORVA.KORVA_SESSION"}},
        {"setup", {"INSERT INTO KORVA.KORVA_SESSION VALUES ('*bde*LANGUAGE', '3', 4)"}, {}, "N\n4\n",
         {"SELECT COUNT(*) N FROM KORVA.KORVA_SESSION"}},
        {"DBSync", FrameworkSql::ParametrosSessao(), {},
         "NAME|C_VALUE|N_VALUE\n*BDE*USER NAME|abc|1\n*BDE*LANGUAGE|2|2\n*BDE*DEFAULT COMPANY||3\n"},
        {"DBSync", FrameworkSql::ApagaParametrosSessao(), {}, "NAME\n*bde*LANGUAGE\n",
         {"SELECT NAME FROM KORVA.KORVA_SESSION"}},  // LIKE is case-sensitive
        {"data module", KorvaSessionSql::SetNlsParameters(), {}, "V|M\n 1.234,50|5 de Dezembro\n",
         {"SELECT TO_CHAR(1234.5, '9G999D99') V, TO_CHAR(TO_DATE('05/12/2024'), 'FMDD \"de\" Month') M FROM DUAL"}},
        {"data module", KorvaSessionSql::SetEmpresa(), {{"empresa", 12.0}}, "EMPRESA\n12\n", FrameworkSql::EmpresaAtual()},
        {"server queries", FrameworkSql::NomeEmpresa(), {{"empresa", 1.0}},
         "NOME\nFrigorífico São João Ltda.\n"},
        {"server queries", FrameworkSql::NomeEmpresa(), {{"empresa", 99.0}}, "NOME\n"},
        {"data module", KorvaSessionSql::SetEmpresa(), {{"empresa", 1.0}}, "LOGOTIPO\n<38454 bytes>\n",
         FrameworkSql::LogotipoEmpresa()},
        {"data module", KorvaSessionSql::SetEmpresa(), {{"empresa", 3.0}}, "LOGOTIPO\n\n", FrameworkSql::LogotipoEmpresa()},
        {"server queries", FrameworkSql::EmpresaAtual(), {}, "EMPRESA\n3\n"},
        {"server queries", FrameworkSql::ProximaSequencia("KORVA_PCP.SQ_PACOTE_GRF"), {}, "SEQUENCIAL\n6\n"},
        {"server queries", FrameworkSql::ProximaSequencia("KORVA_PCP.SQ_PACOTE_GRF"), {}, "SEQUENCIAL\n7\n"},
        {"error window", FrameworkSql::MensagemErro(),
         {{"1", "UNIQUE constraint failed: KORVA_PCP.PACOTE_GRF.ID_PACOTE_GRF"}},
         "MENSAGEM\nRegistro já cadastrado. Verifique os dados informados.\n"},
        {"error window", FrameworkSql::MensagemErro(), {{"1", "Falha sem tradução"}},
         "MENSAGEM\nFalha sem tradução\n"},
        {"setup",
         {"INSERT INTO KORVA_FIS.INCONSISTENCIA_PENDENTE VALUES (1, TO_DATE('02/12/2024', 'DD/MM/YYYY'), 501, "
          "'NF ENTRADA', '1001', 'Conta do fornecedor não cadastrada')"},
         {}, "N\n1\n", {"SELECT COUNT(*) N FROM KORVA_FIS.INCONSISTENCIA_PENDENTE"}},
        {"setup",
         {"INSERT INTO KORVA_FIS.INCONSISTENCIA_PENDENTE VALUES (1, TO_DATE('01/12/2024', 'DD/MM/YYYY'), 502, "
          "'NF ENTRADA', '1002', RPAD('x', 260, 'x'))"},
         {}, "N\n2\n", {"SELECT COUNT(*) N FROM KORVA_FIS.INCONSISTENCIA_PENDENTE"}},
        {"error window", Block(FrameworkSql::GravaInconsistencia()), {},
         "CODIGO_EMPRESA|DATA|CHAVE|ESPECIE|DOCUMENTO|DESCRICAO_ERRO|DESCRICAO\n"
         "1|01/12/2024|502|NF ENTRADA|1002|" + longText + "|" + longText.substr(0, 250) + "\n"
         "1|02/12/2024|501|NF ENTRADA|1001|Conta do fornecedor não cadastrada|Conta do fornecedor não cadastrada\n",
         FrameworkSql::Inconsistencias()},
        {"error window",
         Block(FrameworkSql::ZeraInconsistencia()), {}, "A|B\n0|0\n",
         {"SELECT (SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO) A,",
          "       (SELECT COUNT(*) FROM KORVA_FIS.INCONSISTENCIA_PENDENTE) B FROM DUAL"}},
        {"search dialog", Searched(companies, WhereLine("Razão Social", "Contendo", "SÃO", CaseMode::Upper), OrderByLine("Código")), {},
         "Código|Razão Social\n1|Frigorífico São João Ltda.\n"},
        // the word upper-cased in a to z only keeps its ã, and UPPER of the column has Ã
        {"search dialog", Searched(companies, WhereLine("Razão Social", "Contendo", "São", CaseMode::Upper), OrderByLine("Código")), {},
         "Código|Razão Social\n"},
        {"search dialog", Searched(companies, WhereLine("Código", "=", "", CaseMode::Identical), OrderByLine("Código")), {},
         "Código|Razão Social\n"},
        {"list window", Searched(companies, "WHERE Upper(\"Razão Social\") LIKE '%LTDA%' ", "ORDER BY \"Código\" DESC"), {},
         "Código|Razão Social\n5|Laticínios Serra Gaúcha Ltda.\n4|Açougue e Distribuidora Ribeirão Ltda.\n"
         "1|Frigorífico São João Ltda.\n"},
        {"word search",
         {"SELECT CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch "
          "order by \"Código\" DESC /* ORDER DESC */"},
         {{"WordSearch", "%S.A.%"}}, "Código|RAZAO_SOCIAL\n2|Indústria de Carnes Paraná S.A.\n"},
        {"multi-selection search",
         {"SELECT T.*  FROM (", "SELECT 0 SEL, CODIGO_MATERIAL CODIGO, NOME, ATIVO FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL IN (1004, 1011, 1012)",
          ") T ", "/* Clausula WHERE */", "WHERE Upper(\"NOME\") LIKE '%%' ", "/* Clausula ORDER BY */", " AND ATIVO = 1 "},
         {}, "SEL|CODIGO|NOME|ATIVO\n0|1004|Luva nitrílica azul tamanho M (par)|1\n0|1011|Faca de desossa 6\" cabo azul|1\n"},
        {"list window",
         {"SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
          "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL"},
         {}, "NO_INSERT|NO_UPDATE|NO_DELETE\n0|0|0\n"},
        {"setup", {"UPDATE KORVA.PERMISSAO_USUARIO SET NO_UPDATE = 2, NO_DELETE = 1 WHERE USUARIO = USER"}, {},
         "NO_INSERT|NO_UPDATE|NO_DELETE\n0|2|1\n",
         {"SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
          "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL"}},
        {"criteria filter",
         {"select  rpad(' ',2) conector, ", "           rpad(' ',30) campo,", "           rpad(' ',15) operador,",
          "           rpad(' ',40) valor1,", "           rpad(' ',40) valor2", "    from dual", "where 1 = 0"},
         {}, "CONECTOR|CAMPO|OPERADOR|VALOR1|VALOR2\n"},
    };
}

}  // namespace

TEST_F(ModuleStatementsTest, FrameworkStatements)
{
    Check(FrameworkCases());
}
