#pragma once

#include "platform/core/TStringList.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The text of a statement as a list of lines (the SQL of a query, the statements of an
// update object). One entry is one line even when it holds line breaks itself. `Text()`
// joins the entries, each followed by CR LF: that is the text sent to the database.
// Every change calls OnChange once, after the change.
class TSQLLines {
public:
    TSQLLines() = default;
    TSQLLines(const TSQLLines&) = delete;
    TSQLLines& operator=(const TSQLLines&) = delete;

    int Count() const { return list_.Count(); }
    bool Empty() const { return list_.Empty(); }
    const std::string& operator[](int i) const { return list_[i]; }
    const std::vector<std::string>& Lines() const { return list_.Lines(); }
    int IndexOf(std::string_view line) const { return list_.IndexOf(line); }

    void Add(std::string line);
    void Insert(int index, std::string line);
    void Delete(int index);
    void Set(int index, std::string line);
    void Clear();
    // Replaces every line: SetText splits at CR LF, LF or CR; Assign copies the entries.
    void SetText(std::string_view text);
    void Assign(const TStringList& lines);
    void Assign(const std::vector<std::string>& lines);

    std::string Text() const { return list_.Text(); }
    const TStringList& AsStringList() const { return list_; }

    std::function<void()> OnChange;

private:
    void Changed();

    TStringList list_;
};
