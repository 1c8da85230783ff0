#pragma once

#include <string>
#include <string_view>
#include <vector>

// An ordered list of texts, as the platform keeps parameter lists, SQL texts and memo lines.
// `Text()` joins the lines, each followed by CR LF; `SetText` splits at CR LF, LF or CR.
// Lines of the form NAME=VALUE are read by `Values`, which finds the first line whose name
// matches regardless of the case of a to z.
class TStringList {
public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> lines) : lines_(lines) {}

    int Count() const { return static_cast<int>(lines_.size()); }
    bool Empty() const { return lines_.empty(); }
    const std::string& operator[](int i) const;
    std::string& operator[](int i);
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void Insert(int index, std::string line);
    void Delete(int index);
    void Clear() { lines_.clear(); }
    int IndexOf(std::string_view line) const;  // exact text; -1 when absent

    std::string Text() const;
    void SetText(std::string_view text);
    // The lines joined with `separator` and nothing after the last.
    std::string Join(std::string_view separator) const;

    int IndexOfName(std::string_view name) const;
    std::string Values(std::string_view name) const;
    void SetValue(std::string_view name, std::string_view value);
    std::string Names(int index) const;
    std::string ValueFromIndex(int index) const;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool operator==(const TStringList& other) const { return lines_ == other.lines_; }

private:
    std::vector<std::string> lines_;
};
