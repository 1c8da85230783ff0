/*
 * Checks BuscaValor against the demo tables. It returns one column of the first row whose key
 * column equals the key and that meets the optional extra condition, or Null when no row matches.
 * The key is accepted as text or integer, and a null or empty key gives Null.
 */
#include "LabelWindowFixture.h"

#include "supplylabels/U_KORVA.h"

TEST_F(LabelWindowTest, BuscaValorReadsOneColumnOfTheFirstMatchingRowOrNull)
{
    struct Caso {
        const char* condicao;
        Variant chave;
        Variant esperado;
    };
    const Caso casos[] = {
        {"", Variant("1"), Variant("Frigorífico São João Ltda.")},
        {"", Variant(2), Variant("Indústria de Carnes Paraná S.A.")},
        {"", Variant("42"), Variant()},
        {"", Variant(), Variant()},
        {"", Variant(""), Variant()},
        {"UF = 'PR'", Variant(1), Variant("Frigorífico São João Ltda.")},
        {"UF = 'SP'", Variant(1), Variant()},
        // The key is bound, never written into the statement.
        {"", Variant("1 OR 1 = 1"), Variant()},
        {"", Variant("1' OR '1' = '1"), Variant()},
    };
    for (const Caso& caso : casos) {
        EXPECT_EQ(BuscaValor("korva_fis.empresa", "razao_social", "codigo_empresa", caso.condicao, caso.chave),
                  caso.esperado)
            << caso.condicao << " / " << caso.chave.AsString();
    }
    // A floating-point key still finds integer key 3 of the note table, whose note number is 2040.
    EXPECT_EQ(BuscaValor("KORVA_MAT.NOTA_ENTRADA", "NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", "", Variant(3.0)).AsInteger(),
              2040);
}
