// The package list: its grid and text, the new key, new and delete through the editor it
// keeps, the save question on a new package, and an empty list.

#include "PackageWindowsFixture.h"

#include "framework/U_FiltroGlobal2.h"
#include "grf/PacoteArquivosGRFSql.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBNavigator.h"
#include "platform/ui/TDBText.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TcxGridDBTableView.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QToolButton>
#include <QTest>

namespace {

// The five stored packages as Pacotes() returns them, one "key|description" line each in key
// order; tests compare against it to show the table unchanged, or append the row they expect to be
// added.
const char* const kPacotes = "1|LOGOTIPOS DAS EMPRESAS\n2|SELOS E ÍCONES DE EMBALAGEM\n3|NOVOS GRÁFICOS (VAZIO)\n"
                             "4|ETIQUETAS DE CAIXA (GRANDES)\n5|ARQUIVOS DE OUTROS SISTEMAS\n";

// Reads the tables straight through Linhas, apart from the list's own query, so the checks see
// what was stored and not what the grid holds.
class PackageListTest : public PackageWindowsTest {
protected:
    std::string Pacotes() { return Linhas("SELECT ID_PACOTE_GRF, DESCRICAO FROM KORVA_PCP.PACOTE_GRF ORDER BY 1"); }
    std::string Arquivos(int pacote)
    {
        // Gives one file key per line, or an empty string when the package has no files, as after
        // a delete that takes them with it.
        return Linhas("SELECT ID_ARQUIVOS_GRF FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_PACOTE_GRF = " + std::to_string(pacote) +
                      " ORDER BY 1");
    }
};

TEST_F(PackageListTest, TheListShowsThePackagesAndKeepsOneEditor)
{
    // Opens on package 1, the default of AbreLista.
    TF_PacoteArquivosGRF& lista = AbreLista();
    EXPECT_EQ(lista.Caption(), "Pacote Arquivos GRF");
    EXPECT_EQ(lista.ClassName(), std::string("TF_PacoteArquivosGRF"));
    // Each grid column is checked against its bound field, caption and width, and must have a
    // centred header and no in-place editing.
    const struct {
        TcxGridDBColumn* coluna;
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{lista.cxGridPrincipalDBTVID_PACOTE_GRF, "ID_PACOTE_GRF", "Código", 118},
                   {lista.cxGridPrincipalDBTVDESCRICAO, "DESCRICAO", "Descrição", 507}};
    for (const auto& c : colunas) {
        EXPECT_EQ(c.coluna->FieldName(), c.campo);
        EXPECT_EQ(c.coluna->Caption(), c.titulo);
        EXPECT_EQ(c.coluna->Width(), c.largura);
        EXPECT_EQ(c.coluna->HeaderAlignmentHorz(), TAlignment::taCenter);
        EXPECT_FALSE(c.coluna->Editing());
    }
    EXPECT_TRUE(lista.cxGridPrincipalDBTV->ColumnAutoWidth());
    EXPECT_FALSE(lista.cxGridPrincipalDBTV->Editing());
    EXPECT_EQ(lista.GradeImpressao(), lista.cxGridPrincipalDBTV) << "the print button lists the grid";
    EXPECT_EQ(lista.MainTable->SQL().Lines(), PacoteArquivosGRFSql::PacoteGRF());
    // Five rows, one for each package in kPacotes.
    EXPECT_EQ(lista.cxGridPrincipalDBTV->TableView()->model()->rowCount(), 5);
    EXPECT_EQ(EnabledStates(lista, {"B_Novo", "B_Altera", "B_Exclui", "B_Print", "Altera1", "Exclui1"}),
              "B_Novo=1 B_Altera=1 B_Exclui=1 B_Print=1 Altera1=1 Exclui1=1");

    // The reference becomes false once the editor is destroyed, which the end of the test relies
    // on.
    ComponentRef<TF_PacoteArquivosGRFDetalhes> editor(lista.Editor());
    ASSERT_TRUE(editor);
    EXPECT_EQ(F_PacoteArquivosGRFDetalhes.Get(), editor.Get());
    EXPECT_EQ(editor->Owner(), &lista);
    EXPECT_EQ(editor->Caption(), "Pacote Arquivos GRF Detalhes");
    EXPECT_EQ(editor->ClientWidth(), 693);
    EXPECT_EQ(editor->ClientHeight(), 435);
    // Freeing the list must free the editor it owns and clear the global that pointed to it. Pump
    // handles the events still pending, so the checks see the state after them.
    lista_.reset();
    Pump();
    EXPECT_FALSE(editor) << "the editor goes with its list";
    EXPECT_FALSE(F_PacoteArquivosGRFDetalhes);
}

TEST_F(PackageListTest, ANewPackageTakesTheNextKeyAndIsTypedInUpperCase)
{
    AbreLista();
    std::string codigo, estados, focado;
    // The step runs inside Clica, while the editor is shown modally, so it only records values
    // into locals; they are checked after the click returns.
    NoEditor([&](TF_PacoteArquivosGRFDetalhes& e) {
        codigo = e.txtCodigo->Caption();
        estados = EnabledStates(e, {"B_AdicionaGRF", "Adiciona1", "B_ExcluiGRF", "Exclui1", "B_VisualizaGRF", "Modifica1"});
        // ActiveControl can be null, and then the name recorded is empty.
        focado = e.ActiveControl() ? e.ActiveControl()->Name() : "";
        TypeText(e.edtDescricao, "etiquetas de teste");
        Pump();
        Clica(e.B_Grava);
    });
    Clica(Lista().B_Novo);
    // The key comes from the package sequence; after the five stored packages it gives 6.
    EXPECT_EQ(codigo, "6");
    EXPECT_EQ(focado, "edtDescricao");
    // A new package has no files yet, so only adding a file is enabled.
    EXPECT_EQ(estados, "B_AdicionaGRF=1 Adiciona1=1 B_ExcluiGRF=0 Exclui1=0 B_VisualizaGRF=0 Modifica1=0");
    // The text typed in lower case is stored in upper case.
    EXPECT_EQ(Pacotes(), kPacotes + std::string("6|ETIQUETAS DE TESTE\n"));
    EXPECT_EQ(M().FieldByName("ID_PACOTE_GRF").AsFloat(), 6.0);
    // The message after << is built only when the check fails, so front() is read only when erros_
    // has an entry.
    EXPECT_TRUE(erros_.empty()) << erros_.front();
}

TEST_F(PackageListTest, ClosingANewPackageAsksTheSaveQuestionEvenWhenNothingWasTyped)
{
    AbreLista();
    NoEditor([&](TF_PacoteArquivosGRFDetalhes& e) {
        // No answers the save question, and Escape in the description closes the editor.
        responder.Answer(mrNo);
        Press(e.edtDescricao, Qt::Key_Escape);
    });
    Clica(Lista().B_Novo);
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_EQ(Pacotes(), kPacotes);
    // Key 6 was drawn when the editor opened and is not given back, so the next value is 7; this
    // query itself uses up 7.
    EXPECT_EQ(Linhas("SELECT KORVA_PCP.SQ_PACOTE_GRF.NEXTVAL FROM DUAL"), "7\n") << "the abandoned key is used up";
}

TEST_F(PackageListTest, DeletingAPackageAfterTheQuestionTakesItsFilesWithIt)
{
    AbreLista(2);
    // The first delete is refused with No, and the table must stay whole; the second click is
    // answered Yes.
    responder.Answer(mrNo);
    Clica(Lista().B_Exclui);
    EXPECT_EQ(Pacotes(), kPacotes);
    responder.Answer(mrYes);
    Clica(Lista().B_Exclui);
    EXPECT_EQ(Mensagens(), (std::vector<std::string>{"Deseja excluir registro?", "Deseja excluir registro?"}));
    EXPECT_EQ(responder.Messages().back().kind, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(responder.Messages().back().buttons, mbYesNo);
    EXPECT_EQ(Pacotes(), "1|LOGOTIPOS DAS EMPRESAS\n3|NOVOS GRÁFICOS (VAZIO)\n4|ETIQUETAS DE CAIXA (GRANDES)\n"
                         "5|ARQUIVOS DE OUTROS SISTEMAS\n");
    // The files of package 2 are gone, while package 1 still has files 1 and 2.
    EXPECT_EQ(Arquivos(2), "");
    EXPECT_EQ(Arquivos(1), "1\n2\n");
    EXPECT_EQ(M().RecordCount(), 4);
    EXPECT_TRUE(erros_.empty()) << erros_.front();
}

TEST_F(PackageListTest, ADoubleClickOnAnEmptyListOpensTheEditorOnANewKeyedRow)
{
    // Empties the table before the list opens, so the list starts with no rows.
    TQuery apaga("Data_Base");
    apaga.SQL().Add("DELETE FROM KORVA_PCP.PACOTE_GRF");
    apaga.ExecSQL();
    // Built directly, because AbreLista would try to locate a package that is no longer there.
    lista_ = MakeForm<TF_PacoteArquivosGRF>();
    ASSERT_TRUE(ShowActive(*lista_));
    EXPECT_EQ(EnabledStates(Lista(), {"B_Altera", "B_Exclui", "Altera1", "Exclui1", "B_Novo"}),
              "B_Altera=0 B_Exclui=0 Altera1=0 Exclui1=0 B_Novo=1");
    std::string codigo;
    NoEditor([&](TF_PacoteArquivosGRFDetalhes& e) {
        codigo = e.txtCodigo->Caption();
        responder.Answer(mrNo);
        Press(e.edtDescricao, Qt::Key_Escape);
    });
    QTableView* tabela = Lista().cxGridPrincipalDBTV->TableView();
    // A double-click inside the empty grid's viewport must open the editor on a new row.
    QTest::mouseDClick(tabela->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    Pump();
    EXPECT_EQ(watch_->Shown(), std::vector<std::string>{"F_PacoteArquivosGRFDetalhes"});
    // The key still comes from the sequence, not from the empty table, so it is 6 and not 1.
    EXPECT_EQ(codigo, "6");
    // Answering No to the save question leaves the table empty.
    EXPECT_EQ(Pacotes(), "");
}

// The criteria filter writes its block between the list's two marker lines, ahead of the ORDER
// BY, and the list shows the filtered rows in their order. The navigator inserts each row ahead
// of the current one, so the second criterion comes first.
TEST_F(PackageListTest, TheFilterWritesItsConditionsBetweenTheMarkersAheadOfTheOrderBy)
{
    AbreLista();
    watch_->On("F_FiltroGlobal2", [](TForm& form) {
        auto& filtro = dynamic_cast<TF_FiltroGlobal2&>(form);
        const std::vector<std::vector<std::string>> criterios = {{"E", "DESCRICAO", "CONTENDO", "DE"},
                                                                 {"E", "ID_PACOTE_GRF", "MAIOR", "2"}};
        for (const auto& criterio : criterios) {
            filtro.DBNavigator1->Button(TNavigateBtn::nbInsert)->click();
            Pump();
            // Fields are set in the order of the criterion's strings; a shorter criterion leaves
            // the later columns unset.
            const char* const colunas[] = {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1"};
            for (std::size_t i = 0; i < criterio.size(); ++i)
                filtro.Q_Criterio->FieldByName(colunas[i]).SetAsString(criterio[i]);
        }
        filtro.B_OK->Click();
    });
    Clica(Lista().B_Filtro);
    EXPECT_EQ(watch_->Shown(), std::vector<std::string>{"F_FiltroGlobal2"});
    EXPECT_TRUE(Mensagens().empty());
    // The first condition has no connector. The second one's "E" becomes AND, and both sit between
    // the WHERE marker and the ORDER BY marker.
    EXPECT_EQ(M().SQL().Lines(), (std::vector<std::string>{"SELECT P.ID_PACOTE_GRF", "      ,P.DESCRICAO",
                                                           "  FROM KORVA_PCP.PACOTE_GRF P", "/* Clausula WHERE */",
                                                           "WHERE ", "  \"ID_PACOTE_GRF\" > 2",
                                                           "AND  \"DESCRICAO\" LIKE '%DE%'", "/* Clausula ORDER BY */",
                                                           " ORDER BY P.ID_PACOTE_GRF ASC"}));
    std::string linhas;
    // Walks the list's own query, leaving its cursor at the end. Trace: key above 2 and
    // description containing "DE" leave out 3 (NOVOS GRÁFICOS) and keep 4 and 5.
    for (M().First(); !M().Eof(); M().Next())
        linhas += M().FieldByName("ID_PACOTE_GRF").AsString() + "|" + M().FieldByName("DESCRICAO").AsString() + "\n";
    EXPECT_EQ(linhas, "4|ETIQUETAS DE CAIXA (GRANDES)\n5|ARQUIVOS DE OUTROS SISTEMAS\n");
    EXPECT_EQ(Lista().cxGridPrincipalDBTV->TableView()->model()->rowCount(), 2);
    EXPECT_TRUE(erros_.empty()) << erros_.front();
}

// Without the package sequence no key is drawn: the new row goes again, so the list keeps only
// its stored packages and the editor is not shown; from the editor's B_Novo, the package before
// is saved and stays current.
TEST_F(PackageListTest, WithoutThePackageSequenceNoKeylessRowStaysInTheList)
{
    // Package 2 is current, so the editor opened later through B_Altera edits it.
    AbreLista(2);
    TQuery apaga("Data_Base");
    apaga.SQL().Add("DROP SEQUENCE KORVA_PCP.SQ_PACOTE_GRF");
    apaga.ExecSQL();
    // B_Novo with no sequence must fail through OnException, which the fixture records in erros_.
    Clica(Lista().B_Novo);
    const std::string semSequencia = "Sequence KORVA_PCP.SQ_PACOTE_GRF não existe!";
    ASSERT_EQ(erros_, std::vector<std::string>{semSequencia});
    EXPECT_TRUE(watch_->Shown().empty());
    // The list must be back in browse, with no keyless insert row left, before the editor part
    // runs.
    ASSERT_EQ(M().State(), dsBrowse);
    ASSERT_EQ(Lista().cxGridPrincipalDBTV->TableView()->model()->rowCount(), 5);

    std::string depois;
    NoEditor([&](TF_PacoteArquivosGRFDetalhes& e) {
        e.edtDescricao->SetFocus();
        // SelectAll makes the typed text replace the old description.
        e.edtDescricao->SelectAll();
        TypeText(e.edtDescricao, "selos novos");
        Pump();
        Clica(e.B_Novo);
        // The editor's B_Novo saves the edited package first; the failed key draw then leaves it
        // current and in browse.
        depois = std::to_string(M().State()) + "|" + e.txtCodigo->Caption() + "|" + e.edtDescricao->Text();
        Press(e.edtDescricao, Qt::Key_Escape);
    });
    Clica(Lista().B_Altera);
    // The second error comes from the editor's B_Novo.
    EXPECT_EQ(erros_, (std::vector<std::string>{semSequencia, semSequencia}));
    EXPECT_EQ(depois, std::to_string(dsBrowse) + "|2|SELOS NOVOS");
    // After that save, Escape finds nothing changed and asks no question.
    EXPECT_TRUE(Mensagens().empty()) << "nothing left to save";
    EXPECT_EQ(Pacotes(), "1|LOGOTIPOS DAS EMPRESAS\n2|SELOS NOVOS\n3|NOVOS GRÁFICOS (VAZIO)\n"
                         "4|ETIQUETAS DE CAIXA (GRANDES)\n5|ARQUIVOS DE OUTROS SISTEMAS\n");
    EXPECT_EQ(M().RecordCount(), 5);
}

}  // namespace
