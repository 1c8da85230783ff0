// Each statement text of the modules' statement units against the text the module must send,
// line by line, blanks and letter case included: the bridge tests run these very texts, so a
// changed letter here is a changed statement on the server.

#include "framework/FrameworkSql.h"
#include "session/KorvaSessionSql.h"
#include "supplylabels/EtiquetaSuprimentosSql.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Sql = EtiquetaSuprimentosSql;

// One unit's output beside the text it must produce. name labels a failure, sent is what the unit
// returns and expected is the whole list of lines. The two vectors are compared as wholes, so a
// missing or extra line fails just as a changed character does.
struct TextCase {
    const char* name;
    Lines sent;
    Lines expected;
};

// Texts of the framework and session units. A call's argument goes into the text as given:
// ProximaSequencia puts the sequence name before .NEXTVAL, and SetRole("SEGREDO") gives "SET ROLE
// KORVA_USER IDENTIFIED BY SEGREDO".
std::vector<TextCase> FrameworkTexts()
{
    // Blanks inside the texts are part of the statement and must stay as they are. Examples are
    // the two spaces after BEGIN in the inconsistency blocks and the closing " " line of
    // Q_Inconsistencia. ZeraInconsistencia sends the package call and the DELETE in one BEGIN ...
    // END block.
    return {
        {"SincronizaParametrosSessao", FrameworkSql::ParametrosSessao(),
         {"select * from korva.korva_session where name like '*BDE*%' order by n_value"}},
        {"SincronizaParametrosSessao delete", FrameworkSql::ApagaParametrosSessao(),
         {"delete korva.korva_session where name like '*BDE*%'"}},
        {"RetornaNomeEmpresa", FrameworkSql::NomeEmpresa(),
         {"select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"}},
        {"RetornaLogotipoEmpresa", FrameworkSql::LogotipoEmpresa(),
         {"SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA"}},
        {"RetornaEmpresaAtual", FrameworkSql::EmpresaAtual(), {"select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"}},
        {"RetornaProximaSequencia", FrameworkSql::ProximaSequencia("KORVA_PCP.SQ_PACOTE_GRF"),
         {"SELECT KORVA_PCP.SQ_PACOTE_GRF.NEXTVAL SEQUENCIAL FROM DUAL"}},
        {"RetornaDataServidor", FrameworkSql::DataServidor(), {"SELECT SYSDATE \"Data\" FROM DUAL"}},
        {"TF_Erro translation", FrameworkSql::MensagemErro(), {"select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"}},
        {"TF_Erro records", {FrameworkSql::GravaInconsistencia()},
         {"BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"}},
        {"TF_Erro clears", {FrameworkSql::ZeraInconsistencia()},
         {"BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"}},
        {"Q_Inconsistencia", FrameworkSql::Inconsistencias(),
         {"select i.*,", "       substr(i.descricao_erro, 1, 250) descricao", "  from korva_fis.inconsistencia_contabilizacao i",
          "order by i.data,", "         i.especie", " "}},
        {"Database1AfterConnect role", KorvaSessionSql::SetRole("SEGREDO"), {"SET ROLE KORVA_USER IDENTIFIED BY SEGREDO"}},
        {"Database1AfterConnect settings", KorvaSessionSql::SetNlsParameters(), {"BEGIN KORVA.SET_NLS_PARAMETERS; END;"}},
        {"SetEmpresa", KorvaSessionSql::SetEmpresa(), {"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"}},
    };
}

// Texts of the label engine. BuscaValor builds its statement from a table, a column, a key column
// and a condition. An empty condition gives the single line "SELECT razao_social FROM
// korva_fis.empresa WHERE codigo_empresa = :1". "C > 0" adds a second line with the condition in
// parentheses, "AND (C > 0)". In both cases the key is bound as :1.
std::vector<TextCase> LabelEngineTexts()
{
    return {
        {"printer resolution", Sql::ResolucaoImpressora(),
         {" select B.RESOLUCAO_IMPRESSORA_ZEBRA ", "   from korva_pcp.parametro_balanca b ",
          "  where b.codigo_empresa = :codigo_empresa ", "    and b.estacao = :estacao "}},
        {"ZPL layout", Sql::LayoutZPL(),
         {"SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi ", "  FROM KORVA_VEN.LAYOUT_EXP L ",
          " WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP ", "   AND L.NOVO_LAYOUT = 1 "}},
        {"AtualizaDataUtilizacaoLayout", Sql::DataUtilizacaoLayout(),
         {" begin ", "   korva_ven.pkg_layout_exp.setar_data_utilizacao(:id_layout_exp); ", " end; "}},
        {"BuscaValor", Sql::BuscaValor("korva_fis.empresa", "razao_social", "codigo_empresa", ""),
         {"SELECT razao_social FROM korva_fis.empresa WHERE codigo_empresa = :1"}},
        {"BuscaValor with a condition", Sql::BuscaValor("T", "A", "B", "C > 0"), {"SELECT A FROM T WHERE B = :1", "AND (C > 0)"}},
    };
}

// Texts of the label window. Several statements are checked in more than one form, because the
// units take flags and build different texts from them.
std::vector<TextCase> LabelWindowTexts()
{
    // Base text of the note lookup. NotaEntrada(false, false) must send exactly these lines. The
    // trailing blanks that pad each line are part of the text.
    const Lines note = {
        "SELECT /*PRG#7786*/ N.SEQUENCIAL_NOTA_ENTRADA,         ", "       N.NOTA_ENTRADA,                                 ",
        "       F.RAZAO_SOCIAL,                                 ", "       COUNT(1) OVER() NOTAS                           ",
        "  FROM KORVA_MAT.NOTA_ENTRADA N,                       ", "       KORVA_MAT.FORNECEDOR F                          ",
        " WHERE N.CODIGO_FORNECEDOR       = F.CODIGO_FORNECEDOR ", "   AND N.CODIGO_EMPRESA          = :CODIGO_EMPRESA     ",
        "   AND N.NOTA_ENTRADA            = :NOTA_ENTRADA       ",
        "   AND EXISTS (SELECT 1 FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)"};
    // NotaEntrada(true, true) sends the base lines followed by the date-range line and then the
    // note-key line, in that order.
    Lines noteByDateAndKey = note;
    noteByDateAndKey.push_back(" AND N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL");
    noteByDateAndKey.push_back(" AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    // Head of Q_Material when it reads the notes. It is one long line with its inner spacing kept.
    // Material({true, true, true}) follows it with one AND line each for company, dates, note key
    // and material, then GROUP BY.
    const std::string received =
        "SELECT /*PRG#7786*/ M.CODIGO_MATERIAL,       SUM(TRUNC(I.QUANTIDADE)) QUANTIDADE,       SUM(SUM(TRUNC(I.QUANTIDADE))) "
        "OVER()  TOTAL_QUANTIDADE  FROM KORVA_MAT.NOTA_ENTRADA N,       KORVA_MAT.ITEM_ENTRADA I,       KORVA_MAT.MATERIAL M WHERE "
        "N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA   AND I.CODIGO_MATERIAL         = M.CODIGO_MATERIAL";
    // Empty and blank closing lines are part of the expected texts: Q_Arquivos ends with two ""
    // lines and Q_Impressora with " ". PesquisaMaterial(true, 17) writes the number 17 into the
    // text rather than binding it. With false, the number does not appear and the text reads
    // MATERIAL alone. Material({false, false, true}) likewise reads MATERIAL alone, with the fixed
    // columns 0 QUANTIDADE and 1 TOTAL_QUANTIDADE.
    return {
        {"Q_Impressora", Sql::Impressora(),
         {"select /*PRG#7786*/ 0 id_impressora, 'Nenhuma' nome, porta_impressao_etiquetas porta, null comando_lote FROM "
          "korva_mat.parametro_materiais WHERE codigo_empresa = korva.pkg_korva.get_empresa",
          "union all", "select id_impressora, nome, porta, comando_lote from korva_mat.impressora", " "}},
        {"Q_Arquivos", Sql::Arquivos(),
         {"SELECT /*PRG#7786*/ L.ID_LAYOUT_EXP,", "       L.DESCRICAO,", "       L.PREFIXO,", "       L.EXTENSAO,", "       L.TIPO,",
          "       L.SQL,", "       L.ATIVO,", "   L.NOVO_LAYOUT", "  FROM KORVA_MAT.PARAMETRO_MATERIAIS P,", "       KORVA_VEN.LAYOUT_EXP L",
          " WHERE P.ID_LAYOUT_ETQ_MATERIAL = L.ID_LAYOUT_EXP", "   AND P.CODIGO_EMPRESA         = :CODIGO_EMPRESA", "", ""}},
        {"Q_Registro", Sql::Registro(),
         {"    SELECT /*PRG#7786*/ ID_LAYOUT_EXP_REGISTRO", "         , ID_LAYOUT_EXP", "         , ORDEM", "         , NOME",
          "         , REGISTRO", "         , FIXO", "      FROM KORVA_VEN.LAYOUT_EXP_REGISTRO", "     WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP",
          "     ORDER BY ORDEM"}},
        {"Q_Campo", Sql::Campo(),
         {"    SELECT/*PRG#7786*/ ID_LAYOUT_EXP_CAMPO", "         , ID_LAYOUT_EXP_REGISTRO", "         , ORDEM", "         , TIPO",
          "         , FORMATO", "         , TAMANHO", "         , CONTEUDO", "         , NOME", "      FROM KORVA_VEN.LAYOUT_EXP_CAMPO",
          "     WHERE ID_LAYOUT_EXP_REGISTRO = :ID_LAYOUT_EXP_REGISTRO", "     ORDER BY ORDEM "}},
        {"ValidaEmpresa", Sql::ValidaEmpresa(), {"SELECT /*PRG#7786*/ 1 FROM KORVA_FIS.EMPRESA", " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"}},
        {"EdNotaEntradaExit", Sql::NotaEntrada(false, false), note},
        {"EdNotaEntradaExit by date and key", Sql::NotaEntrada(true, true), noteByDateAndKey},
        {"EdNotaEntradaExit chosen key", Sql::NotaEntradaPorChave(),
         {"SELECT /*PRG#7786*/ N.SEQUENCIAL_NOTA_ENTRADA, F.RAZAO_SOCIAL", "  FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.FORNECEDOR F",
          " WHERE N.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR", "   AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"}},
        {"b_EmpresaClick", {Sql::PesquisaEmpresa()},
         {"SELECT /*PRG#7786*/ CODIGO_EMPRESA \"Código\", RAZAO_SOCIAL \"Razão Social\"   FROM KORVA_FIS.EMPRESA"}},
        {"b_MaterialClick of a note", {Sql::PesquisaMaterial(true, 17)},
         {"SELECT /*PRG#7786*/ M.CODIGO_MATERIAL \"Código\", M.NOME \"Material\"   FROM KORVA_MAT.ITEM_ENTRADA I,        "
          "KORVA_MAT.MATERIAL M  WHERE I.CODIGO_MATERIAL         = M.CODIGO_MATERIAL    AND I.SEQUENCIAL_NOTA_ENTRADA = 17"}},
        {"b_MaterialClick", {Sql::PesquisaMaterial(false, 17)},
         {"SELECT /*PRG#7786*/ M.CODIGO_MATERIAL \"Código\", M.NOME \"Material\"  FROM KORVA_MAT.MATERIAL M"}},
        {"Q_Material received", Sql::Material({true, true, true}),
         {received, "AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA", "AND N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL",
          "AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA", "AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL",
          "GROUP BY M.CODIGO_MATERIAL"}},
        {"Q_Material alone", Sql::Material({false, false, true}),
         {"SELECT /*PRG#7786*/ M.CODIGO_MATERIAL,       0 QUANTIDADE,       1 TOTAL_QUANTIDADE  FROM KORVA_MAT.MATERIAL M WHERE "
          "M.CODIGO_MATERIAL = :CODIGO_MATERIAL"}},
    };
}

}  // namespace

// Each case is checked with EXPECT_EQ rather than ASSERT_EQ. A mismatch therefore does not stop
// the loop, and every wrong text is reported in one run, tagged with its case name.
TEST(StatementTexts, EveryStatementUnitSendsTheTextsItMust)
{
    // The three tables are built anew and visited in order: framework, label engine, label window.
    for (const auto& table : {FrameworkTexts(), LabelEngineTexts(), LabelWindowTexts()}) {
        for (const TextCase& c : table)
            EXPECT_EQ(c.sent, c.expected) << c.name;
    }
}
