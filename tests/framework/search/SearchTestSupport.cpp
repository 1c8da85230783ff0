/*
 * Implements the shared fixture and the input helpers of the search dialog tests. The suite setup
 * builds one demo database file in a fresh temporary folder and adds company 6. Each test then
 * gets its own TDatabase named "Data_Base" on that file, and exceptions reaching the application
 * are routed into errors_. WhileShown schedules the test script on a zero-time timer before
 * calling the blocking modal open. The key, mouse and click helpers end with Settle, so the views
 * have caught up before a test checks them.
 */
#include "SearchTestSupport.h"

#include "database/KorvaDatabase.h"
#include "framework/TF_PesquisaBase.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TQuery.h"
#include "platform/data/TField.h"
#include "platform/data/sqlite/BridgeExecutor.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TPopupMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

std::string SearchDialogTest::folder_;
std::string SearchDialogTest::file_;

void SearchDialogTest::SetUpTestSuite()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korva-search-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX in place, so afterwards the buffer holds the created
    // folder's name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    file_ = folder_ + "/korva.db";
    KorvaDatabase::CreateDemo(file_);
    sqlite3* db = nullptr;
    if (sqlite3_open(file_.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + file_);
    // Company 6 is written straight through sqlite, and the doubled apostrophe is the SQL escape
    // for the one in D'Ávila.
    oracle_bridge::BridgeExecutor::Run(db,
                                       "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CIDADE, UF) "
                                       "VALUES (6, 'Charcutaria D''Ávila Ltda.', 'Lages', 'SC')");
    sqlite3_close(db);
}

void SearchDialogTest::TearDownTestSuite()
{
    std::error_code ignored;
    // The error-code overload keeps a failed removal from throwing out of the suite teardown.
    std::filesystem::remove_all(folder_, ignored);
}

void SearchDialogTest::SetUp()
{
    const DatabaseCredentials login = DatabaseCredentials::Shipped();
    database_ = std::make_unique<TDatabase>("Data_Base");
    database_->Params().Add("SERVER NAME=" + file_);
    database_->Params().Add("USER NAME=" + login.user);
    database_->Params().Add("PASSWORD=" + login.password);
    // The handler captures this fixture, and TearDown removes it before the fixture goes.
    Application().OnException = [this](TComponent*, const Exception& error) { errors_.push_back(error.Message()); };
}

void SearchDialogTest::TearDown()
{
    // The handler is unhooked first because it points at this fixture, then the database is freed.
    // LookupDialogTest frees its dialog before calling this.
    Application().OnException = nullptr;
    database_.reset();
}

Variant WhileShown(TForm& dialog, const std::function<Variant()>& open, const std::function<void()>& script,
                   bool* shown)
{
    if (shown) *shown = false;
    // Owned here, so that an `open` that raises before showing leaves no script pending.
    QTimer timer;
    timer.setSingleShot(true);
    // The single-shot timer fires only once open() enters the modal loop and handles events, so
    // the script runs inside that loop. If the dialog is not modal at that moment, the script is
    // skipped for good and shown stays false.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!dialog.Modal()) return;
        if (shown) *shown = true;
        dialog.activateWindow();
        if (!QTest::qWaitForWindowActive(&dialog)) ADD_FAILURE() << "the dialog did not become active";
        // The offscreen platform does not activate a window shown again after a hide.
        if (QApplication::activeWindow() != &dialog) QApplication::setActiveWindow(&dialog);
        Settle();
        script();
        if (dialog.Modal() && dialog.ModalResult() == mrNone) {
            ADD_FAILURE() << "the script left the dialog open";
            // Cancelling ends the modal loop, so open() returns instead of hanging the test.
            dialog.SetModalResult(mrCancel);
        }
    });
    timer.start(0);
    return open();
}

void Settle()
{
    // The views lay out and fetch the rows they show on zero-time timers, one after another.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

void PressKey(QWidget* widget, Qt::Key key)
{
    QTest::keyClick(widget, key);
    Settle();
}

void TypeInto(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        const QChar upper = c.toUpper();
        // Letters and digits map to the key code of their ASCII upper case, a blank to Key_Space,
        // and anything else to Key_unknown. The event text always carries the character itself:
        // 'c' gives Key_C with text "c", and 'ã' gives Key_unknown with text "ã".
        const Qt::Key key = upper.unicode() < 0x80 && upper.isLetterOrNumber() ? static_cast<Qt::Key>(upper.unicode())
                            : c == ' '                                         ? Qt::Key_Space
                                                                               : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
    Settle();
}

QWidget* Focused()
{
    return QApplication::focusWidget();
}

std::vector<std::string> ColumnTexts(TDataSet& dataSet, const std::string& fieldName)
{
    // Fetches in batches of 100 until all rows are in or a batch brings none.
    while (!dataSet.AllFetched() && dataSet.FetchMore(100) > 0) {
    }
    const int field = dataSet.FieldByName(fieldName).Index();
    std::vector<std::string> texts;
    // Cells are read by row index, so the data set's current record does not move.
    for (int row = 0; row < dataSet.FetchedCount(); ++row) texts.push_back(dataSet.CellValue(row, field).AsString());
    return texts;
}

std::string SaveImage(QWidget& window, const std::string& name)
{
    const char* binary = std::getenv("KORVA_BINARY_DIR");
    // Without KORVA_BINARY_DIR the pictures go under the working directory.
    const std::filesystem::path folder = std::filesystem::path(binary ? binary : ".") / "screenshots";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / (name + ".png")).string();
    window.grab().save(QString::fromStdString(path));
    return path;
}

void ClickTitle(TDBGrid& grid, const std::string& fieldName)
{
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        if (grid.Columns(i)->FieldName() != fieldName) continue;
        QHeaderView* header = grid.horizontalHeader();
        // The click lands 5 pixels into the column's header section, halfway down, away from the
        // border with the previous section.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(i) + 5, header->height() / 2));
        Settle();
        return;
    }
    ADD_FAILURE() << "no grid column shows " << fieldName;
}

void DoubleClickRow(TDBGrid& grid, int row)
{
    // row is a 0-based model row, and the double click lands at the centre of its first cell.
    const QRect cell = grid.visualRect(grid.model()->index(row, 0));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    Settle();
}

std::vector<std::string> VisibleColumns(TDBGrid& grid)
{
    std::vector<std::string> names;
    for (int i = 0; i < grid.ColumnCount(); ++i)
        if (grid.Columns(i)->Visible() && !grid.isColumnHidden(i)) names.push_back(grid.Columns(i)->FieldName());
    return names;
}

void SearchFor(TF_PesquisaBase& dialog, const QString& word)
{
    dialog.Word_Search->SetText({});
    TypeInto(dialog.Word_Search, word);
    dialog.Word_Search->SetFocus();
    PressKey(dialog.Word_Search, Qt::Key_Return);
}

std::vector<std::string> Codes(TF_PesquisaBase& dialog)
{
    return ColumnTexts(*dialog.Query, "Código");
}

void ExpectMenuOnRightClick(QWidget* widget, TPopupMenu* menu)
{
    // A context-menu event at (4, 4) is sent straight to the widget in place of a mouse press.
    // Hiding the menu afterwards lets the next check start with no menu open.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(widget, &event);
    Settle();
    EXPECT_TRUE(menu->isVisible()) << menu->Name() << " on " << widget->objectName().toStdString();
    menu->hide();
}
