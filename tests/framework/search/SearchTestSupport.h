#pragma once

#include "platform/core/Variant.h"
#include "platform/data/TDatabase.h"
#include "platform/ui/TForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <Qt>

class QWidget;
class TDataSet;
class TDBGrid;

// The companies of the demo database as the tests look them up, with a column alias holding a
// blank and accents. Company 6, added by the fixture, carries an apostrophe and no trade name.
inline const std::string kEmpresas =
    "SELECT CODIGO_EMPRESA AS \"Código\", RAZAO_SOCIAL AS \"Razão Social\", NOME_FANTASIA AS \"Fantasia\"\r\n"
    "  FROM KORVA_FIS.EMPRESA";

// A demo KORVA database, made once for the test program, and the database "Data_Base" on it for
// each test. Exceptions that escape an event handler are recorded instead of shown.
class SearchDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Texts of the exceptions that reached the application's handler, in order.
    std::vector<std::string> errors_;
    std::unique_ptr<TDatabase> database_;

    static std::string folder_;
    static std::string file_;
};

// Runs `open` (which shows `dialog` modally) and, once the dialog is up and active, `script`.
// A script that leaves the dialog open fails the test and cancels the dialog. Returns what
// `open` returned; what it raises goes to the caller. Records whether the script ran.
Variant WhileShown(TForm& dialog, const std::function<Variant()>& open, const std::function<void()>& script,
                   bool* shown = nullptr);

// Handles the pending events until the views have laid out and fetched what they show.
void Settle();
// Keys and mouse, as the user gives them: through the window layer's key routing.
void PressKey(QWidget* widget, Qt::Key key);
void TypeInto(QWidget* widget, const QString& text);
// The widget that holds the keyboard focus now.
QWidget* Focused();
// A click on the title of the grid column bound to `fieldName`; a double click on row `row`.
void ClickTitle(TDBGrid& grid, const std::string& fieldName);
void DoubleClickRow(TDBGrid& grid, int row);
// The texts of one column over every row of an open data set (its current record stays), and
// the field names of the grid's visible columns.
std::vector<std::string> ColumnTexts(TDataSet& dataSet, const std::string& fieldName);
std::vector<std::string> VisibleColumns(TDBGrid& grid);
// Saves the window as PNG under the build folder (for looking at it); returns the path.
std::string SaveImage(QWidget& window, const std::string& name);
