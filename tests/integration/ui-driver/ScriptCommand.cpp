/*
 * Parses a text script of one command per line into ScriptCommand records and runs each one
 * through a table that maps its verb to a handler. A handler finds its widget, usually inside the
 * current window kept in DriverContext, acts on it and returns Done, Waiting or Failed. Waiting
 * carries the reason a step cannot finish yet, such as a missing, disabled or differing widget.
 * Failed marks a script that cannot work, such as the wrong kind of widget or an unknown key. The
 * "window" verb sets the current window that later bare part names resolve in, and "close" clears
 * it. Actions that may open a modal window are queued with Later, so the handler returns before
 * the modal loop starts.
 */
#include "ScriptCommand.h"

#include "WidgetAccess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <sstream>

namespace {

// The report lines are the visible output of print, items, rows and answer, for example "ComboBox1
// items=CODIGO_EMPRESA|RAZAO_SOCIAL".
Outcome Done(std::vector<std::string> report = {})
{
    return {Outcome::Done, {}, std::move(report)};
}

// Used when the interface may still reach the wanted state, for example when a window has not
// appeared yet.
Outcome Waiting(std::string reason)
{
    return {Outcome::Waiting, std::move(reason), {}};
}

// Used for errors in the script itself, such as a widget of the wrong kind or an argument that
// cannot be used.
Outcome Failed(std::string reason)
{
    return {Outcome::Failed, std::move(reason), {}};
}

// Runs `action` from the event loop, so that a modal window it opens does not hold the driver.
void Later(QObject* object, std::function<void()> action)
{
    // A zero-delay single shot with `object` as context runs on the next event-loop pass, and Qt
    // drops it if `object` is destroyed first.
    QTimer::singleShot(0, object, std::move(action));
}

std::vector<std::string> Words(const std::string& text)
{
    // Splits on any whitespace, so "1   0" gives the two words "1" and "0".
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// A target: [WINDOW/]PART[:property]; "." is the focused widget.
struct Target {
    QWidget* widget = nullptr;
    std::string property;
    std::string missing;
};

// "F_X/DBGrid1:focus" splits into window F_X, part DBGrid1 and property "focus". The property is
// cut off first, then the window; without a slash the current window is used. A part that names
// the window itself resolves to that window.
Target Find(const std::string& text, const DriverContext& context)
{
    Target target;
    std::string name = text;
    if (const size_t colon = name.find(':'); colon != std::string::npos) {
        target.property = name.substr(colon + 1);
        name.erase(colon);
    }
    QWidget* window = context.window;
    if (const size_t slash = name.find('/'); slash != std::string::npos) {
        window = VisibleTopLevel(name.substr(0, slash));
        name.erase(0, slash + 1);
    }
    if (name == ".")
        target.widget = QApplication::focusWidget();
    else if (window && window->objectName().toStdString() == name)
        target.widget = window;
    else
        target.widget = Child(window, name);
    if (!target.widget)
        target.missing = "no " + text + (window ? " in " + window->objectName().toStdString() : " (no current window)");
    return target;
}

int KeyCode(const std::string& name)
{
    // Names are matched case-sensitively against this table before any other rule.
    static const std::map<std::string, int> keys = {
        {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter},   {"Escape", Qt::Key_Escape}, {"Esc", Qt::Key_Escape},
        {"Tab", Qt::Key_Tab},       {"Backtab", Qt::Key_Backtab}, {"Up", Qt::Key_Up},       {"Down", Qt::Key_Down},
        {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},   {"Home", Qt::Key_Home},     {"End", Qt::Key_End},
        {"Insert", Qt::Key_Insert}, {"Delete", Qt::Key_Delete}, {"Space", Qt::Key_Space},   {"PageUp", Qt::Key_PageUp},
        {"PageDown", Qt::Key_PageDown}, {"Backspace", Qt::Key_Backspace}};
    if (auto it = keys.find(name); it != keys.end())
        return it->second;
    // "F5" gives Qt::Key_F1 + 5 - 1, which is Key_F5.
    if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1])))
        return Qt::Key_F1 + std::stoi(name.substr(1)) - 1;
    // A single character is upper-cased to its key code, so "a" and "A" both give 65. A bare "F"
    // lands here as well.
    if (name.size() == 1)
        return QChar(name[0]).toUpper().unicode();
    // Zero means an unknown name; KeyPress turns it into Failed.
    return 0;
}

Outcome KeyPress(const ScriptCommand& command, DriverContext& context)
{
    Target target = Find(command.target, context);
    if (!target.widget)
        return Waiting(target.missing);
    std::string key = command.argument;
    Qt::KeyboardModifiers modifiers;
    // Prefixes are removed in the fixed order Ctrl, Shift, Alt. "Ctrl+Shift+Tab" therefore works,
    // but "Shift+Ctrl+X" leaves "Ctrl+X", which KeyCode maps to 0.
    for (const auto& [prefix, modifier] : {std::pair{"Ctrl+", Qt::ControlModifier}, std::pair{"Shift+", Qt::ShiftModifier},
                                          std::pair{"Alt+", Qt::AltModifier}}) {
        if (key.rfind(prefix, 0) == 0) {
            modifiers |= modifier;
            key.erase(0, std::string(prefix).size());
        }
    }
    const int code = KeyCode(key);
    if (code == 0)
        return Failed("unknown key " + command.argument);
    QPointer<QWidget> widget = target.widget;
    // For "." focus is left where the previous step put it, for example on the cell chosen by
    // "cell" before "key . Space".
    if (command.target != ".")
        widget->setFocus();
    // The QPointer lets the queued key click be skipped if the widget was deleted before the event
    // loop ran.
    Later(widget, [widget, code, modifiers] {
        if (widget)
            QTest::keyClick(widget, static_cast<Qt::Key>(code), modifiers);
    });
    return Done();
}

Outcome SetText(const ScriptCommand& command, DriverContext& context)
{
    Target target = Find(command.target, context);
    if (!target.widget)
        return Waiting(target.missing);
    QWidget* widget = target.widget;
    // A disabled field may become enabled once earlier input is processed, so this is Waiting and
    // not Failed.
    if (!widget->isEnabled())
        return Waiting(command.target + " is disabled");
    widget->setFocus();
    const QString text = QString::fromStdString(command.argument);
    // The text is set directly, with no key events. A spin box gets toInt() of the text, which is
    // 0 for text that is not a number.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable())
        combo->setEditText(text);
    else if (auto* spin = qobject_cast<QSpinBox*>(widget))
        spin->setValue(text.toInt());
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        memo->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(widget))
        rich->setPlainText(text);
    else
        return Failed(command.target + " takes no text");
    return Done();
}

// Unlike "set", each character goes through the widget's key handling, one click per character,
// from the event loop.
Outcome Type(const ScriptCommand& command, DriverContext& context)
{
    Target target = Find(command.target, context);
    if (!target.widget)
        return Waiting(target.missing);
    QPointer<QWidget> widget = target.widget;
    widget->setFocus();
    const QString text = QString::fromStdString(command.argument);
    Later(widget, [widget, text] {
        if (widget)
            QTest::keyClicks(widget, text);
    });
    return Done();
}

// The current window is searched first; otherwise the first match among all top-level widgets is
// returned.
QAction* ActionNamed(const QString& name, QWidget* window)
{
    if (window)
        if (auto* action = window->findChild<QAction*>(name))
            return action;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* action = top->findChild<QAction*>(name))
            return action;
    return nullptr;
}

Outcome Click(const ScriptCommand& command, DriverContext& context)
{
    Target target = Find(command.target, context);
    if (!target.widget) {
        // An action is tried only when no widget of that name exists, so a button takes precedence
        // over a same-named action.
        if (QAction* action = ActionNamed(QString::fromStdString(command.target), context.window)) {
            if (!action->isEnabled())
                return Waiting(command.target + " is disabled");
            Later(action, [action] { action->trigger(); });
            return Done();
        }
        return Waiting(target.missing);
    }
    auto* button = qobject_cast<QAbstractButton*>(target.widget);
    if (!button)
        return Failed(command.target + " is no button");
    // The reason names the state that blocks the click: hidden when enabled but not shown,
    // otherwise disabled.
    if (!button->isEnabled() || !button->isVisible())
        return Waiting(command.target + (button->isEnabled() ? " is hidden" : " is disabled"));
    Later(button, [button] { button->click(); });
    return Done();
}

Outcome Pick(const ScriptCommand& command, DriverContext& context)
{
    Target target = Find(command.target, context);
    auto* combo = qobject_cast<QComboBox*>(target.widget);
    if (!combo)
        return target.widget ? Failed(command.target + " is no combo box") : Waiting(target.missing);
    // An exact match is needed. A missing item is Waiting because the list may still be filled.
    const int index = combo->findText(QString::fromStdString(command.argument), Qt::MatchExactly);
    if (index < 0)
        return Waiting(command.target + " has no item " + command.argument);
    combo->setFocus();
    QPointer<QComboBox> alive = combo;
    Later(combo, [alive, index] {
        if (!alive)
            return;
        alive->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, so it is emitted here to look like a
        // choice made by the user.
        emit alive->activated(index);
    });
    return Done();
}

Outcome Check(const ScriptCommand& command, DriverContext& context)
{
    Target target = Find(command.target, context);
    auto* button = qobject_cast<QAbstractButton*>(target.widget);
    if (!button)
        return target.widget ? Failed(command.target + " is no check box") : Waiting(target.missing);
    if (!button->isEnabled())
        return Waiting(command.target + " is disabled");
    // Any argument other than "on" asks for unchecked.
    const bool wanted = command.argument == "on";
    // The button is clicked only when its state differs, so its clicked and toggled handlers run
    // as if a user had pressed it.
    if (button->isChecked() != wanted)
        Later(button, [button] { button->click(); });
    return Done();
}

// The grid and the index of ROW COL in its model.
struct Cell {
    QAbstractItemView* view = nullptr;
    QModelIndex index;
    std::string problem;
};

Cell FindCell(const ScriptCommand& command, DriverContext& context)
{
    Cell cell;
    Target target = Find(command.target, context);
    cell.view = qobject_cast<QAbstractItemView*>(target.widget);
    // The argument holds ROW COL; "cell cxGrid1DBTableView1Table 1 0" asks for row 1, column 0.
    const std::vector<std::string> at = Words(command.argument);
    if (!cell.view)
        cell.problem = target.widget ? command.target + " is no grid" : target.missing;
    else if (at.size() != 2)
        cell.problem = "ROW COL expected";
    else {
        QAbstractItemModel* model = cell.view->model();
        const int row = std::stoi(at[0]);
        // Lazily loaded models are made to fetch until the row exists or nothing more can be
        // fetched.
        while (row >= model->rowCount() && model->canFetchMore({}))
            model->fetchMore({});
        // A non-numeric ROW or COL makes stoi throw, and Run turns that into Failed.
        cell.index = model->index(row, std::stoi(at[1]));
        if (!cell.index.isValid())
            cell.problem = command.target + " has no cell " + command.argument;
    }
    return cell;
}

Outcome SelectCell(const ScriptCommand& command, DriverContext& context)
{
    Cell cell = FindCell(command, context);
    if (!cell.problem.empty())
        return Waiting(cell.problem);
    cell.view->setFocus();
    cell.view->scrollTo(cell.index);
    // The current index is set directly, without mouse events, so it happens before this handler
    // returns.
    cell.view->setCurrentIndex(cell.index);
    return Done();
}

Outcome DoubleClick(const ScriptCommand& command, DriverContext& context)
{
    Cell cell = FindCell(command, context);
    if (!cell.problem.empty())
        return Waiting(cell.problem);
    QPointer<QAbstractItemView> view = cell.view;
    view->setFocus();
    view->scrollTo(cell.index);
    // The point is taken after scrollTo, so the centre of the cell lies inside the viewport.
    const QPoint at = view->visualRect(cell.index).center();
    Later(view, [view, at] {
        if (!view)
            return;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        // The single click may have deleted the view, so it is checked again before the double
        // click.
        if (view)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    });
    return Done();
}

Outcome Title(const ScriptCommand& command, DriverContext& context)
{
    Target target = Find(command.target, context);
    auto* view = qobject_cast<QTableView*>(target.widget);
    if (!view)
        return target.widget ? Failed(command.target + " is no grid") : Waiting(target.missing);
    QHeaderView* header = view->horizontalHeader();
    // The argument is a header section index; the click lands in the middle of that section's
    // header.
    const int column = std::stoi(command.argument);
    if (column < 0 || column >= header->count())
        return Waiting(command.target + " has no column " + command.argument);
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QPointer<QHeaderView> alive = header;
    Later(header, [alive, at] {
        if (alive)
            QTest::mouseClick(alive->viewport(), Qt::LeftButton, {}, at);
    });
    return Done();
}

Outcome Expect(const ScriptCommand& command, DriverContext& context)
{
    Target target = Find(command.target, context);
    if (!target.widget)
        return Waiting(target.missing);
    // The comparison is an exact string match on what PropertyOf returns. A mismatch waits, so the
    // check passes once the interface catches up.
    const std::string shown = PropertyOf(target.widget, target.property);
    if (shown == command.argument)
        return Done();
    return Waiting(command.target + " shows \"" + shown + "\"");
}

Outcome Items(const ScriptCommand& command, DriverContext& context)
{
    Target target = Find(command.target, context);
    auto* combo = qobject_cast<QComboBox*>(target.widget);
    if (!combo)
        return target.widget ? Failed(command.target + " is no combo box") : Waiting(target.missing);
    std::string items;
    // Items are joined with "|" in list order; an empty combo box reports "NAME items=".
    for (int i = 0; i < combo->count(); ++i)
        items += (i == 0 ? "" : "|") + combo->itemText(i).toStdString();
    return Done({command.target + " items=" + items});
}

Outcome Print(const ScriptCommand& command, DriverContext& context)
{
    Target target = Find(command.target, context);
    if (!target.widget)
        return Waiting(target.missing);
    return Done({command.target + "=" + PropertyOf(target.widget, target.property)});
}

// With `titles` set the header texts are read and `row` is ignored; Rows passes -1 for that case.
std::string RowText(QAbstractItemView* view, int row, bool titles)
{
    QAbstractItemModel* model = view->model();
    auto* table = qobject_cast<QTableView*>(view);
    std::string text;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table && table->isColumnHidden(column))
            continue;
        const QVariant value = titles ? model->headerData(column, Qt::Horizontal, Qt::DisplayRole)
                                      : model->index(row, column).data(Qt::DisplayRole);
        // The separator is chosen from the model column number, so when column 0 is hidden the
        // text starts with "|".
        text += (column == 0 ? "" : "|") + value.toString().toStdString();
    }
    return text;
}

Outcome Rows(const ScriptCommand& command, DriverContext& context)
{
    Target target = Find(command.target, context);
    auto* view = qobject_cast<QAbstractItemView*>(target.widget);
    if (!view)
        return target.widget ? Failed(command.target + " is no grid") : Waiting(target.missing);
    // With no argument up to 20 rows are listed.
    const int wanted = command.argument.empty() ? 20 : std::stoi(command.argument);
    QAbstractItemModel* model = view->model();
    while (model->rowCount() < wanted && model->canFetchMore({}))
        model->fetchMore({});
    // The row count is the model's full count after fetching. "rows DBGrid1 5" on a one-row result
    // reports rows=1, the titles and row 0 only.
    std::vector<std::string> report = {command.target + " rows=" + std::to_string(model->rowCount()),
                                       command.target + " titles=" + RowText(view, -1, true)};
    for (int row = 0; row < model->rowCount() && row < wanted; ++row)
        report.push_back(command.target + " row " + std::to_string(row) + "=" + RowText(view, row, false));
    return Done(std::move(report));
}

QString WithoutAccelerator(QString text)
{
    // "&Yes" becomes "Yes", so the script can name a button by its visible label.
    return text.remove('&');
}

Outcome Answer(const ScriptCommand& command, DriverContext&)
{
    QMessageBox* box = VisibleMessageBox();
    if (!box)
        return Waiting("no message box");
    // The target and argument are joined again, because a button label may contain spaces.
    const QString wanted = QString::fromStdString(command.target + (command.argument.empty() ? "" : " " + command.argument));
    std::string buttons;
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (button->objectName() == wanted || WithoutAccelerator(button->text()) == wanted) {
            Later(button, [button] { button->click(); });
            // The message text is reported, so the test can read it as the value of "message".
            return Done({"message=" + box->text().toStdString()});
        }
        buttons += " [" + button->text().toStdString() + "]";
    }
    // The text lists every button's label so a wrong answer can be corrected from the log.
    return Failed("the message \"" + box->text().toStdString() + "\" has no button " + wanted.toStdString() +
                  "; it has" + buttons);
}

QFileDialog* VisibleFileDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

Outcome Files(const ScriptCommand& command, DriverContext&)
{
    QFileDialog* dialog = VisibleFileDialog();
    if (!dialog)
        return Waiting("no file dialog");
    // Paths are separated by ';' and empty pieces are dropped. The dialog's directory is taken
    // from the first path.
    const QStringList paths = QString::fromStdString(command.target + (command.argument.empty() ? "" : " " + command.argument))
                                  .split(';', Qt::SkipEmptyParts);
    if (command.verb == "files") {
        dialog->setDirectory(QFileInfo(paths.first()).absolutePath());
        QStringList names;
        for (const QString& path : paths)
            names << '"' + QFileInfo(path).fileName() + '"';
        if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit"))
            edit->setText(paths.size() == 1 ? QFileInfo(paths.first()).fileName() : names.join(' '));
        // accept and reject are called by name through the meta-object system, from the event
        // loop.
        Later(dialog, [dialog] { QMetaObject::invokeMethod(dialog, "accept"); });
    } else {
        Later(dialog, [dialog] { QMetaObject::invokeMethod(dialog, "reject"); });
    }
    return Done();
}

Outcome Window(const ScriptCommand& command, DriverContext& context)
{
    QWidget* window = VisibleTopLevel(command.target);
    if (!window)
        return Waiting("no window " + command.target + " (shown: " + VisibleTopLevelNames() + ")");
    // The current window is set even when the step still waits for the window to become active.
    context.window = window;
    window->activateWindow();
    // An active modal widget also counts as success, because it can keep the named window from
    // becoming active.
    if (QApplication::activeWindow() != window && !QApplication::activeModalWidget())
        return Waiting(command.target + " is not active");
    return Done();
}

Outcome Screenshot(const ScriptCommand& command, DriverContext& context)
{
    if (!context.window)
        return Failed("no current window");
    // The file path is rebuilt from target and argument, so it may contain one or more spaces.
    const std::string file = command.target + (command.argument.empty() ? "" : " " + command.argument);
    if (!context.window->grab().save(QString::fromStdString(file), "PNG"))
        return Failed("cannot save " + file);
    return Done();
}

// Unlike "screenshot", this saves a single named part, and the file comes from the argument.
Outcome Grab(const ScriptCommand& command, DriverContext& context)
{
    Target target = Find(command.target, context);
    if (!target.widget)
        return Waiting(target.missing);
    if (command.argument.empty())
        return Failed("grab needs a file");
    if (!target.widget->grab().save(QString::fromStdString(command.argument), "PNG"))
        return Failed("cannot save " + command.argument);
    return Done();
}

Outcome CloseWindow(const ScriptCommand&, DriverContext& context)
{
    if (!context.window)
        return Failed("no current window");
    QPointer<QWidget> window = context.window;
    Later(window, [window] {
        if (window)
            window->close();
    });
    // The current window is cleared at once, so the next step must name a window before it uses
    // bare part names.
    context.window = nullptr;
    return Done();
}

Outcome WaitGone(const ScriptCommand& command, DriverContext&)
{
    // The step succeeds only once no visible top-level of that name remains.
    return VisibleTopLevel(command.target) ? Waiting(command.target + " is still shown") : Done();
}

long long NowMs()
{
    using namespace std::chrono;
    // steady_clock is used so that a change of the wall clock does not change pause lengths.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

Outcome Pause(const ScriptCommand& command, DriverContext& context)
{
    // pauseUntil is 0 when no pause is running. "pause 500" at 1000 ms sets 1500, and the step
    // waits until then.
    if (context.pauseUntil == 0)
        context.pauseUntil = NowMs() + std::stoll(command.target);
    if (NowMs() < context.pauseUntil)
        return Waiting("pausing");
    // Resetting the deadline lets the next pause command start a fresh wait.
    context.pauseUntil = 0;
    return Done();
}

Outcome Quit(const ScriptCommand&, DriverContext&)
{
    // Only the top-level widget named KorvaHost is closed.
    QWidget* host = VisibleTopLevel("KorvaHost");
    if (!host)
        return Failed("no KorvaHost window");
    Later(host, [host] { host->close(); });
    return Done();
}

using Handler = Outcome (*)(const ScriptCommand&, DriverContext&);

const std::map<std::string, Handler>& Handlers()
{
    // "files" and "cancel-files" share Files, which looks at the verb to choose accept or reject.
    static const std::map<std::string, Handler> handlers = {
        {"window", Window},     {"set", SetText},       {"type", Type},           {"key", KeyPress},
        {"click", Click},       {"pick", Pick},         {"check", Check},         {"cell", SelectCell},
        {"dblclick", DoubleClick}, {"title", Title},    {"expect", Expect},       {"print", Print},       {"items", Items},
        {"rows", Rows},         {"answer", Answer},     {"files", Files},         {"cancel-files", Files},
        {"screenshot", Screenshot}, {"grab", Grab},     {"close", CloseWindow}, {"wait-gone", WaitGone}, {"pause", Pause},
        {"quit", Quit}};
    return handlers;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(std::istream& in, std::string& error)
{
    std::vector<ScriptCommand> commands;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Every line is counted, including blank lines and comment lines, so the numbers match the
        // script file.
        ++number;
        // A trailing CR is stripped, so scripts with CR LF line ends parse the same as LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        ScriptCommand command;
        command.line = number;
        command.text = line.substr(start);
        std::istringstream words(command.text);
        // "expect EdResultado 1,3,4,5" gives verb "expect", target "EdResultado" and argument
        // "1,3,4,5"; the argument is the rest of the line with leading spaces removed.
        words >> command.verb >> command.target;
        std::getline(words >> std::ws, command.argument);
        // Only the first unknown verb is recorded, and only if `error` came in empty. The command
        // is still kept in the list.
        if (!Handlers().count(command.verb) && error.empty())
            error = "line " + std::to_string(number) + ": unknown command " + command.verb;
        commands.push_back(std::move(command));
    }
    return commands;
}

Outcome Run(const ScriptCommand& command, DriverContext& context)
{
    try {
        // at() throws for a verb that is not in the table. That error, like the errors stoi
        // throws, becomes a Failed outcome.
        return Handlers().at(command.verb)(command, context);
    } catch (const std::exception& error) {
        return Failed(error.what());
    }
}
