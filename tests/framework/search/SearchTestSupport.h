#pragma once

#include "framework/MarkerLines.h"
#include "platform/core/Variant.h"
#include "platform/data/TDatabase.h"
#include "platform/ui/TForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <Qt>

class QWidget;
class TDataSet;
class TDBGrid;
class TF_PesquisaBase;
class TPopupMenu;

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

// Types the word into the dialog's word box (replacing what it held) and presses Enter there.
void SearchFor(TF_PesquisaBase& dialog, const QString& word);
// The "Código" texts of the rows the dialog's query holds.
std::vector<std::string> Codes(TF_PesquisaBase& dialog);

// A fresh lookup dialog for each test, freed before the database goes.
template <class Dialog>
class LookupDialogTest : public SearchDialogTest {
protected:
    void SetUp() override
    {
        SearchDialogTest::SetUp();
        dialog_.reset(TForm::Create<Dialog>(nullptr));
    }
    void TearDown() override
    {
        dialog_.reset();
        SearchDialogTest::TearDown();
    }

    Dialog& D() { return *dialog_; }
    void SearchFor(const QString& word) { ::SearchFor(D(), word); }
    std::vector<std::string> Codes() { return ::Codes(D()); }

    std::unique_ptr<Dialog, ComponentDeleter> dialog_;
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
// Right-clicks the widget and checks that `menu` pops up (then closes it).
void ExpectMenuOnRightClick(QWidget* widget, TPopupMenu* menu);
// Saves the window as PNG under the build folder (for looking at it); returns the path.
std::string SaveImage(QWidget& window, const std::string& name);
