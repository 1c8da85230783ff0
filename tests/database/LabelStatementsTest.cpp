// The statements of the supplies label module (layout engine, label window, printing thread,
// older text layouts), run in order on one session of a demo database.

#include "ModuleStatementsTest.h"

#include "platform/core/TDateTime.h"
#include "session/KorvaSessionSql.h"
#include "supplylabels/EtiquetaSuprimentosSql.h"

#include <cmath>
#include <filesystem>

namespace {

// Val counts days, with the time of day as the fraction, so floor gives the start of today. Day
// gives the text of a date n days back and DayValue gives it as a Variant for binding parameters.
double Today() { return std::floor(Now().Val); }
std::string Day(int daysAgo) { return DateToStr(TDateTime(Today() - daysAgo)); }
Variant DayValue(int daysAgo) { return TDateTime(Today() - daysAgo); }

using Sql = EtiquetaSuprimentosSql;

// A statement whose result is only its header line has no rows. The known station gets a
// resolution row, while the unknown one and layout 4 get none.
std::vector<StatementCase> LayoutEngineCases()
{
    return {
        {"layout engine", Sql::ResolucaoImpressora(), {{"codigo_empresa", 1}, {"estacao", "ESTACAO-300"}},
         "RESOLUCAO_IMPRESSORA_ZEBRA\n2\n"},
        {"layout engine", Sql::ResolucaoImpressora(), {{"codigo_empresa", 1}, {"estacao", "DESCONHECIDA"}},
         "RESOLUCAO_IMPRESSORA_ZEBRA\n"},
        // a layout that is no ZPL layout is not found
        {"layout engine", Sql::LayoutZPL(), {{"ID_LAYOUT_EXP", 4.0}}, "SQL|LAYOUT_ETIQUETA|LAYOUT_ETIQUETA_300DPI|LAYOUT_ETIQUETA_600DPI\n"},
        {"layout engine", Sql::DataUtilizacaoLayout(), {{"id_layout_exp", 1.0}}, "N|HOJE\n1|1\n",
         {"SELECT (SELECT COUNT(*) FROM KORVA_VEN.LAYOUT_EXP_UTILIZACAO U WHERE U.ID_LAYOUT_EXP = 1) N,",
          "       (SELECT COUNT(*) FROM KORVA_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = 1",
          "           AND TRUNC(L.DATA_UTILIZACAO) = TRUNC(SYSDATE)) HOJE FROM DUAL"}},
    };
}

// ports is the absolute folder where the demo database places its printer port files, so that the
// expected PORTA values match it exactly.
std::vector<StatementCase> LabelWindowCases(const std::string& ports)
{
    const std::vector<std::string> printers = Sql::Impressora();
    const std::vector<std::string> note = Sql::NotaEntrada(false, false);
    // The filter covers notes entered from four days ago up to today, restricted to company 1 and
    // note number 2040.
    Sql::FiltroNotaEntrada filter;
    filter.porData = true;
    filter.dataInicial = TDateTime(Today() - 4);
    filter.dataFinal = TDateTime(Today());
    filter.empresa = 1;
    filter.notaEntrada = 2040;
    return {
        {"label window", KorvaSessionSql::SetEmpresa(), {{"empresa", 1.0}},
         "ID_IMPRESSORA|NOME|PORTA|COMANDO_LOTE\n0|Nenhuma|" + ports + "/etiquetas-empresa-1.prn|\n"
         "1|Zebra ZT230 - Expedição|" + ports + "/zebra-zt230-expedicao.prn|\n"
         "2|Zebra GK420t - Almoxarifado|" + ports + "/zebra-gk420t-almoxarifado.prn|\n"
         "3|Zebra ZT410 - Recebimento|" + ports + "/zebra-zt410-recebimento.prn|REM fila compartilhada do recebimento\n",
         printers},
        // a company without a materials-parameter row has no "Nenhuma" row
        {"label window", KorvaSessionSql::SetEmpresa(), {{"empresa", 3.0}}, "N|NENHUMA\n3|0\n",
         {"SELECT COUNT(*) N, SUM(CASE WHEN ID_IMPRESSORA = 0 THEN 1 ELSE 0 END) NENHUMA FROM (", printers[0], printers[1],
          printers[2], ")"}},
        {"label window", Sql::Arquivos(), {{"CODIGO_EMPRESA", "3"}}, "ID_LAYOUT_EXP|DESCRICAO|PREFIXO|EXTENSAO|TIPO|SQL|ATIVO|NOVO_LAYOUT\n"},
        {"label window", {Sql::PesquisaEmpresa()}, {}, "Código|Razão Social\n1|Frigorífico São João Ltda.\n2|Indústria de Carnes Paraná S.A.\n"
             "3|Cooperativa Agroindustrial Três Fronteiras\n4|Açougue e Distribuidora Ribeirão Ltda.\n"
             "5|Laticínios Serra Gaúcha Ltda.\n"},
        {"label window", Sql::ValidaEmpresa(), {{"CODIGO_EMPRESA", "4"}}, "1\n1\n"},
        {"label window", Sql::ValidaEmpresa(), {{"CODIGO_EMPRESA", "9"}}, "1\n"},
        {"label window", note, {{"CODIGO_EMPRESA", "1"}, {"NOTA_ENTRADA", "2040"}},
         "SEQUENCIAL_NOTA_ENTRADA|NOTA_ENTRADA|RAZAO_SOCIAL|NOTAS\n3|2040|Cartonagem Ipiranga S.A.|2\n"
         "4|2040|Uniformes & EPIs Maringá Ltda.|2\n"},
        {"label window", note, {{"CODIGO_EMPRESA", "1"}, {"NOTA_ENTRADA", "1001"}},
         "SEQUENCIAL_NOTA_ENTRADA|NOTA_ENTRADA|RAZAO_SOCIAL|NOTAS\n1|1001|Embalagens Paulista Ltda.|1\n"},
        // a note without items is never found
        {"label window", note, {{"CODIGO_EMPRESA", "1"}, {"NOTA_ENTRADA", "1003"}},
         "SEQUENCIAL_NOTA_ENTRADA|NOTA_ENTRADA|RAZAO_SOCIAL|NOTAS\n"},
        {"label window", Sql::NotaEntrada(true, false),
         {{"CODIGO_EMPRESA", "1"}, {"NOTA_ENTRADA", "2040"}, {"DATA_INICIAL", DayValue(4)}, {"DATA_FINAL", DayValue(0)}},
         "SEQUENCIAL_NOTA_ENTRADA|NOTA_ENTRADA|RAZAO_SOCIAL|NOTAS\n4|2040|Uniformes & EPIs Maringá Ltda.|1\n"},
        {"label window", Sql::NotaEntrada(false, true),
         {{"CODIGO_EMPRESA", "1"}, {"NOTA_ENTRADA", "2040"}, {"SEQUENCIAL_NOTA_ENTRADA", 3.0}},
         "SEQUENCIAL_NOTA_ENTRADA|NOTA_ENTRADA|RAZAO_SOCIAL|NOTAS\n3|2040|Cartonagem Ipiranga S.A.|1\n"},
        {"label window", Sql::NotaEntradaPorChave(), {{"SEQUENCIAL_NOTA_ENTRADA", 4.0}}, "SEQUENCIAL_NOTA_ENTRADA|RAZAO_SOCIAL\n4|Uniformes & EPIs Maringá Ltda.\n"},
        // the note search with the date box on: date texts compared with DATA_ENTRADA
        {"label window", sql_markers::Wrap(Sql::PesquisaNotaEntrada(filter)), {},
         "Nota Entrada|Espécie|Série|Razão Social|Chave\n2040|NFE|2|Uniformes & EPIs Maringá Ltda.|4\n"},
        {"label window", Searched(Sql::PesquisaMaterial(true, 1), "", sql_markers::OrderByLine("Código")), {},
         "Código|Material\n1001|Bandeja de isopor nº 5 (22x15 cm)\n1002|Filme PVC esticável 38 cm x 1.000 m\n"
         "1003|Caixa de papelão ondulado 60x40x20 cm\n"},
        {"label window",
         Searched(Sql::PesquisaMaterial(false, 0), sql_markers::WhereLine("Material", "Contendo", "LUVA", sql_markers::CaseMode::Upper), ""),
         {}, "Código|Material\n1004|Luva nitrílica azul tamanho M (par)\n"},
        {"label window", Sql::BuscaValor("korva_fis.empresa", "razao_social", "codigo_empresa", ""), {{"1", "5"}},
         "RAZAO_SOCIAL\nLaticínios Serra Gaúcha Ltda.\n"},
        {"label window", Sql::BuscaValor("korva_mat.nota_entrada", "nota_entrada", "sequencial_nota_entrada", ""), {{"1", "4"}},
         "NOTA_ENTRADA\n2040\n"},
        // a Null key binds as an empty text
        {"label window", Sql::BuscaValor("KORVA_MAT.MATERIAL", "NOME", "CODIGO_MATERIAL", ""), {{"1", ""}}, "NOME\n"},
    };
}

// The first flag goes with the date range, the second with SEQUENCIAL_NOTA_ENTRADA, and the third
// with CODIGO_MATERIAL. TOTAL_QUANTIDADE sums the whole result: for the two-day range, 2 + 5 + 1 +
// 12 + 3 + 6 + 2 = 31.
std::vector<StatementCase> MaterialsCases()
{
    return {
        {"label window", Sql::Material({false, true, false}),
         {{"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 1}},
         "CODIGO_MATERIAL|QUANTIDADE|TOTAL_QUANTIDADE\n1001|2|8\n1002|5|8\n1003|1|8\n"},
        {"label window", Sql::Material({true, false, false}),
         {{"CODIGO_EMPRESA", 1}, {"DATA_INICIAL", DayValue(2)}, {"DATA_FINAL", DayValue(0)}},
         "CODIGO_MATERIAL|QUANTIDADE|TOTAL_QUANTIDADE\n1001|2|31\n1002|5|31\n1003|1|31\n1004|12|31\n1005|3|31\n1007|6|31\n1011|2|31\n"},
        {"label window", Sql::Material({false, true, true}),
         {{"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 0}, {"CODIGO_MATERIAL", 1001}},
         "CODIGO_MATERIAL|QUANTIDADE|TOTAL_QUANTIDADE\n"},
        {"label window", Sql::Material({false, false, true}), {{"CODIGO_MATERIAL", 1004}}, "CODIGO_MATERIAL|QUANTIDADE|TOTAL_QUANTIDADE\n1004|0|1\n"},
    };
}

// The fixed-data query of the older layouts, with CR LF line ends. The layout lines below select
// from it as a subquery bound by :CODIGO_MATERIAL.
const char* kFixedData = "SELECT M.CODIGO_MATERIAL, M.NOME, M.UNIDADE, M.PRECO_MEDIO, SYSDATE DATA\r\n"
                         "  FROM KORVA_MAT.MATERIAL M\r\n WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL";

std::vector<StatementCase> OlderLayoutCases()
{
    // In the SQL this literal reads NLS_NUMERIC_CHARACTERS=',.', which makes ',' the decimal mark
    // and '.' the group separator for that single TO_CHAR call.
    const std::string n = "'NLS_NUMERIC_CHARACTERS='',.'''";
    return {
        {"older layouts", Sql::Registro(), {{"ID_LAYOUT_EXP", 5.0}}, "ID_LAYOUT_EXP_REGISTRO|ID_LAYOUT_EXP|ORDEM|NOME|REGISTRO|FIXO\n51|5|1|LINHA 1|N|1\n52|5|2|LINHA 2|S|0\n"},
        {"older layouts", Sql::Campo(), {{"ID_LAYOUT_EXP_REGISTRO", 52.0}},
         "ID_LAYOUT_EXP_CAMPO|ID_LAYOUT_EXP_REGISTRO|ORDEM|TIPO|FORMATO|TAMANHO|CONTEUDO|NOME\n5201|52|1|C|||PRECO MEDIO: |CAMPO 1\n"
         "5202|52|2|V|FM9G999G990D00||PRECO_MEDIO|CAMPO 2\n5203|52|3|C||| / |CAMPO 3\n5204|52|4|V|||UNIDADE|CAMPO 4\n"},
        {"older layouts",
         {"SELECT RPAD('MAT', 4) AS X1, TO_CHAR(\"CODIGO_MATERIAL\", '000000', " + n + ") AS X2, RPAD(' ', 1) AS X3, "
          "RPAD(\"NOME\", 30) AS X4, RPAD(TO_CHAR(\"DATA\", 'DD/MM/YYYY'), 10) AS X5   FROM (" + kFixedData + ")"},
         {{"CODIGO_MATERIAL", 1004}}, "X1|X2|X3|X4|X5\nMAT | 001004| |Luva nitrílica azul tamanho M |" + Day(0) + "\n"},
        {"older layouts",
         {"SELECT 'PRECO MEDIO: ' AS X1, TO_CHAR(\"PRECO_MEDIO\", 'FM9G999G990D00', " + n + ") AS X2, ' / ' AS X3, \"UNIDADE\" AS X4"
          "   FROM (" + kFixedData + ")"},
         {{"CODIGO_MATERIAL", 1002}}, "X1|X2|X3|X4\nPRECO MEDIO: |96,50| / |RL\n"},
        {"older layouts", {"SELECT TO_CHAR(1234.5, '9G999D99', " + n + ") AS X1 FROM DUAL"}, {}, "X1\n 1.234,50\n"},
        {"older layouts", {"SELECT NULL LINHA FROM (" + std::string(kFixedData) + ")"}, {{"CODIGO_MATERIAL", 1004}}, "LINHA\n\n"},
    };
}

}  // namespace

TEST_F(ModuleStatementsTest, LabelLayoutEngineStatements)
{
    Check(LayoutEngineCases());
}

TEST_F(ModuleStatementsTest, LabelWindowStatements)
{
    // std::filesystem::absolute leaves an absolute path as it is and anchors a relative one at the
    // current folder, so the expected port paths hold either way.
    Check(LabelWindowCases(std::filesystem::absolute(KorvaDatabase::PortsFolder(file_)).string()));
}

TEST_F(ModuleStatementsTest, PrintRunMaterialStatements)
{
    Check(MaterialsCases());
}

TEST_F(ModuleStatementsTest, OlderTextLayoutStatements)
{
    Check(OlderLayoutCases());
}
