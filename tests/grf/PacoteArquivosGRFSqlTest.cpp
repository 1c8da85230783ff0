// The GRF module's statements as the module sends them, run in order on one session of a
// demo database through the data layer and the bridge.

#include "database/ModuleStatementsTest.h"
#include "grf/PacoteArquivosGRFSql.h"

namespace {

using Sql = PacoteArquivosGRFSql;

// The package list with the filter's lines put between its markers, as the criteria filter does.
std::vector<std::string> Filtered(const std::vector<std::string>& where)
{
    std::vector<std::string> lines = Sql::PacoteGRF();
    // If the marker is missing, find returns end and the lines are appended after the whole
    // statement.
    const auto at = std::find(lines.begin(), lines.end(), "/* Clausula ORDER BY */");
    lines.insert(at, where.begin(), where.end());
    return lines;
}

std::string Sequence(const char* name)
{
    // Sequence("X") gives "SELECT X.NEXTVAL SEQUENCIAL FROM DUAL"; the alias is the header line in
    // the expected text "SEQUENCIAL\n6\n".
    return std::string("SELECT ") + name + ".NEXTVAL SEQUENCIAL FROM DUAL";
}

std::vector<StatementCase> GrfCases()
{
    const QueryParams file = {{"ID_ARQUIVOS_GRF", 10.0}, {"ID_PACOTE_GRF", 6.0}, {"NOME_ARQUIVO", "TESTE"},
                              {"ARQUIVO", "~DGR:TESTE.GRF,00002,001,FF00"}};
    // Unlike Linhas, the expected text begins with a header line of column names.
    const std::string firstThree =
        "ID_PACOTE_GRF|DESCRICAO\n1|LOGOTIPOS DAS EMPRESAS\n2|SELOS E ÍCONES DE EMBALAGEM\n3|NOVOS GRÁFICOS (VAZIO)\n";
    const std::string all = firstThree + "4|ETIQUETAS DE CAIXA (GRANDES)\n5|ARQUIVOS DE OUTROS SISTEMAS\n";
    // Counts the files of package 6, the package the insert case creates; several later cases
    // check it.
    const std::vector<std::string> countOfPackage6 = {"SELECT COUNT(*) N FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_PACOTE_GRF = 6"};
    // The cases depend on their order. The insert creates package 6 and the update renames it;
    // file 10 is added, viewed and deleted, then added again. The final package delete brings the
    // count from 1 to 0. Where a case has a fifth element, its expected text is that query's
    // result.
    return {
        {"package list", Sql::PacoteGRF(), {}, all},
        {"criteria filter", Filtered({"WHERE ", "  \"DESCRICAO\" LIKE '%ÍCONES%'"}), {}, "ID_PACOTE_GRF|DESCRICAO\n2|SELOS E ÍCONES DE EMBALAGEM\n"},
        {"criteria filter", Filtered({"WHERE ", "  \"ID_PACOTE_GRF\" IN (1, 3)", "OR  \"DESCRICAO\" LIKE 'SELOS%'"}), {}, firstThree},
        {"criteria filter", Filtered({"WHERE ", "  \"ID_PACOTE_GRF\" BETWEEN 2 AND 9", "AND  \"DESCRICAO\" IS NULL "}), {},
         "ID_PACOTE_GRF|DESCRICAO\n"},
        {"new package key", {Sequence(Sql::SequenciaPacote)}, {}, "SEQUENCIAL\n6\n"},
        {"new file key", {Sequence(Sql::SequenciaArquivo)}, {}, "SEQUENCIAL\n10\n"},
        {"UPD_MainTable", Sql::InserePacote(), {{"ID_PACOTE_GRF", 6.0}, {"DESCRICAO", "PACOTE DE TESTE"}}, "DESCRICAO\nPACOTE DE TESTE\n",
         {"SELECT DESCRICAO FROM KORVA_PCP.PACOTE_GRF WHERE ID_PACOTE_GRF = 6"}},
        {"UPD_MainTable", Sql::AlteraPacote(), {{"ID_PACOTE_GRF", 6.0}, {"DESCRICAO", "PACOTE ALTERADO"}, {"OLD_ID_PACOTE_GRF", 6.0}},
         "DESCRICAO\nPACOTE ALTERADO\n", {"SELECT DESCRICAO FROM KORVA_PCP.PACOTE_GRF WHERE ID_PACOTE_GRF = 6"}},
        {"file list", Sql::ArquivosGRF(), {{"ID_PACOTE_GRF", 1.0}}, "ID_ARQUIVOS_GRF|NOME_ARQUIVO\n1|LOGO_FSJ\n2|LOGO_ICP\n"},
        {"loading a file", Sql::InsereArquivo(), file, "ID_ARQUIVOS_GRF|NOME_ARQUIVO\n10|TESTE\n",
         {"SELECT ID_ARQUIVOS_GRF, NOME_ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_PACOTE_GRF = 6"}},
        {"viewer", Sql::ArquivoGRF(), {{"ID_ARQUIVOS_GRF", 10.0}}, "ARQUIVO\n~DGR:TESTE.GRF,00002,001,FF00\n"},
        {"viewer", Sql::ArquivoGRF(), {{"ID_ARQUIVOS_GRF", 0.0}}, "ARQUIVO\n"},
        {"deleting a file", Sql::ExcluiArquivo(), {{"ID_ARQUIVOS_GRF", 10.0}}, "N\n0\n", countOfPackage6},
        {"loading a file", Sql::InsereArquivo(), file, "N\n1\n", countOfPackage6},
        // deleting the package takes its files with it
        {"UPD_MainTable", Sql::ExcluiPacote(), {{"OLD_ID_PACOTE_GRF", 6.0}}, "N\n0\n", countOfPackage6},
    };
}

TEST_F(ModuleStatementsTest, GrfPackageStatements)
{
    Check(GrfCases());
}

}  // namespace
