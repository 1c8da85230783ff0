// The package editor: loading GRF files (the package saved first, the dialog, each file's key,
// name and text, the failures that end the loop), deleting a file, viewing one, the read-only
// view and a new package from the editor.

#include "PackageWindowsFixture.h"

#include "framework/U_Datamodule_Library.h"
#include "grf/PacoteArquivosGRFSql.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TDBEdit.h"
#include "platform/ui/TDBText.h"
#include "platform/ui/TImage.h"
#include "platform/ui/ShortCut.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMenuItem.h"
#include "platform/ui/TOpenDialog.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridDBColumn.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxGridDBTableView.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace {

using namespace std::string_literals;

// The six file actions, buttons and menu items, in the order EnabledStates reports them, so an
// expected string reads "B_AdicionaGRF=1 Adiciona1=1 ..." in this order.
const std::vector<std::string> kAcoesArquivo = {"B_AdicionaGRF", "Adiciona1", "B_ExcluiGRF",
                                                "Exclui1",       "B_VisualizaGRF", "Modifica1"};

// Helpers over the package windows fixture: reading the ARQUIVOS_GRF rows back, opening the editor
// on a stored package, counting the file list's openings, and double-clicking or retyping as a
// user does.
class PackageEditorTest : public PackageWindowsTest {
protected:
    // One "key|name" line for each of the package's files, by key; a package with no files gives
    // "", as for the new package 6.
    std::string Arquivos(int pacote)
    {
        return Linhas("SELECT ID_ARQUIVOS_GRF, NOME_ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_PACOTE_GRF = " +
                      std::to_string(pacote) + " ORDER BY 1");
    }
    std::string Texto(int id)
    {
        // A query of its own, so reading the stored text does not move the editor's datasets.
        TQuery q("Data_Base");
        q.SQL().Add("SELECT ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = " + std::to_string(id));
        q.Open();
        return q.Eof() ? "<none>" : q.Fields(0).AsString();
    }
    // Opens the editor on package `pacote` through B_Altera and runs `passo` in it; the editor
    // is then closed with B_Sair.
    void NoPacote(int pacote, std::function<void(TF_PacoteArquivosGRFDetalhes&)> passo)
    {
        // The editor step must be registered before the click that opens the editor modally, which
        // is why NoEditor comes before Clica(B_Altera).
        AbreLista(pacote);
        NoEditor([passo](TF_PacoteArquivosGRFDetalhes& e) {
            passo(e);
            // B_Sair is clicked only while the editor is still modal, so a step that has already
            // closed it is not clicked again.
            if (e.Modal()) Clica(e.B_Sair);
        });
        Clica(Lista().B_Altera);
        // The first window shown must be the editor; otherwise the step never ran and the test's
        // results mean nothing.
        ASSERT_EQ(watch_->Shown().front(), "F_PacoteArquivosGRFDetalhes");
    }
    // How many files the grid listed at each opening of the file list from now on.
    void ContaAberturas(TF_PacoteArquivosGRFDetalhes& e)
    {
        // The form's own handler runs first and the count is taken after it; the lambda holds `e`
        // by reference, so it is only good while this editor lives.
        e.Q_ArquivosGRF->AfterOpen = [this, &e](TDataSet& DataSet) {
            e.Q_ArquivosGRFAfterOpen(DataSet);
            aberturas_.push_back(DataSet.RecordCount());
        };
    }
    // Double-clicks a row of the file grid, as a user does.
    static void ClicaDuasVezes(TF_PacoteArquivosGRFDetalhes& e, int linha)
    {
        // Pumping first lets the grid lay out its rows, so visualRect gives the row's real place.
        Pump();
        QTableView* tabela = e.cxGridArquivosGRFDBTV->TableView();
        const QModelIndex celula = tabela->model()->index(linha, 0);
        // An invalid index, such as row 0 of an empty list, falls back to a point inside the
        // viewport, so the double-click still reaches the grid.
        const QPoint ponto = celula.isValid() ? tabela->visualRect(celula).center() : QPoint(30, 30);
        // A single click selects the row before the double-click, as a user's mouse does.
        QTest::mouseClick(tabela->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(tabela->viewport(), Qt::LeftButton, {}, ponto);
        Pump();
    }
    static void Redigita(TDBEdit* edit, const QString& texto)
    {
        edit->SetFocus();
        // Selecting everything first makes the typed text replace the field's content instead of
        // adding to it.
        edit->SelectAll();
        TypeText(edit, texto);
        Pump();
    }

    // One record count for each opening of the file list after ContaAberturas; empty if the list
    // is never reopened.
    std::vector<int> aberturas_;
};

TEST_F(PackageEditorTest, TheEditorHoldsItsPanelsFileButtonsGridMenuQueryAndDialog)
{
    AbreLista();
    TF_PacoteArquivosGRFDetalhes& e = Editor();
    EXPECT_EQ(e.Panel1->Height(), 87);
    EXPECT_EQ(e.Panel1->Align(), TAlign::alTop);
    EXPECT_EQ(e.Panel2->Align(), TAlign::alClient);
    EXPECT_EQ(e.Panel3->Width(), 30);
    EXPECT_EQ(e.Panel3->Align(), TAlign::alRight);
    for (TLabel* rotulo : {e.lblCodigo, e.lblDescricao}) EXPECT_EQ(rotulo->Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(e.lblCodigo->Caption() + "|" + e.lblDescricao->Caption(), "Código|Descrição");
    EXPECT_EQ(e.txtCodigo->DataSource(), Lista().DS_MainTable.get());
    EXPECT_EQ(e.txtCodigo->DataField(), "ID_PACOTE_GRF");
    EXPECT_EQ(e.edtDescricao->DataSource(), Lista().DS_MainTable.get());
    EXPECT_EQ(e.edtDescricao->DataField(), "DESCRICAO");
    EXPECT_EQ(e.edtDescricao->CharCase(), TEditCharCase::ecUpperCase);
    EXPECT_EQ(e.edtDescricao->Width(), 540);

    const struct {
        TSpeedButton* botao;
        const char* dica;
    } botoes[] = {{e.B_AdicionaGRF, "Incluir Imagem GRF"}, {e.B_ExcluiGRF, "Exclui Imagem GRF"},
                  {e.B_VisualizaGRF, "Visualiza Arquivo GRF"}};
    // Starting at -1 lets the first button pass at any Top of 0 or more; each later button must
    // sit lower, so the array is in top-to-bottom order.
    int acima = -1;
    for (const auto& b : botoes) {
        EXPECT_EQ(b.botao->Parent(), e.Panel3) << b.dica;
        EXPECT_EQ(b.botao->Width(), 28) << b.dica;
        EXPECT_EQ(b.botao->Height(), 28) << b.dica;
        EXPECT_TRUE(b.botao->Flat()) << b.dica;
        EXPECT_EQ(b.botao->Hint(), b.dica);
        EXPECT_TRUE(b.botao->ShowHint()) << b.dica;
        EXPECT_FALSE(b.botao->Glyph().isNull()) << b.dica;
        EXPECT_GT(b.botao->Top(), acima) << b.dica << " below the one before";
        acima = b.botao->Top();
    }

    const struct {
        TMenuItem* item;
        const char* titulo;
        TShortCut atalho;
    } itens[] = {{e.Adiciona1, "&Adiciona", ShortCut(VK_INSERT, 0)},
                 {e.Modifica1, "&Visualizar", ShortCut(VK_RETURN, 0)},
                 {e.Exclui1, "&Exclui", ShortCut(VK_DELETE, ssCtrl)}};
    for (const auto& i : itens) {
        EXPECT_EQ(i.item->Caption(), i.titulo);
        EXPECT_EQ(i.item->ShortCut(), i.atalho) << i.titulo;
    }

    TcxGridDBTableView* v = e.cxGridArquivosGRFDBTV;
    EXPECT_EQ(e.cxGridArquivosGRF->PopupMenu(), e.PopupMenu2);
    EXPECT_EQ(v->DataSource(), e.DS_ArquivosGRF.get());
    // One letter for each allowed change, so a failure shows which of editing, inserting or
    // deleting is on; the grid allows none.
    EXPECT_EQ(std::string(v->Editing() ? "E" : "") + (v->Inserting() ? "I" : "") + (v->Deleting() ? "D" : ""), "");
    EXPECT_TRUE(v->ColumnAutoWidth());
    EXPECT_FALSE(v->GroupByBox());
    const struct {
        TcxGridDBColumn* coluna;
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{e.cxGridArquivosGRFDBTVID_ARQUIVOS_GRF, "ID_ARQUIVOS_GRF", "Código", 155},
                   {e.cxGridArquivosGRFDBTVNOME_ARQUIVO, "NOME_ARQUIVO", "Nome Arquivo", 506}};
    for (const auto& c : colunas) {
        EXPECT_EQ(c.coluna->FieldName(), c.campo);
        EXPECT_EQ(c.coluna->Caption(), c.titulo);
        EXPECT_EQ(c.coluna->Width(), c.largura);
        EXPECT_EQ(c.coluna->HeaderAlignmentHorz(), TAlignment::taCenter);
    }

    EXPECT_EQ(e.Q_ArquivosGRF->SQL().Lines(), PacoteArquivosGRFSql::ArquivosGRF());
    EXPECT_TRUE(e.Q_ArquivosGRF->CachedUpdates());
    EXPECT_EQ(e.Q_ArquivosGRF->ParamByName("ID_PACOTE_GRF").DataType(), ftFloat);
    EXPECT_EQ(e.OpenDialog1->Options(), ofHideReadOnly | ofAllowMultiSelect | ofEnableSizing);
}

// A package that is still being inserted is stored when a file is added, before the dialog opens;
// cancelling the dialog stores no file.
TEST_F(PackageEditorTest, AddingToANewPackageSavesItFirstEvenWhenTheDialogIsCancelled)
{
    AbreLista();
    std::string guardado;
    TDataSetState estado = dsInactive;
    NoEditor([&](TF_PacoteArquivosGRFDetalhes& e) {
        TypeText(e.edtDescricao, "novo pacote");
        Pump();
        // An empty selection stands for a cancelled dialog.
        Escolhe({});
        Clica(e.B_AdicionaGRF);
        // Read inside the step, after the dialog has returned, so it shows what the add click
        // stored; key 6 comes after the five stored packages.
        guardado = Linhas("SELECT ID_PACOTE_GRF, DESCRICAO FROM KORVA_PCP.PACOTE_GRF WHERE ID_PACOTE_GRF = 6");
        estado = M().State();
        Clica(e.B_Sair);
    });
    Clica(Lista().B_Novo);
    EXPECT_EQ(guardado, "6|NOVO PACOTE\n") << "stored before the dialog";
    EXPECT_EQ(estado, dsEdit);
    ASSERT_EQ(responder.OpenFileRequests().size(), 1u);
    const OpenFileRequest& pedido = responder.OpenFileRequests().front();
    EXPECT_EQ(pedido.filter, "PRN|*.prn|TXT|*.txt|GRF|*.grf|*.*|*.*");
    EXPECT_EQ(pedido.filterIndex, 3);
    EXPECT_EQ(pedido.defaultExt, "*.grf");
    EXPECT_TRUE(pedido.multiSelect);
    EXPECT_TRUE(Mensagens().empty()) << "nothing changed after the save: no question";
    EXPECT_EQ(Linhas("SELECT DESCRICAO FROM KORVA_PCP.PACOTE_GRF WHERE ID_PACOTE_GRF = 6"), "NOVO PACOTE\n");
    EXPECT_EQ(Arquivos(6), "");
    // The streamed message is built only when the check fails, so front() is read only from a
    // non-empty list.
    EXPECT_TRUE(erros_.empty()) << erros_.front();
}

TEST_F(PackageEditorTest, SelectedFilesAreStoredInTheDialogsOrderWithTheirKeysNamesAndCleanTexts)
{
    // A folder with a dot in its name, so the name of the extensionless "C" inside it is not cut
    // at that dot.
    std::filesystem::create_directory(Pasta() + "/pasta.x");
    // B.grf: a byte-order mark, blank lines and LF ends. a.b.GRF: UTF-16 LE with its mark, a
    // leading blank and CR LF. C: a UTF-8 mark inside the text and a blank trailing line.
    const std::vector<std::string> escolhidos = {
        Arquivo("B.grf", "\xEF\xBB\xBF\n\n~DGR:B.GRF,00002,001,\nFF00\n\n"),
        Arquivo("a.b.GRF", "\xFF\xFE \0~\0D\0G\0R\0:\0A\0B\0\r\0\n\0"s),
        Arquivo("pasta.x/C", "~DGR:C\xEF\xBB\xBF.GRF,00001,001,FF\r\n \r\n"),
    };
    std::string estados;
    NoPacote(3, [&](TF_PacoteArquivosGRFDetalhes& e) {
        ContaAberturas(e);
        Escolhe(escolhidos);
        Clica(e.B_AdicionaGRF);
        estados = EnabledStates(e, kAcoesArquivo);
    });
    // Keys 10 to 12 in the dialog's order; only the last extension is removed, so "a.b.GRF" is
    // named "a.b".
    EXPECT_EQ(Arquivos(3), "10|B\n11|a.b\n12|C\n");
    // The mark and the blank lines at both ends are gone and the inner LF became CR LF.
    EXPECT_EQ(Texto(10), "~DGR:B.GRF,00002,001,\r\nFF00");
    EXPECT_EQ(Texto(11), "~DGR:AB");
    // The mark inside the line is removed, along with the trailing " \r\n".
    EXPECT_EQ(Texto(12), "~DGR:C.GRF,00001,001,FF");
    // One reopening for each stored file, with 1, 2 and 3 rows, rather than one at the end of the
    // loop.
    EXPECT_EQ(aberturas_, (std::vector<int>{1, 2, 3})) << "the grid shows each file as it is stored";
    EXPECT_EQ(estados, "B_AdicionaGRF=1 Adiciona1=1 B_ExcluiGRF=1 Exclui1=1 B_VisualizaGRF=1 Modifica1=1");
    EXPECT_TRUE(Mensagens().empty());
    EXPECT_TRUE(erros_.empty()) << erros_.front();
}

// One bad-file case: its name for the test, the function that makes its path, and the text its
// error must hold.
struct ArquivoRuim {
    const char* nome;
    std::string (*prepara)(PackageEditorTest&);  // the bad file's path
    const char* motivo;
};

// Makes Google Test print a case by its name instead of by its bytes.
void PrintTo(const ArquivoRuim& c, std::ostream* os)
{
    *os << c.nome;
}

// The case functions receive the fixture as PackageEditorTest and reach these public members
// through a cast.
class BadFileTest : public PackageEditorTest, public ::testing::WithParamInterface<ArquivoRuim> {
public:
    std::string Caminho(const std::string& nome) { return Pasta() + "/" + nome; }
    std::string Grava(const std::string& nome, const std::string& bytes) { return Arquivo(nome, bytes); }
    void Recusa() { NoBanco(kRecusa); }

    // Aborts the insert of a file named RECUSADO with an ORA-20002 message; the schema-qualified
    // table name is quoted as one name.
    static constexpr const char* kRecusa =
        "CREATE TRIGGER RECUSA_ARQUIVO BEFORE INSERT ON \"KORVA_PCP.ARQUIVOS_GRF\" WHEN NEW.NOME_ARQUIVO = 'RECUSADO' "
        "BEGIN SELECT RAISE(ABORT, 'ORA-20002: arquivo recusado'); END";
};

// A file that cannot be read or stored ends the loop there: the file before it stays stored
// and listed, the one after it is not stored, the error is shown, and the editor goes on
// working (the key drawn for the failed file is used up).
TEST_P(BadFileTest, EndsTheLoopAtThatFileAndLeavesTheEditorUsable)
{
    const ArquivoRuim& c = GetParam();
    const std::string primeiro = Arquivo("PRIMEIRO.grf", "~DGR:P");
    // The bad file is prepared between the first and the third, so a database refusal is installed
    // before the loop starts.
    const std::string ruim = c.prepara(*this);
    const std::string terceiro = Arquivo("TERCEIRO.grf", "~DGR:T");
    std::string depoisDaFalha;
    NoPacote(3, [&](TF_PacoteArquivosGRFDetalhes& e) {
        Escolhe({primeiro, ruim, terceiro});
        Clica(e.B_AdicionaGRF);
        // 1 after the failed loop: only PRIMEIRO; the second add of TERCEIRO brings it to 2.
        depoisDaFalha = std::to_string(e.Q_ArquivosGRF->RecordCount());
        Escolhe({terceiro});
        Clica(e.B_AdicionaGRF);
        depoisDaFalha += "," + std::to_string(e.Q_ArquivosGRF->RecordCount());
    });
    ASSERT_EQ(erros_.size(), 1u);
    EXPECT_NE(erros_[0].find(c.motivo), std::string::npos) << erros_[0];
    EXPECT_EQ(depoisDaFalha, "1,2");
    // Key 11 went to the failed file and is not used again, so TERCEIRO gets 12.
    EXPECT_EQ(Arquivos(3), "10|PRIMEIRO\n12|TERCEIRO\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFileTest,
    ::testing::Values(
        ArquivoRuim{"Missing", [](PackageEditorTest& t) { return static_cast<BadFileTest&>(t).Caminho("NAO_EXISTE.grf"); },
                    "Cannot open file"},
        ArquivoRuim{"NameOf300Characters",
                    [](PackageEditorTest& t) { return static_cast<BadFileTest&>(t).Caminho(std::string(296, 'N') + ".grf"); },
                    "Cannot open file"},
        ArquivoRuim{"AFolder",
                    [](PackageEditorTest& t) {
                        // A folder can be named like a file but not read as one, so this case
                        // fails on reading, not opening.
                        const std::string pasta = static_cast<BadFileTest&>(t).Caminho("PASTA.grf");
                        std::filesystem::create_directory(pasta);
                        return pasta;
                    },
                    "Cannot read file"},
        ArquivoRuim{"RefusedByTheDatabase",
                    [](PackageEditorTest& t) {
                        auto& b = static_cast<BadFileTest&>(t);
                        // The trigger goes in before the file is written, so only the database
                        // refuses it.
                        b.Recusa();
                        return b.Grava("RECUSADO.grf", "~DGR:R");
                    },
                    "arquivo recusado"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(PackageEditorTest, AFileThatIsNoTextIsStoredAsItsBytesReadUpToTheFirstNul)
{
    // Reading stops at the first NUL, right after "\x89PNG\r\n\x1A\n".
    const std::string png = Arquivo("IMAGEM.png", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR\xFF"s);
    const std::string latin = Arquivo("LATIN.bin", "\xC0\xE9\x81\x9D\xFF");
    NoPacote(3, [&](TF_PacoteArquivosGRFDetalhes& e) {
        Escolhe({png, latin});
        Clica(e.B_AdicionaGRF);
    });
    EXPECT_EQ(Arquivos(3), "10|IMAGEM\n11|LATIN\n");
    // Read as Windows-1252, 0x89 is U+2030 (E2 80 B0 in UTF-8), and the trailing "\r\n\x1A\n", all
    // codes of 32 or below, is trimmed.
    EXPECT_EQ(Texto(10), "\xE2\x80\xB0PNG");
    // C0, E9 and FF become À, é and ÿ; 81 and 9D, which Windows-1252 leaves unassigned, become
    // U+0081 and U+009D.
    EXPECT_EQ(Texto(11), "Àé\xC2\x81\xC2\x9Dÿ");
    EXPECT_TRUE(erros_.empty()) << erros_.front();
}

TEST_F(PackageEditorTest, AFileOf50MegabytesIsStoredWhole)
{
    // 50 MB of rows of hexadecimal dots, each row ending in LF alone.
    const std::string caminho = Pasta() + "/GRANDE.grf";
    // A 30-byte header line.
    const std::string cabecalho = "~DGR:GRANDE.GRF,25000000,050,\n";
    // Rows of 100 bytes, so a block of 10000 rows is 1,000,000 bytes.
    const std::string linha = std::string(99, 'F') + "\n";
    std::string bloco;
    for (int i = 0; i < 10000; ++i) bloco += linha;
    std::ofstream saida(caminho, std::ios::binary);
    saida << cabecalho;
    // (52,428,800 - 30) / 1,000,000 = 52 blocks, a file of 52,000,030 bytes.
    const std::size_t blocos = ((50u << 20) - cabecalho.size()) / bloco.size();
    for (std::size_t i = 0; i < blocos; ++i) saida.write(bloco.data(), static_cast<std::streamsize>(bloco.size()));
    saida.close();
    NoPacote(3, [&](TF_PacoteArquivosGRFDetalhes& e) {
        Escolhe({caminho});
        Clica(e.B_AdicionaGRF);
    });
    // The header plus 520,000 rows, so 520,001 lines.
    const std::size_t linhas = 1 + blocos * 10000;
    // Each LF gains a CR (+520,001), then the trailing CR LF is trimmed (-2): 52,520,029 bytes.
    const std::size_t esperado = std::filesystem::file_size(caminho) + linhas - 2;  // CR LF, less the last
    // Keeps the stored text above 50 MiB, so the test really stores more than 50 MiB.
    EXPECT_GT(esperado, 50u << 20);
    EXPECT_EQ(Linhas("SELECT LENGTH(ARQUIVO) FROM KORVA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = 10"),
              std::to_string(esperado) + "\n");
    EXPECT_TRUE(erros_.empty()) << erros_.front();
}

TEST_F(PackageEditorTest, ARefusedDescriptionKeepsWhatWasTypedAndNoDialogIsShown)
{
    // Refuses any package whose description holds RECUSADA.
    NoBanco("CREATE TRIGGER RECUSA_PACOTE BEFORE INSERT ON \"KORVA_PCP.PACOTE_GRF\" WHEN NEW.DESCRICAO LIKE '%RECUSADA%' "
            "BEGIN SELECT RAISE(ABORT, 'ORA-20001: descrição recusada'); END");
    AbreLista();
    std::string depois;
    NoEditor([&](TF_PacoteArquivosGRFDetalhes& e) {
        // Typed in lower case; the field's upper-case mode turns it into RECUSADA.
        TypeText(e.edtDescricao, "recusada");
        Pump();
        Escolhe({Arquivo("A.grf", "~DGR:A")});
        Clica(e.B_AdicionaGRF);
        // Taken after the refused save: the record stays in edit and both the field and the edit
        // still hold what was typed.
        depois = std::string(M().State() == dsEdit ? "edit" : "other") + "|" + M().FieldByName("DESCRICAO").AsString() +
                 "|" + e.edtDescricao->Text();
        // No to the question Escape raises, so leaving stores nothing.
        responder.Answer(mrNo);
        Press(e.edtDescricao, Qt::Key_Escape);
    });
    Clica(Lista().B_Novo);
    ASSERT_EQ(erros_.size(), 1u);
    EXPECT_NE(erros_[0].find("descrição recusada"), std::string::npos) << erros_[0];
    EXPECT_EQ(depois, "edit|RECUSADA|RECUSADA");
    EXPECT_TRUE(responder.OpenFileRequests().empty()) << "the dialog is not shown";
    // Still 5 packages and 9 files: neither the package nor A.grf was stored.
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM KORVA_PCP.PACOTE_GRF"), "5\n");
    EXPECT_EQ(Linhas("SELECT COUNT(*) FROM KORVA_PCP.ARQUIVOS_GRF"), "9\n");
}

TEST_F(PackageEditorTest, AFileIsDeletedOnlyAfterYesAndAFailedDeleteKeepsTheList)
{
    std::string depois;
    NoPacote(2, [&](TF_PacoteArquivosGRFDetalhes& e) {
        ContaAberturas(e);
        e.Q_ArquivosGRF->Locate("ID_ARQUIVOS_GRF", Variant(4));
        // The first click is answered No and keeps file 4.
        responder.Answer(mrNo);
        Clica(e.B_ExcluiGRF);
        responder.Answer(mrYes);
        Clica(e.B_ExcluiGRF);
        // After the Yes the package stays in edit and package 2 lists 3 files.
        depois = std::string(M().State() == dsEdit ? "edit" : "other") + "|" + std::to_string(e.Q_ArquivosGRF->RecordCount());
        NoBanco("CREATE TRIGGER RECUSA_EXCLUSAO BEFORE DELETE ON \"KORVA_PCP.ARQUIVOS_GRF\" WHEN OLD.ID_ARQUIVOS_GRF = 5 "
                "BEGIN SELECT RAISE(ABORT, 'ORA-20003: exclusão recusada'); END");
        // The refused delete leaves file 5 current and still listed.
        e.Q_ArquivosGRF->Locate("ID_ARQUIVOS_GRF", Variant(5));
        responder.Answer(mrYes);
        Clica(e.B_ExcluiGRF);
        depois += "|" + e.Q_ArquivosGRF->FieldByName("ID_ARQUIVOS_GRF").AsString();
    });
    EXPECT_EQ(Mensagens(), std::vector<std::string>(3, "Deseja excluir registro?"));
    EXPECT_EQ(responder.Messages().front().kind, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(responder.Messages().front().buttons, mbYesNo);
    EXPECT_EQ(depois, "edit|3|5");
    // Only the delete that went through reopened the list; the No and the refused delete did not.
    EXPECT_EQ(aberturas_, std::vector<int>{3}) << "reopened after the delete only";
    ASSERT_EQ(erros_.size(), 1u);
    EXPECT_NE(erros_[0].find("exclusão recusada"), std::string::npos) << erros_[0];
    EXPECT_EQ(Arquivos(2), "3|SELO_SIF\n5|ESTE_LADO_PARA_CIMA\n6|SELO_SIF_MINUSCULO\n");
}

TEST_F(PackageEditorTest, TheViewerOpensOnTheCurrentFileAndIsReleasedAfterwards)
{
    std::vector<double> vistos;
    std::vector<int> larguras;
    // Records each viewer's file key and picture width, checks that the global viewer pointer and
    // the owner are this viewer and the editor, then closes it by cancelling.
    const auto registra = [&](TF_PacoteArquivosGRFVisualizador& v) {
        vistos.push_back(v.vIdArquivoGRF);
        larguras.push_back(v.Original().Width());
        EXPECT_EQ(F_PacoteArquivosGRFVisualizador.Get(), &v);
        EXPECT_EQ(v.Owner(), Lista().Editor());
        v.SetModalResult(mrCancel);
    };
    bool liberado = false;
    NoPacote(2, [&](TF_PacoteArquivosGRFDetalhes& e) {
        NoVisualizador(registra);
        // Row 1 of package 2 is file 4, the second key.
        ClicaDuasVezes(e, 1);
        NoVisualizador(registra);
        e.Q_ArquivosGRF->First();
        // Return on the grid views the current row, here the first, file 3.
        Press(e.cxGridArquivosGRFDBTV->TableView(), Qt::Key_Return);
        NoVisualizador(registra);
        // The button views the current file, still file 3.
        Clica(e.B_VisualizaGRF);
        // After closing, the global viewer pointer is null again.
        liberado = !F_PacoteArquivosGRFVisualizador;
    });
    EXPECT_EQ(vistos, (std::vector<double>{4, 3, 3}));
    EXPECT_EQ(larguras, (std::vector<int>{560, 560, 560}));
    EXPECT_TRUE(liberado);
    EXPECT_TRUE(erros_.empty()) << erros_.front();
    EXPECT_TRUE(Mensagens().empty());
}

TEST_F(PackageEditorTest, AnEmptyFileListStillViewsWithIdZeroAndAFailingViewerIsReleased)
{
    std::vector<double> vistos;
    bool liberado = false;
    NoPacote(3, [&](TF_PacoteArquivosGRFDetalhes& e) {
        NoVisualizador([&](TF_PacoteArquivosGRFVisualizador& v) {
            vistos.push_back(v.vIdArquivoGRF);
            v.SetModalResult(mrCancel);
        });
        // Package 3 has no files, so the double-click falls on an empty grid and the viewer opens
        // with key 0.
        ClicaDuasVezes(e, 0);
        // From here on no statement finds the database.
        TDatabase& banco = DataModule_Library->Database1;
        // Closed and pointed at a file that does not exist, so the viewer's read fails, yet the
        // viewer still opens and is released.
        banco.Close();
        banco.Params().SetValue("SERVER NAME", Pasta() + "/nenhum.db");
        NoVisualizador([&](TF_PacoteArquivosGRFVisualizador& v) {
            vistos.push_back(v.vIdArquivoGRF);
            v.SetModalResult(mrCancel);
        });
        ClicaDuasVezes(e, 0);
        Pump();
        liberado = !F_PacoteArquivosGRFVisualizador;
    });
    EXPECT_EQ(vistos, (std::vector<double>{0, 0}));
    EXPECT_TRUE(liberado);
    ASSERT_EQ(erros_.size(), 1u) << "the failing read of the viewer";
    EXPECT_NE(erros_[0].find("nenhum.db"), std::string::npos) << erros_[0];
}

TEST_F(PackageEditorTest, WithoutTheUpdateRightTheFileActionsAreOffYetADoubleClickViews)
{
    // Rights without the update right: every file action is off, yet a double-click on row 0 still
    // views file 3.
    Direitos(0, 1, 0);
    std::string estados;
    std::vector<double> vistos;
    NoPacote(2, [&](TF_PacoteArquivosGRFDetalhes& e) {
        estados = EnabledStates(e, kAcoesArquivo);
        NoVisualizador([&](TF_PacoteArquivosGRFVisualizador& v) {
            vistos.push_back(v.vIdArquivoGRF);
            v.SetModalResult(mrCancel);
        });
        ClicaDuasVezes(e, 0);
    });
    EXPECT_EQ(estados, "B_AdicionaGRF=0 Adiciona1=0 B_ExcluiGRF=0 Exclui1=0 B_VisualizaGRF=0 Modifica1=0");
    EXPECT_EQ(vistos, std::vector<double>{3});
    EXPECT_TRUE(Mensagens().empty());
}

TEST_F(PackageEditorTest, NewInTheEditorSavesThePackageAndShowsTheNextOnesEmptyList)
{
    std::string depois;
    NoPacote(2, [&](TF_PacoteArquivosGRFDetalhes& e) {
        Redigita(e.edtDescricao, "selos revisados");
        // B_Novo stores package 2's new description, without asking, and starts package 6 with an
        // empty file list: add on, delete off.
        Clica(e.B_Novo);
        depois = std::string(M().State() == dsInsert ? "insert" : "other") + "|" + e.txtCodigo->Caption() + "|" +
                 std::to_string(e.Q_ArquivosGRF->RecordCount()) + "|" + EnabledStates(e, {"B_ExcluiGRF", "B_AdicionaGRF"});
        responder.Answer(mrNo);
        // The only question comes from Escape on the new record; answered No, package 6 is not
        // stored.
        Press(e.edtDescricao, Qt::Key_Escape);
    });
    EXPECT_EQ(depois, "insert|6|0|B_ExcluiGRF=0 B_AdicionaGRF=1");
    // Only package 2 holds the description, upper-cased; package 6 was never stored.
    EXPECT_EQ(Linhas("SELECT DESCRICAO FROM KORVA_PCP.PACOTE_GRF WHERE ID_PACOTE_GRF IN (2, 6)"), "SELOS REVISADOS\n");
    EXPECT_EQ(Mensagens(), std::vector<std::string>{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_TRUE(erros_.empty()) << erros_.front();
}

}  // namespace
