/*
 * Prepares each list-window test on top of the demo database fixture and undoes it in reverse
 * order. SetUp creates the key sequence, sends exceptions that escape handlers into errors_, then
 * installs the dialog scope and the modal watch. TearDown drops the watch and the scope, detaches
 * the handler and pumps pending events, all before the base's TearDown. SetRights and Materials
 * paste their text into SQL run through the base's Exec and Rows.
 */
#include "ListWindowFixture.h"

#include "platform/ui/TApplication.h"

#include <QDir>
#include <QWidget>

#include <cstdlib>

void ListWindowTest::SetUp()
{
    DemoDatabaseTest::SetUp();
    // The list's insert handler draws its keys from this sequence, so the first material inserted
    // in a test gets key 2001.
    Exec({"CREATE SEQUENCE KORVA_MAT.SQ_MATERIAL_TESTE START WITH 2001 NOCACHE"});
    Application().OnException = [this](TComponent*, const Exception& error) { errors_.push_back(error.Message()); };
    dialogs_ = std::make_unique<DialogService::Scope>(responder_);
    watch_ = std::make_unique<ModalWatch>();
}

void ListWindowTest::TearDown()
{
    watch_.reset();
    dialogs_.reset();
    Application().OnException = nullptr;
    // Pending events are pumped while the database is still up, before the base tears it down.
    Pump();
    DemoDatabaseTest::TearDown();
}

void ListWindowTest::SetRights(const Variant& noInsert, const Variant& noUpdate, const Variant& noDelete)
{
    // A Null value becomes the SQL word NULL, and any other value goes in unquoted as its AsString
    // text; SetRights(1, Null, 0) sets NO_INSERT = 1, NO_UPDATE = NULL and NO_DELETE = 0.
    const auto literal = [](const Variant& v) { return v.IsNull() ? std::string("NULL") : v.AsString(); };
    Exec({"UPDATE KORVA.PERMISSAO_USUARIO SET NO_INSERT = " + literal(noInsert) + ", NO_UPDATE = " +
          literal(noUpdate) + ", NO_DELETE = " + literal(noDelete) + " WHERE USUARIO = USER"});
}

std::string ListWindowTest::Materials(const std::string& where)
{
    // The where text is pasted in raw, and the default "1 = 1" selects every row.
    return Rows({"SELECT CODIGO_MATERIAL, NOME, UNIDADE FROM KORVA_MAT.MATERIAL WHERE " + where +
                 " ORDER BY CODIGO_MATERIAL"});
}

std::string SaveImage(QWidget& window, const std::string& name)
{
    // When KORVA_BINARY_DIR is unset, the images go to screenshots under the current directory.
    const char* binary = std::getenv("KORVA_BINARY_DIR");
    const QString folder = QString::fromUtf8(binary ? binary : ".") + "/screenshots";
    QDir().mkpath(folder);
    const QString path = folder + "/" + QString::fromStdString(name) + ".png";
    window.grab().save(path);
    return path.toStdString();
}
