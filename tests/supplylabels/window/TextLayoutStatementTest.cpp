/*
 * Checks the SELECT statement the window builds for a text layout's record line and the lines it
 * prints. Each Caso becomes its own layout, record and fields, and the test compares Q_SQL's text
 * with the expected statement and the port's file with the expected lines. A second test calls
 * EtiquetaSuprimentosSql::ExpressaoCampo directly for field types the demo data cannot supply.
 */
#include "TextLayoutFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TQuery.h"
#include "supplylabels/EtiquetaSuprimentosSql.h"

#include <filesystem>

namespace {


struct CampoDeTeste {
    Variant tipo, formato, tamanho;
    std::string conteudo;
};

const char* const kMaterial = TextLayoutTest::kDadosMaterial;
// A number and a date besides the name.
const char* const kValores = "SELECT M.NOME, 1234.5 VALOR, TO_DATE('05/03/2024', 'DD/MM/YYYY') DATA "
                             "FROM KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL";
// Three rows, from the material on.
const char* const kTres = "SELECT M.NOME FROM KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL BETWEEN :CODIGO_MATERIAL "
                          "AND :CODIGO_MATERIAL + 2 ORDER BY M.CODIGO_MATERIAL";
// "1 = 0" makes the statement return no rows while it still takes :CODIGO_MATERIAL.
const char* const kNenhuma = "SELECT M.NOME FROM KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL AND 1 = 0";
// Two rows of a column that is neither number, date nor text (a CLOB).
const char* const kClob = "SELECT L.LAYOUT_ETIQUETA FROM KORVA_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP IN (1, 2) "
                          "AND :CODIGO_MATERIAL > 0";
// The alias is the quoted identifier A"B, written with its inner quote doubled.
const char* const kAspas = "SELECT M.NOME \"A\"\"B\" FROM KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL";

// The SQL text of this literal is 'NLS_NUMERIC_CHARACTERS='',.''', which makes D a comma and G a
// period. So 1234.5 under 9G999D99 prints as " 1.234,50", with a leading sign position.
const std::string kNls = "'NLS_NUMERIC_CHARACTERS='',.'''";

// The expected statement includes its data statement as a subquery, and `linhas` holds the port
// file's expected lines.
struct Caso {
    const char* nome;
    const char* dados;
    int fixo;
    const char* registro;
    std::vector<CampoDeTeste> campos;
    std::string instrucao;
    std::vector<std::string> linhas;
};

std::vector<Caso> Casos()
{
    // Each built statement selects its field expressions from the data statement wrapped as a
    // subquery after "   FROM (".
    auto sobre = [](const char* dados) { return std::string("   FROM (") + dados + ")"; };
    // Worked traces: in fixed width RPAD('ABCDEFG', 5) gives "ABCDE" and the 10-wide NOME gives
    // "Bandeja de". The number ignores its TAMANHO 3 and keeps its format model's width, "
    // 1.234,50". The date is padded to 12. As they come, the same fields are not padded or cut. A
    // record with no usable field selects NULL LINHA and prints an empty line per row.
    return {
        {"constants and columns side by side, as they come", kMaterial, 0, "S",
         {{"C", Null, Null, "PRECO: "}, {"V", "FM9G999G990D00", Null, "PRECO_MEDIO"}, {"C", Null, Null, " / "},
          {"V", Null, Null, "UNIDADE"}},
         "SELECT 'PRECO: ' AS X1, TO_CHAR(\"PRECO_MEDIO\", 'FM9G999G990D00', " + kNls + ") AS X2, ' / ' AS X3, "
         "\"UNIDADE\" AS X4" + sobre(kMaterial),
         {"PRECO: 0,38 / UN"}},
        {"fixed width: padded, cut, numbers as wide as their format model", kValores, 1, "S",
         {{"C", Null, 5, "AB"}, {"C", Null, 5, "ABCDEFG"}, {"V", Null, 10, "NOME"}, {"V", "9G999D99", 3, "VALOR"},
          {"V", "DD/MM/YYYY", 12, "DATA"}},
         "SELECT RPAD('AB', 5) AS X1, RPAD('ABCDEFG', 5) AS X2, RPAD(\"NOME\", 10) AS X3, TO_CHAR(\"VALOR\", "
         "'9G999D99', " + kNls + ") AS X4, RPAD(TO_CHAR(\"DATA\", 'DD/MM/YYYY'), 12) AS X5" + sobre(kValores),
         {"AB   ABCDEBandeja de 1.234,5005/03/2024  "}},
        {"the same fields as they come", kValores, 0, "S",
         {{"V", Null, 10, "NOME"}, {"C", Null, Null, "|"}, {"V", "9G999D99", Null, "VALOR"},
          {"V", "DD/MM/YYYY", 12, "DATA"}},
         "SELECT \"NOME\" AS X1, '|' AS X2, TO_CHAR(\"VALOR\", '9G999D99', " + kNls + ") AS X3, TO_CHAR(\"DATA\", "
         "'DD/MM/YYYY') AS X4" + sobre(kValores),
         {kNome + "| 1.234,5005/03/2024"}},
        {"TIPO v in lower case is a constant", kMaterial, 0, "S",
         {{"v", Null, Null, "NOME"}, {"V", Null, Null, "UNIDADE"}},
         "SELECT 'NOME' AS X1, \"UNIDADE\" AS X2" + sobre(kMaterial), {"NOMEUN"}},
        {"REGISTRO N: one line, from the first of three rows", kTres, 0, "N", {{"V", Null, Null, "NOME"}},
         "SELECT \"NOME\" AS X1" + sobre(kTres), {kNome}},
        {"any other REGISTRO: a line per row", kTres, 0, "S", {{"V", Null, Null, "NOME"}},
         "SELECT \"NOME\" AS X1" + sobre(kTres),
         {kNome, "Filme PVC esticável 38 cm x 1.000 m", "Caixa de papelão ondulado 60x40x20 cm"}},
        {"REGISTRO N without rows: no line", kNenhuma, 0, "N", {{"V", Null, Null, "NOME"}},
         "SELECT \"NOME\" AS X1" + sobre(kNenhuma), {}},
        {"no fields: an empty line per row", kMaterial, 1, "S", {}, "SELECT NULL LINHA FROM (" + std::string(kMaterial) + ")",
         {""}},
        {"only fields of other types: an empty line per row", kClob, 0, "S", {{"V", Null, Null, "LAYOUT_ETIQUETA"}},
         "SELECT NULL LINHA FROM (" + std::string(kClob) + ")", {"", ""}},
        {"a constant and a column name cannot leave their literal and identifier", kAspas, 0, "S",
         {{"C", Null, Null, "x' || 'y"}, {"V", Null, Null, "A\"B"}},
         "SELECT 'x'' || ''y' AS X1, \"A\"\"B\" AS X2" + sobre(kAspas), {"x' || 'y" + kNome}},
    };
}

class TextLayoutStatementTest : public TextLayoutTest {};

TEST_F(TextLayoutStatementTest, EachRecordLineIsLaidOutByItsBuiltStatement)
{
    // Case ids start at 101. Record ids are the case id times 10, for example 1010, and field ids
    // follow Campo's rule, for example 101001.
    int id = 100;
    for (const Caso& caso : Casos()) {
        ++id;
        Layout(id, caso.dados);
        Registro(id, id * 10, 1, caso.registro, caso.fixo);
        int ordem = 0;
        for (const CampoDeTeste& c : caso.campos)
            Campo(id * 10, ++ordem, c.tipo, c.formato, c.tamanho, c.conteudo);
        // A separate port file per case keeps the cases' lines apart.
        const std::string porta = Arquivo("porta-" + std::to_string(id) + ".prn");
        Gera(porta);
        // Q_SQL keeps the statement of the last record line built, and its text ends in CR LF.
        EXPECT_EQ(Janela().Q_SQL.SQL().Text(), caso.instrucao + "\r\n") << caso.nome;
        EXPECT_EQ(Linhas(porta), caso.linhas) << caso.nome;
        // The port file is created even when no line is printed, as in the REGISTRO N case without
        // rows.
        EXPECT_TRUE(std::filesystem::exists(porta)) << caso.nome;
    }
    // No case, from the first to the last, may have shown a dialog.
    EXPECT_TRUE(responder.Messages().empty()) << responder.Texts().front();
}

// The expressions on their own, for the types the data cannot easily give.
TEST(EtiquetaSuprimentosSql, FieldExpressionsByTypeAndWidth)
{
    using Campo = EtiquetaSuprimentosSql::CampoRegistro;
    // `esperada` is std::nullopt for a field that gives no expression.
    struct Expressao {
        Campo campo;
        bool fixo;
        std::optional<std::string> esperada;
    };
    // The memo case and the date case give no expression. A quote in a format model is doubled, so
    // 9'9 becomes '9''9', and the number formats also carry the NLS option.
    const Expressao casos[] = {
        {{"1", true, ftInteger, "QTD", "000", "4"}, true, "TO_CHAR(\"QTD\", '000', " + kNls + ")"},
        {{"1", true, ftString, "NOME", "", ""}, true, "RPAD(\"NOME\", )"},
        // The identifier keeps the letter case CONTEUDO has, whatever found the column's type.
        {{"1", true, ftString, "unidade", "", ""}, false, "\"unidade\""},
        {{"1", true, ftMemo, "TEXTO", "", "5"}, true, std::nullopt},
        {{"1", true, ftDate, "DIA", "DD", "2"}, false, std::nullopt},
        {{"1", false, ftUnknown, "", "", "3"}, true, "RPAD('', 3)"},
        {{"1", true, ftFloat, "N", "9'9", ""}, false, "TO_CHAR(\"N\", '9''9', " + kNls + ")"},
    };
    for (const Expressao& e : casos)
        EXPECT_EQ(EtiquetaSuprimentosSql::ExpressaoCampo(e.campo, e.fixo), e.esperada) << e.campo.conteudo;
}

}  // namespace
