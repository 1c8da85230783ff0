/*
 * Checks the SQL text that EtiquetaSuprimentosSql builds for a label run and for the note search.
 * The material query comes back as a vector of lines: a head line, one condition per ticked box,
 * then a GROUP BY. The note search comes back as one string with the filter's values written into
 * it.
 */
#include "supplylabels/EtiquetaSuprimentosSql.h"

#include "platform/core/TDateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Opcoes = EtiquetaSuprimentosSql::Opcoes;

// An Opcoes value (date box, note box, material box, in that order) and the lines expected after
// the head line.
struct CasoMaterial {
    Opcoes opcoes;
    std::vector<std::string> condicoes;  // the lines after the first one
};

// The run's material query for each combination of boxes: received quantities per material
// whenever the date or the note box is on, the material alone otherwise.
const CasoMaterial kMateriais[] = {
    {{false, true, false}, {"AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA", "AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA", "GROUP BY M.CODIGO_MATERIAL"}},
    {{true, false, false}, {"AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA", "AND N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL", "GROUP BY M.CODIGO_MATERIAL"}},
    {{true, true, true},
     {"AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA", "AND N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL",
      "AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA", "AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL",
      "GROUP BY M.CODIGO_MATERIAL"}},
    {{false, true, true}, {"AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA", "AND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA", "AND I.CODIGO_MATERIAL = :CODIGO_MATERIAL", "GROUP BY M.CODIGO_MATERIAL"}},
    {{false, false, true}, {}},
};

}  // namespace

TEST(EtiquetaSuprimentosSql, TheMaterialQueryTakesOneConditionPerTickedBox)
{
    for (const CasoMaterial& caso : kMateriais) {
        const std::vector<std::string> linhas = EtiquetaSuprimentosSql::Material(caso.opcoes);
        // There is the head line plus the expected conditions; the material-only case has nothing
        // after its head line.
        ASSERT_EQ(linhas.size(), caso.condicoes.size() + 1);
        const bool recebidas = caso.opcoes.dataEntrada || caso.opcoes.notaEntrada;
        // The head line sums received quantities when the date or note box is on, and otherwise
        // selects by material alone; both directions are checked.
        EXPECT_EQ(linhas[0].find("SUM(TRUNC(I.QUANTIDADE)) QUANTIDADE") != std::string::npos, recebidas);
        EXPECT_EQ(linhas[0].find("WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL") != std::string::npos, !recebidas);
        EXPECT_EQ(std::vector<std::string>(linhas.begin() + 1, linhas.end()), caso.condicoes);
    }
    // With no box ticked there is no query at all, not even a head line.
    EXPECT_TRUE(EtiquetaSuprimentosSql::Material({false, false, false}).empty());
}

TEST(EtiquetaSuprimentosSql, TheNoteSearchWritesDatesAsTextsAndTheCompanyAndNumberAsIntegers)
{
    EtiquetaSuprimentosSql::FiltroNotaEntrada filtro;
    filtro.empresa = 12;
    // Only the company is set, so the text carries company 12 as a literal and has neither a date
    // range nor a note-number condition.
    const std::string todas = EtiquetaSuprimentosSql::PesquisaNotaEntrada(filtro);
    EXPECT_NE(todas.find("AND N.CODIGO_EMPRESA = 12"), std::string::npos);
    EXPECT_EQ(todas.find("BETWEEN"), std::string::npos);
    EXPECT_EQ(todas.find("AND N.NOTA_ENTRADA ="), std::string::npos);

    filtro.porData = true;
    filtro.dataInicial = EncodeDate(2024, 2, 1);
    filtro.dataFinal = EncodeDate(2024, 2, 29);
    filtro.notaEntrada = 2040;
    const std::string restrita = EtiquetaSuprimentosSql::PesquisaNotaEntrada(filtro);
    // EncodeDate(2024, 2, 1) is written as '01/02/2024', day first and quoted, while the note
    // number 2040 is written bare.
    EXPECT_NE(restrita.find("N.DATA_ENTRADA BETWEEN '01/02/2024' AND '29/02/2024'"), std::string::npos);
    EXPECT_NE(restrita.find("AND N.NOTA_ENTRADA = 2040"), std::string::npos);
    // Five columns, in the order the dialog's result and search columns count them.
    const std::vector<std::string> titulos{"\"Nota Entrada\"", "\"Espécie\"", "\"Série\"", "\"Razão Social\"", "\"Chave\""};
    // Each title must appear after the previous one; starting from 0 also requires the first title
    // not to sit at the very start of the text.
    size_t anterior = 0;
    for (const std::string& titulo : titulos) {
        const size_t posicao = restrita.find(titulo);
        ASSERT_NE(posicao, std::string::npos) << titulo;
        EXPECT_GT(posicao, anterior) << titulo;
        anterior = posicao;
    }
}
