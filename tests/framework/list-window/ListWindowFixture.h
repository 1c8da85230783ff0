#pragma once

#include "database/DemoDatabaseFixture.h"
#include "framework/error-window/ModalWatch.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "platform/ui/UiTestSupport.h"

#include <QString>
#include <Qt>

#include <memory>
#include <string>
#include <vector>

class QWidget;
class TControl;
class TMenuItem;

// A demo database for each test with "Data_Base" logged on to it (DemoDatabaseTest), the
// sequence the test list draws its keys from, message boxes answered by a responder, modal
// windows acted on by a watch, and the exceptions that escape an event handler recorded.
class ListWindowTest : public DemoDatabaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The rights the session's user gets from the rights query (Null: a NULL value).
    void SetRights(const Variant& noInsert, const Variant& noUpdate, const Variant& noDelete);
    // The materials as "code|name|unit" lines, in code order.
    std::string Materials(const std::string& where = "1 = 1");

    std::vector<std::string> errors_;
    ScriptedResponder responder_;
    std::unique_ptr<DialogService::Scope> dialogs_;
    std::unique_ptr<ModalWatch> watch_;
};

// Saves the window as PNG under the build folder (for looking at it); returns the path.
std::string SaveImage(QWidget& window, const std::string& name);
