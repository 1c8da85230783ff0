/*
 * Supports the package window tests. SetUp routes every exception that reaches the application's
 * OnException into erros_ and creates the modal watch; TearDown frees the list, then the watch,
 * and unhooks the handler before the base teardown. AbreLista shows a new list on one package.
 * NoEditor and NoVisualizador queue steps for the next modal show of those forms. Linhas, Direitos
 * and NoBanco read or change the demo database, NoBanco through its own SQLite connection, and
 * Clica clicks and then pumps events.
 */
#include "PackageWindowsFixture.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TApplication.h"

#include <QTest>
#include <QWidget>

#include <sqlite3.h>

#include <fstream>
#include <stdexcept>

void PackageWindowsTest::SetUp()
{
    ViewerTest::SetUp();
    Application().OnException = [this](TComponent*, const Exception& error) { erros_.push_back(error.Message()); };
    watch_ = std::make_unique<ModalWatch>();
}

void PackageWindowsTest::TearDown()
{
    // The list and its editor are destroyed while the watch and the exception handler still exist.
    lista_.reset();
    watch_.reset();
    Application().OnException = nullptr;
    ViewerTest::TearDown();
}

TF_PacoteArquivosGRF& PackageWindowsTest::AbreLista(int pacote)
{
    lista_ = MakeForm<TF_PacoteArquivosGRF>();
    EXPECT_TRUE(ShowActive(*lista_));
    // Streaming the key names the package when it cannot be found.
    EXPECT_TRUE(lista_->MainTable->Locate("ID_PACOTE_GRF", Variant(pacote))) << pacote;
    return *lista_;
}

void PackageWindowsTest::NoEditor(std::function<void(TF_PacoteArquivosGRFDetalhes&)> step)
{
    // The step is copied into the callback. The reference dynamic_cast throws std::bad_cast if the
    // form shown under that name is not an editor.
    watch_->On("F_PacoteArquivosGRFDetalhes",
               [step](TForm& form) { step(dynamic_cast<TF_PacoteArquivosGRFDetalhes&>(form)); });
}

void PackageWindowsTest::NoVisualizador(std::function<void(TF_PacoteArquivosGRFVisualizador&)> step)
{
    watch_->On("F_PacoteArquivosGRFVisualizador",
               [step](TForm& form) { step(dynamic_cast<TF_PacoteArquivosGRFVisualizador&>(form)); });
}

void PackageWindowsTest::Escolhe(const std::vector<std::string>& arquivos)
{
    OpenFileAnswer answer;
    // An empty list makes the dialog answer as cancelled.
    answer.accepted = !arquivos.empty();
    answer.files = arquivos;
    responder.AnswerOpenFile(answer);
}

std::string PackageWindowsTest::Linhas(const std::string& sql)
{
    TQuery q("Data_Base");
    q.SQL().Add(sql);
    q.Open();
    std::string linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        // The ternary leaves out the separator before the first column, so a row (1, LOGO) gives
        // "1|LOGO\n"; a query with no rows gives "".
        for (int c = 0; c < q.FieldCount(); ++c) linhas += (c ? "|" : "") + q.Fields(c).AsString();
        linhas += "\n";
    }
    return linhas;
}

std::string PackageWindowsTest::Arquivo(const std::string& nome, const std::string& bytes)
{
    const std::string caminho = Pasta() + "/" + nome;
    // The temporary stream is flushed and closed at the end of this statement, and binary mode
    // writes the bytes unchanged.
    std::ofstream(caminho, std::ios::binary) << bytes;
    return caminho;
}

void PackageWindowsTest::Direitos(int noInsert, int noUpdate, int noDelete)
{
    TQuery q("Data_Base");
    q.SQL().Add("UPDATE KORVA.PERMISSAO_USUARIO SET NO_INSERT = " + std::to_string(noInsert) + ", NO_UPDATE = " +
                std::to_string(noUpdate) + ", NO_DELETE = " + std::to_string(noDelete) + " WHERE USUARIO = USER");
    q.ExecSQL();
}

void PackageWindowsTest::NoBanco(const std::string& sql)
{
    sqlite3* db = nullptr;
    // Each call opens and closes its own connection.
    if (sqlite3_open(Banco().c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + Banco());
    char* erro = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro);
    // The message is copied before sqlite3_free, which does nothing on null, and the connection is
    // closed before any throw.
    const std::string mensagem = erro ? erro : "";
    sqlite3_free(erro);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error(mensagem + " in " + sql);
}

void Clica(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
    Pump();
}
