/*
 * Wraps QComboBox so that changes the program makes stay silent. quiet_ is a counter raised around
 * every programmatic change to the items, index or text. The Qt signal handlers (activated, and
 * the line editor's textEdited) return while it is nonzero, so only the user's actions reach
 * UserSelected and Change, each through RunAsEvent. In csDropDown the typed text lives in the line
 * editor and is saved and put back around item changes. When Sorted is on, the list is rebuilt
 * after every add or replacement.
 */
#include "platform/ui/TComboBox.h"

#include "platform/core/TextUtils.h"

#include <QLineEdit>

#include <algorithm>

TComboBox::TComboBox(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetTabStop(true);
    SetBounds(0, 0, 145, 21);
    SetColor(clWindow);
    SetStyle(TComboBoxStyle::csDropDown);
    QObject::connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (quiet_ || Destroying())
            return;
        // A choice of the user runs Click and then Change as a single dispatched event.
        RunAsEvent([this] { UserSelected(); });
    });
}

void TComboBox::UserSelected()
{
    Click();
    Change();
}

void TComboBox::Change()
{
    if (OnChange)
        OnChange(this);
}

void TComboBox::ConnectEditor()
{
    QLineEdit* editor = lineEdit();
    // After the box has been made editable again, lineEdit may be a new editor; connectedEditor_
    // records which editor is already connected, so each editor is hooked up only once.
    if (!editor || editor == connectedEditor_)
        return;
    connectedEditor_ = editor;
    // A MaxLength of 0 means no limit of its own, so the editor gets 32767, the QLineEdit default.
    editor->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
    QObject::connect(editor, &QLineEdit::textEdited, this, [this] {
        if (quiet_ || Destroying())
            return;
        RunAsEvent([this] { Change(); });
    });
}

void TComboBox::SetStyle(TComboBoxStyle style)
{
    style_ = style;
    ++quiet_;
    // The text is read before setEditable changes where Text comes from (the line editor or the
    // current item), and it is written into the new editor.
    std::string text = Text();
    setEditable(style == TComboBoxStyle::csDropDown);
    if (isEditable()) {
        setInsertPolicy(QComboBox::NoInsert);
        // What is typed stays as typed: without a completer, leaving the box matches an item
        // only in its exact letter case, so "tsprn" is never turned into the item "TSPRN".
        setCompleter(nullptr);
        ConnectEditor();
        lineEdit()->setText(QString::fromStdString(text));
    }
    --quiet_;
}

void TComboBox::SetSorted(bool sorted)
{
    sorted_ = sorted;
    if (sorted_)
        Sort();
}

void TComboBox::Sort()
{
    TStringList items = Items();
    std::vector<std::string> lines = items.Lines();
    // Compares upper-cased copies with a stable sort, so "b", "A" becomes "A", "b", and items
    // differing only in case keep their order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return UpperCase(a) < UpperCase(b); });
    // Saved because clear empties the choice; SetText chooses the matching item again and raises
    // quiet_ itself.
    std::string current = Text();
    ++quiet_;
    clear();
    for (const std::string& line : lines)
        addItem(QString::fromStdString(line));
    --quiet_;
    SetText(current);
}

TStringList TComboBox::Items() const
{
    TStringList items;
    for (int i = 0; i < count(); ++i)
        items.Add(itemText(i).toStdString());
    return items;
}

void TComboBox::SetItems(const TStringList& items)
{
    ++quiet_;
    std::string typed = isEditable() ? Text() : std::string();
    clear();
    for (const std::string& line : items.Lines())
        addItem(QString::fromStdString(line));
    // After a new list no item is chosen; only the typed text is kept.
    setCurrentIndex(-1);
    if (isEditable())
        lineEdit()->setText(QString::fromStdString(typed));
    --quiet_;
    // Sorting runs after the counter is lowered, since Sort raises its own.
    if (sorted_)
        Sort();
}

void TComboBox::AddItem(std::string_view item)
{
    ++quiet_;
    int index = currentIndex();
    std::string typed = isEditable() ? Text() : std::string();
    addItem(QString::fromUtf8(item.data(), static_cast<int>(item.size())));
    // QComboBox makes the first item added to an empty box current, so the earlier index is
    // restored. This keeps -1, meaning nothing chosen, as -1.
    setCurrentIndex(index);
    if (isEditable())
        lineEdit()->setText(QString::fromStdString(typed));
    --quiet_;
    if (sorted_)
        Sort();
}

void TComboBox::ClearItems()
{
    ++quiet_;
    clear();
    --quiet_;
}

void TComboBox::SetItemIndex(int index)
{
    ++quiet_;
    // An index out of range clears the choice; for example, SetItemIndex(5) on three items gives
    // -1.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
    if (currentIndex() < 0 && isEditable())
        lineEdit()->clear();
    --quiet_;
}

std::string TComboBox::Text() const
{
    if (isEditable())
        return lineEdit()->text().toStdString();
    return currentIndex() >= 0 ? currentText().toStdString() : std::string();
}

void TComboBox::SetText(std::string_view text)
{
    ++quiet_;
    if (isEditable()) {
        // Qt::MatchFixedString matches regardless of case. When nothing matches, the index is -1,
        // but the text is still shown exactly as given.
        int index = findText(QString::fromUtf8(text.data(), static_cast<int>(text.size())), Qt::MatchFixedString);
        setCurrentIndex(index);
        lineEdit()->setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    } else {
        int found = -1;
        // The first item equal by SameText wins; when none matches, no item is chosen.
        for (int i = 0; i < count() && found < 0; ++i) {
            if (SameText(itemText(i).toStdString(), text))
                found = i;
        }
        setCurrentIndex(found);
    }
    --quiet_;
}

void TComboBox::SetMaxLength(int length)
{
    // Negative lengths count as 0. Without an editor, ConnectEditor applies the limit once one
    // exists.
    maxLength_ = std::max(0, length);
    if (QLineEdit* editor = lineEdit())
        editor->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}
