/*
 * Checks how the window's date, note and material boxes interact. A parameterised test replays
 * each row of kCombinacoes from the opening state, where only the note box is ticked. It then
 * checks the ticks, which fields and buttons are enabled, and the field colours. It also checks
 * that unticking the note clears its text and supplier name, and that ticking the date sets both
 * dates to the server's day. A second test checks that ticking the date clears the material fields
 * and that later clicks reset the dates.
 */
#include "LabelWindowFixture.h"

#include "framework/U_KORVA.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TDateEdit.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"

namespace {

// Because the note box starts ticked, a row never clicks it to keep it on: NoteThenMaterial clicks
// only chMaterial, while MaterialAlone clicks chNotaEntrada first to turn it off.
struct Combinacao {
    const char* nome;
    std::vector<const char*> cliques;  // boxes clicked in turn, from the opening state
    bool data, nota, material;
};

// From the opening state (note box on): what each sequence of clicks leaves ticked.
const Combinacao kCombinacoes[] = {
    {"DateAloneTurnsTheOthersOff", {"chDataEntrada"}, true, false, false},
    {"DateThenNote", {"chDataEntrada", "chNotaEntrada"}, true, true, false},
    {"DateThenMaterial", {"chDataEntrada", "chMaterial"}, true, false, true},
    {"NoteThenMaterial", {"chMaterial"}, false, true, true},
    {"AllThree", {"chDataEntrada", "chNotaEntrada", "chMaterial"}, true, true, true},
    {"MaterialAlone", {"chNotaEntrada", "chMaterial"}, false, false, true},
    {"NoteAfterMaterialTurnsMaterialOff", {"chMaterial", "chNotaEntrada", "chNotaEntrada"}, false, true, false},
    {"NoneAtAll", {"chNotaEntrada"}, false, false, false},
};

// GetParam in the test body returns the current row of kCombinacoes.
class OptionBoxes : public LabelWindowTest, public ::testing::WithParamInterface<Combinacao> {};

// Looks a box up by its component name; dynamic_cast yields null when the component found is not a
// check box.
TCheckBox* Caixa(TF_EtiquetaCodigoBarraSuprimentos& janela, const std::string& nome)
{
    return dynamic_cast<TCheckBox*>(janela.FindComponent(nome));
}

}  // namespace

TEST_P(OptionBoxes, LeaveTheFieldsOfEachBoxEnabledExactlyWhenItIsTicked)
{
    const Combinacao& c = GetParam();
    auto& janela = Abre();
    // Filled before the clicks, so the empty text and caption checked when the note box ends
    // unticked show that unticking cleared them.
    janela.EdNotaEntrada->SetText("1001");
    janela.lblNomeFornecedor->SetCaption("Fornecedor");
    for (const char* nome : c.cliques)
        Clica(Caixa(janela, nome));

    EXPECT_EQ(janela.chDataEntrada->Checked(), c.data);
    EXPECT_EQ(janela.chNotaEntrada->Checked(), c.nota);
    EXPECT_EQ(janela.chMaterial->Checked(), c.material);
    EXPECT_EQ(janela.dtDataEntrada1->Enabled(), c.data);
    EXPECT_EQ(janela.dtDataEntrada2->Enabled(), c.data);
    EXPECT_EQ(janela.dtDataEntrada1->IsNull(), !c.data);
    EXPECT_EQ(janela.EdNotaEntrada->Enabled(), c.nota);
    EXPECT_EQ(janela.b_NotaEntrada->Enabled(), c.nota);
    // An enabled field is painted clWindow, a disabled one clMenu.
    EXPECT_EQ(janela.EdNotaEntrada->Color(), c.nota ? clWindow : clMenu);
    EXPECT_EQ(janela.EdMaterial->Enabled(), c.material);
    EXPECT_EQ(janela.b_Material->Enabled(), c.material);
    EXPECT_EQ(janela.EdMaterial->Color(), c.material ? clWindow : clMenu);
    if (!c.nota) {
        EXPECT_EQ(janela.EdNotaEntrada->Text(), "");
        EXPECT_EQ(janela.lblNomeFornecedor->Caption(), "");
    }
    if (c.data) {
        // DateOf drops the time part, so the comparison is by day only.
        const TDateTime hoje = DateOf(RetornaDataServidor());
        EXPECT_EQ(janela.dtDataEntrada1->Date(), hoje);
        EXPECT_EQ(janela.dtDataEntrada2->Date(), hoje);
    }
}

// Each row's nome becomes the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Combinacoes, OptionBoxes, ::testing::ValuesIn(kCombinacoes),
                         [](const ::testing::TestParamInfo<Combinacao>& info) { return std::string(info.param.nome); });

TEST_F(LabelWindowTest, TickingTheDateBoxClearsTheOtherFieldsAndNoteOrMaterialResetTheDates)
{
    auto& janela = Abre();
    Clica(janela.chMaterial);
    janela.EdMaterial->SetText("1001");
    janela.lblNomeMaterial->SetCaption("Bandeja");
    // Ticking the date box while material holds a code and name clears both.
    Clica(janela.chDataEntrada);
    EXPECT_EQ(janela.EdMaterial->Text(), "");
    EXPECT_EQ(janela.lblNomeMaterial->Caption(), "");

    // Any later click while the date box is on sets both dates to today again.
    const TDateTime hoje = DateOf(RetornaDataServidor());
    for (TCheckBox* caixa : {janela.chNotaEntrada, janela.chMaterial}) {
        // Dates set away from today first, so a reset to today is visible after each click.
        janela.dtDataEntrada1->SetDate(EncodeDate(2020, 1, 1));
        janela.dtDataEntrada2->SetDate(EncodeDate(2020, 1, 31));
        Clica(caixa);
        EXPECT_EQ(janela.dtDataEntrada1->Date(), hoje) << caixa->Name();
        EXPECT_EQ(janela.dtDataEntrada2->Date(), hoje) << caixa->Name();
    }
    // Clicking the note and material boxes never unticked the date box.
    EXPECT_TRUE(janela.chDataEntrada->Checked());

    // Unticking the date box nulls both dates and disables them.
    Clica(janela.chDataEntrada);
    EXPECT_TRUE(janela.dtDataEntrada1->IsNull());
    EXPECT_TRUE(janela.dtDataEntrada2->IsNull());
    EXPECT_FALSE(janela.dtDataEntrada1->Enabled());
}
