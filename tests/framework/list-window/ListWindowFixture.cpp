#include "ListWindowFixture.h"

#include "platform/ui/TApplication.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TMenuItem.h"

#include <QDir>
#include <QTest>
#include <QWidget>

#include <cstdlib>

void ListWindowTest::SetUp()
{
    DemoDatabaseTest::SetUp();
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
    Pump();
    DemoDatabaseTest::TearDown();
}

void ListWindowTest::SetRights(const Variant& noInsert, const Variant& noUpdate, const Variant& noDelete)
{
    const auto literal = [](const Variant& v) { return v.IsNull() ? std::string("NULL") : v.AsString(); };
    Exec({"UPDATE KORVA.PERMISSAO_USUARIO SET NO_INSERT = " + literal(noInsert) + ", NO_UPDATE = " +
          literal(noUpdate) + ", NO_DELETE = " + literal(noDelete) + " WHERE USUARIO = USER"});
}

std::string ListWindowTest::Materials(const std::string& where)
{
    return Rows({"SELECT CODIGO_MATERIAL, NOME, UNIDADE FROM KORVA_MAT.MATERIAL WHERE " + where +
                 " ORDER BY CODIGO_MATERIAL"});
}

void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget, key, modifiers);
    Pump();
}

std::string EnabledStates(const TComponent& form, const std::vector<std::string>& names)
{
    std::string states;
    for (const std::string& name : names) {
        TComponent* component = form.FindComponent(name);
        bool enabled = false;
        if (auto* control = dynamic_cast<TControl*>(component))
            enabled = control->Enabled();
        else if (auto* item = dynamic_cast<TMenuItem*>(component))
            enabled = item->Enabled();
        states += (states.empty() ? "" : " ") + name + "=" + (enabled ? "1" : "0");
    }
    return states;
}

std::string SaveImage(QWidget& window, const std::string& name)
{
    const char* binary = std::getenv("KORVA_BINARY_DIR");
    const QString folder = QString::fromUtf8(binary ? binary : ".") + "/screenshots";
    QDir().mkpath(folder);
    const QString path = folder + "/" + QString::fromStdString(name) + ".png";
    window.grab().save(path);
    return path.toStdString();
}
