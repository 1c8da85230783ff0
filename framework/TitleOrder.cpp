#include "framework/TitleOrder.h"

#include "framework/SqlMarkers.h"
#include "platform/core/TextUtils.h"

namespace title_order {

namespace {

bool IsContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The offset just past the character that starts at `at` (a UTF-8 sequence counts as one).
size_t PastChar(std::string_view text, size_t at)
{
    if (at >= text.size()) return text.size();
    ++at;
    while (at < text.size() && IsContinuation(text[at])) ++at;
    return at;
}

// The offset of the end of `text` without its last `count` characters.
size_t WithoutLast(std::string_view text, int count)
{
    size_t end = text.size();
    for (; count > 0 && end > 0; --count) {
        --end;
        while (end > 0 && IsContinuation(text[end])) --end;
    }
    return end;
}

// text[from, to) or the empty text when the range is empty.
std::string Range(std::string_view text, size_t from, size_t to)
{
    return from < to ? std::string(text.substr(from, to - from)) : std::string();
}

}  // namespace

std::string Reorder(std::string_view text, std::string_view fieldName)
{
    static constexpr std::string_view kWhere = "where";
    static constexpr std::string_view kOrderBy = "order by";
    const std::string lower = LowerCase(text);
    const size_t p = lower.find(kWhere);
    const size_t q = lower.find(kOrderBy);
    const size_t end = WithoutLast(text, 2);
    const bool hasWhere = p != std::string::npos;
    const bool hasOrder = q != std::string::npos;

    std::string head(text);
    std::string condition;
    std::string oldOrder;
    if (hasOrder) oldOrder = Range(text, PastChar(text, q + kOrderBy.size()), end);
    if (hasWhere) {
        condition = Range(text, PastChar(text, p + kWhere.size()), hasOrder ? q : end);
        head = text.substr(0, p);
    } else if (hasOrder) {
        head = text.substr(0, q);
    }

    std::string result = head;
    if (!condition.empty()) result += " where " + Trim(condition);
    const std::string key = sql_markers::QuotedIdentifier(fieldName);
    const bool ascendingNow = text.find(" order by " + key + std::string(kAscending)) != std::string_view::npos;
    if (oldOrder != key) result += " order by " + key + std::string(ascendingNow ? kDescending : kAscending);
    return result;
}

}  // namespace title_order
