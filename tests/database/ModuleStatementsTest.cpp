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

std::vector<std::string> Block(const std::string& statement) { return {statement}; }

std::vector<StatementCase> FrameworkCases()
{
    using sql_markers::OrderByLine;
    using sql_markers::WhereLine;
    const std::string longText(260, 'x');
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
        {"server queries", FrameworkSql::ProximaSequencia("KORVA_PCP.SQ_PACOTE_GRF"), {}, "SEQUENCIAL\n4\n"},
        {"server queries", FrameworkSql::ProximaSequencia("KORVA_PCP.SQ_PACOTE_GRF"), {}, "SEQUENCIAL\n5\n"},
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

// The GRF package list with the marker lines ahead of its ORDER BY, and the filter's texts.
std::vector<std::string> PackageList(const std::vector<std::string>& where)
{
    std::vector<std::string> lines = {"SELECT P.ID_PACOTE_GRF", "      ,P.DESCRICAO", "  FROM KORVA_PCP.PACOTE_GRF P",
                                      "/* Clausula WHERE */"};
    lines.insert(lines.end(), where.begin(), where.end());
    lines.push_back("/* Clausula ORDER BY */");
    lines.push_back(" ORDER BY P.ID_PACOTE_GRF ASC");
    return lines;
}

const std::vector<std::string> kFileList = {"SELECT A.ID_ARQUIVOS_GRF,", "       A.NOME_ARQUIVO", "  FROM KORVA_PCP.ARQUIVOS_GRF A",
                                            " WHERE A.ID_PACOTE_GRF = :ID_PACOTE_GRF", " ORDER BY A.ID_ARQUIVOS_GRF ASC"};
const std::vector<std::string> kFileInsert = {"INSERT INTO KORVA_PCP.ARQUIVOS_GRF( ", "  ID_ARQUIVOS_GRF ", " ,ID_PACOTE_GRF ",
                                              " ,NOME_ARQUIVO ", " ,ARQUIVO) ", "VALUES ( ", "  :ID_ARQUIVOS_GRF ",
                                              " ,:ID_PACOTE_GRF ", " ,:NOME_ARQUIVO ", " ,:ARQUIVO) "};

std::vector<StatementCase> GrfCases()
{
    const QueryParams file = {{"ID_ARQUIVOS_GRF", 6.0}, {"ID_PACOTE_GRF", 6.0}, {"NOME_ARQUIVO", "TESTE"},
                              {"ARQUIVO", "~DGR:TESTE.GRF,00002,001,FF00"}};
    return {
        {"GRF windows", PackageList({}), {},
         "ID_PACOTE_GRF|DESCRICAO\n1|LOGOTIPOS DAS EMPRESAS\n2|SELOS E ÍCONES DE EMBALAGEM\n3|NOVOS GRÁFICOS (VAZIO)\n"},
        {"GRF windows", {"SELECT P.ID_PACOTE_GRF", "      ,P.DESCRICAO", "  FROM KORVA_PCP.PACOTE_GRF P", " ORDER BY P.ID_PACOTE_GRF ASC"},
         {}, "ID_PACOTE_GRF|DESCRICAO\n1|LOGOTIPOS DAS EMPRESAS\n2|SELOS E ÍCONES DE EMBALAGEM\n3|NOVOS GRÁFICOS (VAZIO)\n"},
        {"list window",
         {"SELECT P.ID_PACOTE_GRF", "      ,P.DESCRICAO", "  FROM KORVA_PCP.PACOTE_GRF P", "/* Clausula WHERE */",
          "/* Clausula ORDER BY */", "ORDER BY \"DESCRICAO\""},
         {}, "ID_PACOTE_GRF|DESCRICAO\n1|LOGOTIPOS DAS EMPRESAS\n3|NOVOS GRÁFICOS (VAZIO)\n2|SELOS E ÍCONES DE EMBALAGEM\n"},
        {"criteria filter", PackageList({"WHERE ", "  \"DESCRICAO\" LIKE '%ÍCONES%'"}), {}, "ID_PACOTE_GRF|DESCRICAO\n2|SELOS E ÍCONES DE EMBALAGEM\n"},
        {"criteria filter", {"SELECT P.ID_PACOTE_GRF", "      ,P.DESCRICAO", "  FROM KORVA_PCP.PACOTE_GRF P", "/* Clausula WHERE */",
                   "WHERE ", "  \"DESCRICAO\" LIKE '%ÍCONES%'", "AND 1 = 0"},
         {}, "ID_PACOTE_GRF|DESCRICAO\n"},
        {"criteria filter", PackageList({"WHERE ", "  \"ID_PACOTE_GRF\" IN (1, 3)", "OR  \"DESCRICAO\" LIKE 'SELOS%'"}), {},
         "ID_PACOTE_GRF|DESCRICAO\n1|LOGOTIPOS DAS EMPRESAS\n2|SELOS E ÍCONES DE EMBALAGEM\n3|NOVOS GRÁFICOS (VAZIO)\n"},
        {"criteria filter", PackageList({"WHERE ", "  \"ID_PACOTE_GRF\" BETWEEN 2 AND 9", "AND  \"DESCRICAO\" IS NULL "}), {},
         "ID_PACOTE_GRF|DESCRICAO\n"},
        {"GRF windows", {"insert into KORVA_PCP.PACOTE_GRF", "  (ID_PACOTE_GRF, DESCRICAO)", "values", "  (:ID_PACOTE_GRF, :DESCRICAO)"},
         {{"ID_PACOTE_GRF", 6.0}, {"DESCRICAO", "PACOTE DE TESTE"}}, "DESCRICAO\nPACOTE DE TESTE\n",
         {"SELECT DESCRICAO FROM KORVA_PCP.PACOTE_GRF WHERE ID_PACOTE_GRF = 6"}},
        {"GRF windows",
         {"update KORVA_PCP.PACOTE_GRF", "set", "  ID_PACOTE_GRF = :ID_PACOTE_GRF,", "  DESCRICAO = :DESCRICAO", "where",
          "  ID_PACOTE_GRF = :OLD_ID_PACOTE_GRF"},
         {{"ID_PACOTE_GRF", 6.0}, {"DESCRICAO", "PACOTE ALTERADO"}, {"OLD_ID_PACOTE_GRF", 6.0}}, "DESCRICAO\nPACOTE ALTERADO\n",
         {"SELECT DESCRICAO FROM KORVA_PCP.PACOTE_GRF WHERE ID_PACOTE_GRF = 6"}},
        {"GRF windows", kFileList, {{"ID_PACOTE_GRF", 1.0}}, "ID_ARQUIVOS_GRF|NOME_ARQUIVO\n1|LOGO_FSJ\n2|LOGO_ICP\n"},
        {"GRF windows", kFileInsert, file, "ID_ARQUIVOS_GRF|NOME_ARQUIVO\n6|TESTE\n",
         {"SELECT ID_ARQUIVOS_GRF, NOME_ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_PACOTE_GRF = 6"}},
        {"GRF viewer", {"SELECT ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF"},
         {{"ID_ARQUIVOS_GRF", 6.0}}, "ARQUIVO\n~DGR:TESTE.GRF,00002,001,FF00\n"},
        {"GRF viewer", {"SELECT ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF"},
         {{"ID_ARQUIVOS_GRF", 0.0}}, "ARQUIVO\n"},
        {"GRF windows", {"DELETE FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF"}, {{"ID_ARQUIVOS_GRF", 6.0}},
         "N\n0\n", {"SELECT COUNT(*) N FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_PACOTE_GRF = 6"}},
        {"GRF windows", kFileInsert, file, "N\n1\n", {"SELECT COUNT(*) N FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_PACOTE_GRF = 6"}},
        // deleting the package takes its files with it
        {"GRF windows", {"delete from KORVA_PCP.PACOTE_GRF", "where", "  ID_PACOTE_GRF = :OLD_ID_PACOTE_GRF"},
         {{"OLD_ID_PACOTE_GRF", 6.0}}, "N\n0\n", {"SELECT COUNT(*) N FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_PACOTE_GRF = 6"}},
    };
}

}  // namespace

TEST_F(ModuleStatementsTest, FrameworkStatements)
{
    Check(FrameworkCases());
}

TEST_F(ModuleStatementsTest, GrfPackageStatements)
{
    Check(GrfCases());
}
