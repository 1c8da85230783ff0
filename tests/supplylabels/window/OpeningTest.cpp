/*
 * Tests the label window as it opens and its first reactions. It covers the session company, the
 * printer list and its port, which boxes and fields start enabled, the order in which Enter moves
 * focus, and the caption shown for the label quantity. Printer choices go through
 * EscolheImpressora, so the list's user-choice signal fires as on a real selection.
 */
#include "LabelWindowFixture.h"

#include "platform/ui/TCheckBox.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TDateEdit.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TGauge.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TSpinEdit.h"

#include <QComboBox>
#include <QTest>

namespace {

// A choice in the printer list, as the user makes it.
void EscolheImpressora(TF_EtiquetaCodigoBarraSuprimentos& janela, const std::string& nome)
{
    QComboBox* lista = janela.DBLookupComboBox1;
    const int indice = lista->findText(QString::fromStdString(nome));
    // findText gives -1 for a missing name, which fails here; an ASSERT in a void helper leaves
    // only the helper, not the test.
    ASSERT_GE(indice, 0) << nome;
    lista->setCurrentIndex(indice);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // signal is emitted by hand for the window's handler to run.
    emit lista->activated(indice);
}

}  // namespace

TEST_F(LabelWindowTest, OpensOnTheSessionCompanyTheNenhumaPrinterAndTheNoteBox)
{
    auto& janela = Abre();
    EXPECT_EQ(janela.Caption(), "Emissão Etiquetas de Suprimentos");
    EXPECT_EQ(janela.ClientWidth(), 612);
    EXPECT_EQ(janela.ClientHeight(), 331);
    EXPECT_EQ(janela.EdEmpresa->Text(), "1");
    EXPECT_EQ(janela.lblNomeEmpresa->Caption(), "Frigorífico São João Ltda.");

    EXPECT_EQ(janela.DBLookupComboBox1->Text(), "Nenhuma");
    // With the Nenhuma printer, the port is the company's default file and stays editable.
    EXPECT_EQ(janela.ComboBox1->Text(), PortaDaEmpresa(1));
    EXPECT_TRUE(janela.ComboBox1->Enabled());

    EXPECT_TRUE(janela.chNotaEntrada->Checked());
    EXPECT_FALSE(janela.chDataEntrada->Checked());
    EXPECT_FALSE(janela.chMaterial->Checked());
    EXPECT_TRUE(janela.EdNotaEntrada->Enabled());
    EXPECT_TRUE(janela.EdNotaEntrada->Focused());
    // The enabled note field has the window colour, and the disabled material field below has
    // clMenu.
    EXPECT_EQ(janela.EdNotaEntrada->Color(), clWindow);
    EXPECT_FALSE(janela.dtDataEntrada1->Enabled());
    EXPECT_FALSE(janela.dtDataEntrada2->Enabled());
    EXPECT_TRUE(janela.dtDataEntrada1->IsNull());
    EXPECT_TRUE(janela.dtDataEntrada2->IsNull());
    EXPECT_FALSE(janela.EdMaterial->Enabled());
    EXPECT_EQ(janela.EdMaterial->Color(), clMenu);
    EXPECT_TRUE(janela.EdMaterial->Text().empty());
    EXPECT_FALSE(janela.b_Material->Enabled());

    EXPECT_TRUE(janela.B_Sair->Enabled());
    EXPECT_TRUE(janela.b_executa->Enabled());
    EXPECT_FALSE(janela.B_Cancela->Enabled());
    EXPECT_EQ(janela.lblStatus->Caption(), "-");
    EXPECT_EQ(janela.lblTodas->Caption(), "<Todas>");
    EXPECT_EQ(janela.ed_quantidade->Value(), 0);
    EXPECT_EQ(janela.Gauge1->Progress(), 0);
    EXPECT_EQ(Paineis(janela), (std::vector<std::string>{"Quantidade de Etiquetas à Imprimir: 0",
                                                          "Quantidade de Etiquetas Impressas: 0"}));
    EXPECT_TRUE(responder.Messages().empty());
}

TEST_F(LabelWindowTest, EnterFollowsTheTabOrderOfTheInputs)
{
    auto& janela = Abre();
    // All three boxes are ticked first, so the date and material fields are enabled and take part
    // in the order.
    janela.chDataEntrada->SetChecked(true);
    janela.chNotaEntrada->SetChecked(true);
    janela.chMaterial->SetChecked(true);
    const std::vector<TWinControl*> ordem{janela.ed_quantidade, janela.ComboBox1,   janela.DBLookupComboBox1,
                                          janela.chNotaEntrada, janela.chDataEntrada, janela.chMaterial,
                                          janela.EdEmpresa,     janela.EdNotaEntrada, janela.EdMaterial,
                                          janela.dtDataEntrada1, janela.dtDataEntrada2};
    std::vector<TWinControl*> percorrido{janela.ed_quantidade};
    janela.ed_quantidade->SetFocus();
    // Return is pressed one time fewer than there are controls, since focus starts on the first;
    // the active control is recorded after each press.
    for (size_t i = 1; i < ordem.size(); ++i) {
        QTest::keyClick(janela.ActiveControl()->Widget(), Qt::Key_Return);
        percorrido.push_back(janela.ActiveControl());
    }
    EXPECT_EQ(percorrido, ordem);
}

TEST_F(LabelWindowTest, ASessionCompanyWithoutMaterialsParametersHasNoNenhumaRow)
{
    // Company 3 is made current before Abre, so the window opens on it.
    EmpresaDaSessao(3);
    auto& janela = Abre();
    EXPECT_EQ(janela.EdEmpresa->Text(), "3");
    EXPECT_EQ(janela.DBLookupComboBox1->Text(), "");
    // findText gives -1, so the list has no Nenhuma row for this company.
    EXPECT_EQ(janela.DBLookupComboBox1->findText("Nenhuma"), -1);
    // The list stands on its first printer, whose port is fixed.
    EXPECT_EQ(janela.Q_Impressora.FieldByName("NOME").AsString(), "Zebra ZT230 - Expedição");
    EXPECT_EQ(janela.ComboBox1->Text(), Janela().Q_Impressora.FieldByName("PORTA").AsString());
    EXPECT_FALSE(janela.ComboBox1->Enabled());
}

TEST_F(LabelWindowTest, ARegisteredPrinterFixesThePortAndNenhumaGivesTheDefaultBack)
{
    auto& janela = Abre();
    EscolheImpressora(janela, "Zebra GK420t - Almoxarifado");
    // The expected port is read from the database rather than written into the test.
    const std::string almoxarifado = Valor("SELECT PORTA FROM KORVA_MAT.IMPRESSORA WHERE ID_IMPRESSORA = 2").AsString();
    EXPECT_EQ(janela.ComboBox1->Text(), almoxarifado);
    EXPECT_FALSE(janela.ComboBox1->Enabled());
    EXPECT_EQ(janela.Q_Impressora.FieldByName("ID_IMPRESSORA").AsInteger(), 2);

    EscolheImpressora(janela, "Nenhuma");
    // Choosing Nenhuma again puts back company 1's default port and re-enables the port list.
    EXPECT_EQ(janela.ComboBox1->Text(), PortaDaEmpresa(1));
    EXPECT_TRUE(janela.ComboBox1->Enabled());
    // With "Nenhuma" the port may be any text.
    janela.ComboBox1->SetText("LPT2");
    EXPECT_EQ(janela.ComboBox1->Text(), "LPT2");
}

TEST_F(LabelWindowTest, TheQuantityFieldShowsTodasForZeroOrLess)
{
    auto& janela = Abre();
    for (const auto& [valor, legenda] : std::vector<std::pair<std::string, std::string>>{
             {"3", ""}, {"0", "<Todas>"}, {"-2", "<Todas>"}, {"1", ""}}) {
        // Each value is typed and the field left in turn, so every caption comes from that value's
        // exit: 3 clears the caption, 0 and -2 set <Todas>, and 1 clears it again.
        DigitaESai(janela.ed_quantidade, valor);
        EXPECT_EQ(janela.lblTodas->Caption(), legenda) << valor;
    }
}
