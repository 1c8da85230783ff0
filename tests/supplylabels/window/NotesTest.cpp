/*
 * Tests how the window resolves a typed incoming-note number when the focus leaves the note field.
 * The cases cover a note found once, one not found, a field left empty, a lookup limited by the
 * entry dates, and a number typed but never left before a run.
 */
#include "LabelWindowFixture.h"

#include "framework/U_KORVA.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TDateEdit.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"

TEST_F(LabelWindowTest, ANoteNumberFoundOnceResolvesOnLeavingTheField)
{
    auto& janela = Abre();
    DigitaESai(janela.EdNotaEntrada, "1001");
    // The note's key becomes 1 with the flag at 0, and the supplier label shows that note's
    // supplier.
    EXPECT_EQ(janela.vSeqNotaEntrada, 1);
    EXPECT_EQ(janela.vSeqNotaEntradaFlag, 0);
    EXPECT_EQ(janela.lblNomeFornecedor->Caption(), "Embalagens Paulista Ltda.");
    EXPECT_TRUE(responder.Messages().empty());
}

TEST_F(LabelWindowTest, ANoteThatIsNotFoundLeavesTheResolvedNoteAlone)
{
    auto& janela = Abre();
    DigitaESai(janela.EdNotaEntrada, "1002");
    ASSERT_EQ(janela.vSeqNotaEntrada, 2);
    // Unknown, without items, or another company's: not found, focus back in the field.
    for (const char* numero : {"9999", "1003", "5001"}) {
        // The responder is cleared each round, so every number must produce exactly one
        // information box of its own.
        responder.Clear();
        DigitaESai(janela.EdNotaEntrada, numero);
        EXPECT_EQ(responder.Messages(),
                  (std::vector<DialogMessage>{{TMsgDlgType::mtInformation, "Nota de Entrada não encontrada!", "", mbOK}}))
            << numero;
        EXPECT_TRUE(janela.EdNotaEntrada->Focused()) << numero;
        EXPECT_EQ(janela.EdNotaEntrada->Text(), numero);
        // A failed lookup keeps the key and the supplier of note 1002, resolved earlier.
        EXPECT_EQ(janela.vSeqNotaEntrada, 2) << numero;
        EXPECT_EQ(janela.lblNomeFornecedor->Caption(), "Química Industrial Sul Ltda.") << numero;
    }
}

TEST_F(LabelWindowTest, LeavingTheNoteFieldEmptyClearsTheSupplierAndKeepsTheKey)
{
    auto& janela = Abre();
    DigitaESai(janela.EdNotaEntrada, "1001");
    DigitaESai(janela.EdNotaEntrada, "");
    EXPECT_EQ(janela.lblNomeFornecedor->Caption(), "");
    // The key of note 1001 stays even though the supplier label is cleared.
    EXPECT_EQ(janela.vSeqNotaEntrada, 1);
    EXPECT_TRUE(responder.Messages().empty());
}

TEST_F(LabelWindowTest, WithTheDateBoxOnANoteResolvesOnlyInsideTheDates)
{
    auto& janela = Abre();
    Clica(janela.chDataEntrada);
    Clica(janela.chNotaEntrada);
    // Note 1001 came in two days ago; the dates start at today.
    DigitaESai(janela.EdNotaEntrada, "1001");
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Nota de Entrada não encontrada!"});
    EXPECT_EQ(janela.vSeqNotaEntrada, 0);

    responder.Clear();
    const TDateTime hoje = DateOf(RetornaDataServidor());
    // Moving the start date three days back puts note 1001, two days old, inside the range.
    janela.dtDataEntrada1->SetDate(TDateTime(hoje.Val - 3));
    DigitaESai(janela.EdNotaEntrada, "1001");
    EXPECT_TRUE(responder.Messages().empty());
    EXPECT_EQ(janela.vSeqNotaEntrada, 1);
}

TEST_F(LabelWindowTest, ANoteTypedButNotLeftIsNotResolvedBeforeARun)
{
    auto& janela = Abre();
    DigitaESai(janela.EdNotaEntrada, "1002");
    // Focus is put back and the text replaced directly, so no exit handler runs for 1001.
    janela.EdNotaEntrada->SetFocus();
    janela.EdNotaEntrada->SetText("1001");
    Imprime();
    AguardaExecucao();
    // The run used note 1002, resolved last: 12 + 3 units.
    EXPECT_EQ(janela.vTotalQuantidade, 15);
}
