/*
 * These tests follow Translate's accounting path, taken for a database error whose message carries
 * CTB_ONLINE in upper case. On this path F_Erro is left untouched. The pending inconsistencies are
 * recorded (grava), and the F_ProcessarContabilizacaoInconsistencia list is shown only when rows
 * exist. The clean-up (zera) then runs, and the list is released for freeing later. db.Calls tells
 * which package routines succeeded, in order. Dropping a routine makes that step fail, so the
 * tests can trace which failure leaves Translate and which steps still run.
 */
#include "ErrorWindowFixture.h"

#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TMemo.h"

#include <string>
#include <vector>

using Names = std::vector<std::string>;

namespace {

// The marker is in upper case here. ErrorWindowTest shows that the lower-case "ctb_online" takes
// the ordinary path instead.
const char* const kPosting = "ORA-20100: CTB_ONLINE - lançamento contábil rejeitado";
// kListTable is the table Q_Inconsistencia reads. kPendingTable is filled by AddPending. By the
// counts these tests expect, a successful recording leaves the three pending rows in the list
// table, and a successful clean-up empties both tables.
const char* const kListTable = "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO";
const char* const kPendingTable = "KORVA_FIS.INCONSISTENCIA_PENDENTE";

}  // namespace

class AccountingPath : public ErrorWindowTest {
protected:
    // The error window is seeded with earlier texts, so ExpectErrorWindowUntouched can prove that
    // the accounting path never changed them.
    void SetUp() override
    {
        ErrorWindowTest::SetUp();
        F_Erro->Memo1->SetText("texto anterior");
        F_Erro->sMensagemTecnica = "mensagem anterior";
    }
    void ExpectErrorWindowUntouched()
    {
        EXPECT_EQ(F_Erro->Memo1->Text(), "texto anterior");
        EXPECT_EQ(F_Erro->sMensagemTecnica, "mensagem anterior");
        EXPECT_TRUE(responder.Messages().empty()) << "the message is shown nowhere";
    }
    void AddThreeInconsistencies()
    {
        // Two rows are dated 14/12 and one 13/12. Ordering by date then kind gives 000124 (13/12)
        // first, then 000125 ("Conhecimento") before 000123 ("NF-e entrada").
        db.AddPending(1, "14/12/2024", 1001, "NF-e entrada", "000123", "Conta contábil não informada");
        db.AddPending(1, "13/12/2024", 1002, "NF-e saída", "000124", "Centro de custo inativo");
        db.AddPending(2, "14/12/2024", 1003, "Conhecimento", "000125", "Histórico padrão ausente");
    }
};

TEST_F(AccountingPath, WithoutInconsistenciesNothingIsShownAndTheCleanUpStillRuns)
{
    // With nothing pending, no list is shown, yet both grava and zera still run.
    RunAsClick([] { throw EDatabaseError(kPosting); });

    EXPECT_TRUE(watch.Shown().empty());
    EXPECT_EQ(db.Calls(), "grava zera");
    ExpectErrorWindowUntouched();
    // Right after the event the list's pointer is still set. It becomes null only once the queued
    // release is processed by Pump.
    ASSERT_NE(F_ProcessarContabilizacaoInconsistencia, nullptr) << "released, not yet freed";
    Pump();
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(AccountingPath, RecordedInconsistenciesAreListedThenReleasedAndCleared)
{
    AddThreeInconsistencies();
    int rows = -1;
    std::string caption;
    watch.On("F_ProcessarContabilizacaoInconsistencia", [&](TForm& form) {
        auto& lista = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        rows = lista.Q_Inconsistencia->RecordCount();
        caption = lista.Caption();
        // Esc is tried first. If the list is still visible afterwards, mrCancel is set directly,
        // so the modal loop ends either way.
        QTest::keyClick(&lista, Qt::Key_Escape);
        if (lista.Visible())
            lista.SetModalResult(mrCancel);
    });

    RunAsClick([] { throw EDatabaseError(kPosting); });

    EXPECT_EQ(watch.Shown(), Names{"F_ProcessarContabilizacaoInconsistencia"});
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(caption, "Inconsistências Contábeis");
    EXPECT_EQ(db.Calls(), "grava zera");
    EXPECT_EQ(db.Count(kListTable), 0);
    EXPECT_EQ(db.Count(kPendingTable), 0);
    ExpectErrorWindowUntouched();
    Pump();
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(AccountingPath, TheListIsOrderedByDateThenKind)
{
    AddThreeInconsistencies();
    std::vector<std::string> order;
    watch.On("F_ProcessarContabilizacaoInconsistencia", [&](TForm& form) {
        TQuery& q = *dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form).Q_Inconsistencia;
        for (q.First(); !q.Eof(); q.Next())
            order.push_back(q.FieldByName("DOCUMENTO").AsString());
        form.SetModalResult(mrCancel);
    });
    RunAsClick([] { throw EDatabaseError(kPosting); });
    EXPECT_EQ(order, (Names{"000124", "000125", "000123"}));
}

TEST_F(AccountingPath, WhenRecordingFailsNothingElseRuns)
{
    AddThreeInconsistencies();
    // When grava fails, Translate raises a failure that names it. No routine is recorded as run,
    // no list is made and the three pending rows stay.
    db.DropRoutine("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA");
    EXPECT_NE(TranslateFailure(kPosting).find("GRAVA_INCONSISTENCIA"), std::string::npos);
    EXPECT_EQ(db.Calls(), "");
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_EQ(db.Count(kPendingTable), 3);
    EXPECT_TRUE(watch.Shown().empty());
    ExpectErrorWindowUntouched();
}

// The list's creation fails (the company package is missing). The clean-up runs all the same
// and the creation's failure goes on.
TEST_F(AccountingPath, WhenTheListFailsTheCleanUpRunsAndTheFailureGoesOn)
{
    AddThreeInconsistencies();
    // The list cannot be created without GET_EMPRESA. Even so, both grava and zera ran, the tables
    // were emptied and the list's failure left Translate.
    db.DropRoutine("KORVA.PKG_KORVA.GET_EMPRESA");
    const std::string failure = TranslateFailure(kPosting);
    EXPECT_NE(failure.find("GET_EMPRESA"), std::string::npos) << failure;
    EXPECT_EQ(db.Calls(), "grava zera");
    EXPECT_EQ(db.Count(kListTable), 0);
    EXPECT_EQ(db.Count(kPendingTable), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    EXPECT_TRUE(watch.Shown().empty());
}

TEST_F(AccountingPath, WhenTheCleanUpFailsItsFailureLeavesAfterTheListWasShown)
{
    AddThreeInconsistencies();
    db.DropRoutine("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA");
    const std::string failure = TranslateFailure(kPosting);
    EXPECT_NE(failure.find("ZERA_INCONSISTENCIA"), std::string::npos) << failure;
    EXPECT_EQ(watch.Shown(), Names{"F_ProcessarContabilizacaoInconsistencia"});
    EXPECT_EQ(db.Calls(), "grava");
    // zera's package call and the DELETE are one BEGIN ... END block. When the call fails, the
    // DELETE does not take effect and the three rows stay.
    EXPECT_EQ(db.Count(kListTable), 3) << "the clean-up block runs as one unit";
    Pump();
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr) << "the list is released all the same";
}

TEST_F(AccountingPath, WhenTheListAndTheCleanUpBothFailTheCleanUpsFailureLeaves)
{
    AddThreeInconsistencies();
    db.DropRoutine("KORVA.PKG_KORVA.GET_EMPRESA");
    db.DropRoutine("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA");
    const std::string failure = TranslateFailure(kPosting);
    EXPECT_NE(failure.find("ZERA_INCONSISTENCIA"), std::string::npos) << failure;
    // With both steps failing, only the clean-up's failure leaves Translate; the list's failure
    // does not appear in the message.
    EXPECT_EQ(failure.find("GET_EMPRESA"), std::string::npos) << failure;
    EXPECT_EQ(db.Calls(), "grava");
    EXPECT_EQ(db.Count(kListTable), 3) << "the clean-up block failed as a whole";
}
