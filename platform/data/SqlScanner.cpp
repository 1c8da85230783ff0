#include "platform/data/SqlScanner.h"

#include "platform/core/TextUtils.h"

namespace {

bool IsNameChar(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '#' || c >= 0x80;
}

// Index just past the quoted text or identifier opening at `i`; an unclosed one runs to the end.
size_t SkipQuoted(std::string_view s, size_t i)
{
    const char quote = s[i];
    for (++i; i < s.size(); ++i) {
        if (s[i] != quote) continue;
        if (i + 1 < s.size() && s[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return s.size();
}

// Index just past the comment opening at `i`, or `i` when none opens there.
size_t SkipComment(std::string_view s, size_t i)
{
    // A line comment ends at the line feed only, as the bridge and SQLite read it: a text
    // after a lone carriage return is still the comment's, and no parameter of the statement.
    if (s.compare(i, 2, "--") == 0) {
        const size_t end = s.find('\n', i);
        return end == std::string_view::npos ? s.size() : end;
    }
    if (s.compare(i, 2, "/*") == 0) {
        const size_t end = s.find("*/", i + 2);
        return end == std::string_view::npos ? s.size() : end + 2;
    }
    return i;
}

}  // namespace

std::vector<std::string> SqlScanner::ParamNames(std::string_view sql)
{
    std::vector<std::string> names;
    size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {
            i = SkipQuoted(sql, i);
            continue;
        }
        const size_t past = SkipComment(sql, i);
        if (past != i) {
            i = past;
            continue;
        }
        if (c != ':') {
            ++i;
            continue;
        }
        if (i + 1 < sql.size() && sql[i + 1] == ':') {
            i += 2;
            continue;
        }
        size_t end = i + 1;
        while (end < sql.size() && IsNameChar(static_cast<unsigned char>(sql[end]))) ++end;
        if (end > i + 1) {
            const std::string_view name = sql.substr(i + 1, end - i - 1);
            bool known = false;
            for (const std::string& n : names) known = known || SameText(n, name);
            if (!known) names.emplace_back(name);
        }
        i = end;
    }
    return names;
}

bool SqlScanner::IsBlank(std::string_view sql)
{
    size_t i = 0;
    while (i < sql.size()) {
        const size_t past = SkipComment(sql, i);
        if (past != i) {
            i = past;
            continue;
        }
        if (static_cast<unsigned char>(sql[i]) > 32) return false;
        ++i;
    }
    return true;
}
