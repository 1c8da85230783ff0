/*
 * Gives the list bounds-checked access and NAME=VALUE lookups over its one vector of lines. Each
 * indexed access raises EListError naming a bad index. The name lookups split a line at its first
 * '=' and all go through IndexOfName, so Values and SetValue agree on which line a name means.
 */
#include "platform/core/TStringList.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"

namespace {

[[noreturn]] void OutOfBounds(int index)
{
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

// Rejects an index below 0 or at Count or beyond: index 3 of a three-line list raises.
const std::string& TStringList::operator[](int i) const
{
    if (i < 0 || i >= Count()) OutOfBounds(i);
    return lines_[static_cast<size_t>(i)];
}

std::string& TStringList::operator[](int i)
{
    if (i < 0 || i >= Count()) OutOfBounds(i);
    return lines_[static_cast<size_t>(i)];
}

void TStringList::Insert(int index, std::string line)
{
    if (index < 0 || index > Count()) OutOfBounds(index);
    lines_.insert(lines_.begin() + index, std::move(line));
}

void TStringList::Delete(int index)
{
    if (index < 0 || index >= Count()) OutOfBounds(index);
    lines_.erase(lines_.begin() + index);
}

int TStringList::IndexOf(std::string_view line) const
{
    for (int i = 0; i < Count(); ++i)
        if (lines_[static_cast<size_t>(i)] == line) return i;
    return -1;
}

// Every line, the last included, gets CR LF: {"a",""} gives "a\r\n\r\n", which SetText splits back
// into the same two lines.
std::string TStringList::Text() const
{
    std::string text;
    for (const auto& l : lines_) {
        text += l;
        text += "\r\n";
    }
    return text;
}

void TStringList::SetText(std::string_view text) { lines_ = SplitLines(text); }

std::string TStringList::Join(std::string_view separator) const
{
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i) text += separator;
        text += lines_[i];
    }
    return text;
}

std::string TStringList::Names(int index) const
{
    // The checked operator[] raises for a bad index; a line without '=' gives an empty name.
    const std::string& l = (*this)[index];
    const size_t eq = l.find('=');
    return eq == std::string::npos ? std::string() : l.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const
{
    const std::string& l = (*this)[index];
    const size_t eq = l.find('=');
    // Only the first '=' splits, so "a=b=c" gives "b=c".
    return eq == std::string::npos ? std::string() : l.substr(eq + 1);
}

int TStringList::IndexOfName(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i) {
        const std::string& l = lines_[static_cast<size_t>(i)];
        const size_t eq = l.find('=');
        if (eq != std::string::npos && SameText(std::string_view(l).substr(0, eq), name)) return i;
    }
    return -1;
}

std::string TStringList::Values(std::string_view name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(std::string_view name, std::string_view value)
{
    const int i = IndexOfName(name);
    // The line is rebuilt from the name as passed: SetValue("KEY","1") over "key=0" leaves
    // "KEY=1".
    std::string line = std::string(name) + "=" + std::string(value);
    if (i < 0)
        lines_.push_back(std::move(line));
    else
        lines_[static_cast<size_t>(i)] = std::move(line);
}
