/*
 * Checks the searches of the label window. F3 in a field, or its button, opens the
 * F_PesquisaGlobal2 dialog. A ModalWatch step records what the dialog lists, as column names and a
 * row count, then cancels it or accepts a row located by a field value. The tests cover what each
 * search lists, what a pick writes back, a note number shared by two notes, the date filter on the
 * note search and the company check that comes before it.
 */
#include "LabelWindowFixture.h"

#include "framework/error-window/ModalWatch.h"
#include "framework/TF_PesquisaBase.h"
#include "framework/U_KORVA.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TDateEdit.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"

#include <QTest>

namespace {

// What a search dialog listed when it was shown.
struct Listagem {
    std::vector<std::string> colunas;
    // Stays -1 when no dialog ran the step that fills it.
    int linhas = -1;
};

// Reads the columns and row count from the dialog's query as it stands when the step runs.
Listagem Lista(TF_PesquisaBase& pesquisa)
{
    Listagem listagem;
    TQuery& query = *pesquisa.Query;
    for (int i = 0; i < query.FieldCount(); ++i)
        listagem.colunas.push_back(query.Fields(i).FieldName());
    listagem.linhas = query.RecordCount();
    return listagem;
}

// Steps for the search dialog: look at what it lists, then cancel, or accept a row.
ModalWatch::Step Cancela(Listagem& vista)
{
    // The step keeps vista by reference, so the Listagem must outlive the dialog; each test
    // declares it beside its watch.
    return [&vista](TForm& form) {
        auto& pesquisa = dynamic_cast<TF_PesquisaBase&>(form);
        vista = Lista(pesquisa);
        pesquisa.B_Cancela->Click();
    };
}

ModalWatch::Step Escolhe(Listagem& vista, std::string campo, Variant valor)
{
    // campo and valor are copied into the step; if Locate finds no row, the ASSERT returns from
    // the step without clicking OK.
    return [&vista, campo, valor](TForm& form) {
        auto& pesquisa = dynamic_cast<TF_PesquisaBase&>(form);
        vista = Lista(pesquisa);
        ASSERT_TRUE(pesquisa.Query->Locate(campo, valor)) << campo;
        pesquisa.B_OK->Click();
    };
}

void F3(TWinControl* campo)
{
    // Focus comes first so the key goes to that field.
    campo->SetFocus();
    QTest::keyClick(campo->Widget(), Qt::Key_F3);
}

const std::vector<std::string> kColunasNota{"Nota Entrada", "Espécie", "Série", "Razão Social", "Chave"};

}  // namespace

TEST_F(LabelWindowTest, F3InEachFieldOpensItsSearchAndACancelChangesNothing)
{
    auto& janela = Abre();
    DigitaESai(janela.EdNotaEntrada, "1001");
    Clica(janela.chMaterial);
    struct Caso {
        TWinControl* campo;
        std::vector<std::string> colunas;
        int linhas;
    };
    // Companies; the company's notes with items; the resolved note's materials.
    const Caso casos[] = {
        {janela.EdEmpresa, {"Código", "Razão Social"}, 5},
        {janela.EdNotaEntrada, kColunasNota, 5},
        {janela.EdMaterial, {"Código", "Material"}, 3},
    };
    for (const Caso& caso : casos) {
        // A fresh watch per case, so Shown lists only that case's dialog.
        ModalWatch watch;
        Listagem vista;
        watch.On("F_PesquisaGlobal2", Cancela(vista));
        F3(caso.campo);
        EXPECT_EQ(watch.Shown(), std::vector<std::string>{"F_PesquisaGlobal2"}) << caso.campo->Name();
        EXPECT_EQ(vista.colunas, caso.colunas) << caso.campo->Name();
        EXPECT_EQ(vista.linhas, caso.linhas) << caso.campo->Name();
    }
    // After the three cancels, the company, the note and its key are those set before, and no
    // message was shown.
    EXPECT_EQ(janela.EdEmpresa->Text(), "1");
    EXPECT_EQ(janela.lblNomeEmpresa->Caption(), "Frigorífico São João Ltda.");
    EXPECT_EQ(janela.EdNotaEntrada->Text(), "1001");
    EXPECT_EQ(janela.vSeqNotaEntrada, 1);
    // Material was ticked but never filled, and the cancel left it empty.
    EXPECT_EQ(janela.EdMaterial->Text(), "");
    EXPECT_TRUE(responder.Messages().empty());
}

TEST_F(LabelWindowTest, APickInTheCompanyAndMaterialSearchesFillsTheFieldAndItsName)
{
    auto& janela = Abre();
    Clica(janela.chNotaEntrada);
    Clica(janela.chMaterial);
    ModalWatch watch;
    Listagem empresas, materiais;
    // Accepts the row whose Código is 2.
    watch.On("F_PesquisaGlobal2", Escolhe(empresas, "Código", Variant(2)));
    Clica(janela.b_Empresa);
    EXPECT_EQ(janela.EdEmpresa->Text(), "2");
    EXPECT_EQ(janela.lblNomeEmpresa->Caption(), "Indústria de Carnes Paraná S.A.");

    // Without the note box every material is listed.
    watch.On("F_PesquisaGlobal2", Escolhe(materiais, "Código", Variant(1007)));
    Clica(janela.b_Material);
    // With the note box off, the material search lists 12 rows, against 3 for note 1001.
    EXPECT_EQ(materiais.linhas, 12);
    EXPECT_EQ(janela.EdMaterial->Text(), "1007");
    EXPECT_EQ(janela.lblNomeMaterial->Caption(), "Etiqueta térmica 100x50 mm (rolo c/ 1.000)");
}

TEST_F(LabelWindowTest, ANotePickedInTheSearchResolvesThroughItsKey)
{
    auto& janela = Abre();
    ModalWatch watch;
    Listagem notas;
    // The note is picked by its key 6, not by its number: the field gets the number 1005 and
    // vSeqNotaEntrada gets the key.
    watch.On("F_PesquisaGlobal2", Escolhe(notas, "Chave", Variant(6)));
    Clica(janela.b_NotaEntrada);
    EXPECT_EQ(notas.linhas, 5);
    EXPECT_EQ(janela.EdNotaEntrada->Text(), "1005");
    EXPECT_EQ(janela.vSeqNotaEntrada, 6);
    EXPECT_EQ(janela.vSeqNotaEntradaFlag, 0);
    EXPECT_EQ(janela.lblNomeFornecedor->Caption(), "Etiquetas e Ribbons Curitiba ME");
}

TEST_F(LabelWindowTest, ANumberSharedByTwoNotesOpensTheSearchOfThatNumberOnly)
{
    auto& janela = Abre();
    ModalWatch watch;
    Listagem restrita, cancelada, todas;
    // Accepts the note with key 4 from the search restricted to number 2040.
    watch.On("F_PesquisaGlobal2", Escolhe(restrita, "Chave", Variant(4)));
    DigitaESai(janela.EdNotaEntrada, "2040");
    EXPECT_EQ(restrita.linhas, 2);
    EXPECT_EQ(janela.vSeqNotaEntrada, 4);
    // A note resolved through this search leaves vNotaEntrada at 0.
    EXPECT_EQ(janela.vNotaEntrada, 0);
    EXPECT_EQ(janela.lblNomeFornecedor->Caption(), "Uniformes & EPIs Maringá Ltda.");
    EXPECT_EQ(janela.EdNotaEntrada->Text(), "2040");
    EXPECT_TRUE(responder.Messages().empty());

    // Leaving it again asks again; a cancel says so and keeps the note resolved before.
    watch.On("F_PesquisaGlobal2", Cancela(cancelada));
    DigitaESai(janela.EdNotaEntrada, "2040");
    EXPECT_EQ(cancelada.linhas, 2);
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Nota de Entrada não encontrada ou não informada!"});
    // After the message, focus goes back to the note field.
    Ativa();
    EXPECT_EQ(janela.ActiveControl(), janela.EdNotaEntrada);
    // The cancel keeps key 4 from the earlier pick.
    EXPECT_EQ(janela.vSeqNotaEntrada, 4);
    EXPECT_EQ(janela.vNotaEntrada, 0);

    // The restriction went with that search: the button lists every note again.
    watch.On("F_PesquisaGlobal2", Cancela(todas));
    Clica(janela.b_NotaEntrada);
    EXPECT_EQ(todas.linhas, 5);
}

TEST_F(LabelWindowTest, WithTheDateBoxOnTheNoteSearchListsTheNotesOfThoseDates)
{
    auto& janela = Abre();
    // Ticking the date box unticks the note box, so the note box is clicked again to turn it back
    // on.
    Clica(janela.chDataEntrada);
    Clica(janela.chNotaEntrada);
    // The first date becomes one day before the server's date.
    janela.dtDataEntrada1->SetDate(TDateTime(DateOf(RetornaDataServidor()).Val - 1));
    ModalWatch watch;
    Listagem notas;
    watch.On("F_PesquisaGlobal2", Cancela(notas));
    Clica(janela.b_NotaEntrada);
    // Notes 1002 (yesterday) and 1005 (today).
    EXPECT_EQ(notas.linhas, 2);
}

TEST_F(LabelWindowTest, TheNoteSearchChecksTheCompanyFirst)
{
    auto& janela = Abre();
    janela.EdEmpresa->SetText("42");
    ModalWatch watch;
    Clica(janela.b_NotaEntrada);
    // For the unknown company 42 no dialog opens, the message shows and focus moves to the company
    // field.
    EXPECT_TRUE(watch.Shown().empty());
    EXPECT_EQ(responder.Texts(), std::vector<std::string>{"Empresa não encontrada!"});
    EXPECT_TRUE(janela.EdEmpresa->Focused());
}
