/*
 * Wraps a TStringList so that each edit is followed by one OnChange call, made after the lines
 * have changed, so a listener reading Text() sees the new text.
 */
#include "platform/data/TSQLLines.h"

void TSQLLines::Changed()
{
    // An unset OnChange is simply skipped.
    if (OnChange) OnChange();
}

void TSQLLines::Add(std::string line)
{
    list_.Add(std::move(line));
    Changed();
}

void TSQLLines::Insert(int index, std::string line)
{
    // If the list operation throws (for example on a bad index), OnChange is not called.
    list_.Insert(index, std::move(line));
    Changed();
}

void TSQLLines::Delete(int index)
{
    list_.Delete(index);
    Changed();
}

void TSQLLines::Set(int index, std::string line)
{
    list_[index] = std::move(line);
    Changed();
}

void TSQLLines::Clear()
{
    list_.Clear();
    Changed();
}

void TSQLLines::SetText(std::string_view text)
{
    list_.SetText(text);
    Changed();
}

void TSQLLines::Assign(const TStringList& lines)
{
    list_ = lines;
    Changed();
}

void TSQLLines::Assign(const std::vector<std::string>& lines)
{
    // The list is built apart and assigned whole, so the listener fires once rather than once per
    // line.
    TStringList copy;
    for (const std::string& line : lines) copy.Add(line);
    list_ = std::move(copy);
    Changed();
}
