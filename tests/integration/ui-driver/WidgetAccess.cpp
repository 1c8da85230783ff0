/*
 * Looks up Qt widgets by object name and turns what they show into strings for the driver's waits
 * and reports. The top-level lookups scan QApplication::topLevelWidgets() in order and take the
 * first visible match. Child searches inside one window. TextOf picks the text by the widget's
 * class, and PropertyOf adds the named properties on top of it. No function keeps state, so each
 * call reads the widgets as they are at that moment.
 */
#include "WidgetAccess.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

QWidget* VisibleTopLevel(const std::string& name)
{
    const QString wanted = QString::fromStdString(name);
    // A hidden window of the wanted name is passed over, so a window that was closed but still
    // exists is not found. When several visible windows share the name, the first in
    // topLevelWidgets() order wins.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == wanted && widget->isVisible())
            return widget;
    return nullptr;
}

QMessageBox* VisibleMessageBox()
{
    // qobject_cast gives null for any top-level widget that is not a QMessageBox, so ordinary
    // windows are skipped.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

std::string VisibleTopLevelNames()
{
    std::string names;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        // The comma goes only before the second and later names, e.g. "KorvaHost,F_Erro". With no
        // visible window the result is "", and hidden windows never appear.
        names += (names.empty() ? "" : ",") + widget->objectName().toStdString();
    }
    return names;
}

QWidget* Child(QWidget* window, const std::string& name)
{
    if (!window)
        return nullptr;
    const QString wanted = QString::fromStdString(name);
    // findChildren searches all descendants, not only direct children, in the depth-first order
    // that Child's header describes.
    const QList<QWidget*> found = window->findChildren<QWidget*>(wanted);
    for (QWidget* widget : found)
        if (widget->isVisibleTo(window))
            return widget;
    // If no child of that name is visible, the first hidden one is returned so it can still be
    // read. The result is null only when no child has that name at all.
    return found.isEmpty() ? nullptr : found.first();
}

std::string TextOf(QWidget* widget)
{
    QString text;
    // A null widget gives "", so a missing part reads as empty text.
    if (!widget)
        return {};
    // The first class that matches decides the text. A widget of none of these classes gives ""
    // unless it is a window.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        text = edit->text();
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        text = combo->currentText();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        text = spin->text();
    else if (auto* label = qobject_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        text = memo->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(widget))
        text = rich->toPlainText();
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        text = group->title();
    else if (widget->isWindow())
        text = widget->windowTitle();
    return text.toStdString();
}

std::string PropertyOf(QWidget* widget, const std::string& property)
{
    // An empty property means the plain text, and TextOf already handles a null widget.
    if (property.empty())
        return TextOf(widget);
    // Every named property on a null widget gives "" instead of dereferencing it.
    if (!widget)
        return {};
    if (property == "enabled")
        return widget->isEnabled() ? "1" : "0";
    if (property == "visible")
        return widget->isVisible() ? "1" : "0";
    if (property == "checked") {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        // A widget that is not a button reads as "0", the same as an unchecked one.
        return button && button->isChecked() ? "1" : "0";
    }
    if (property == "focus")
        return widget->hasFocus() ? "1" : "0";
    if (property == "maximized")
        return widget->window()->isMaximized() ? "1" : "0";
    if (property == "rows") {
        auto* view = qobject_cast<QAbstractItemView*>(widget);
        // A widget that is not an item view, or a view with no model, gives "" rather than "0".
        return view && view->model() ? std::to_string(view->model()->rowCount()) : "";
    }
    if (property == "size")
        return std::to_string(widget->width()) + "x" + std::to_string(widget->height());
    if (property == "widths") {
        auto* table = qobject_cast<QTableView*>(widget);
        std::string widths;
        // The loop condition checks `table` first, so a widget that is not a table gives "".
        // Hidden columns are skipped: widths 80, hidden, 120 give "80|120".
        for (int column = 0; table && column < table->model()->columnCount(); ++column)
            if (!table->isColumnHidden(column))
                widths += (widths.empty() ? "" : "|") + std::to_string(table->columnWidth(column));
        return widths;
    }
    // An unknown property name gives a visible marker text instead of "", so it cannot be mistaken
    // for an empty value.
    return "<unknown property " + property + ">";
}
