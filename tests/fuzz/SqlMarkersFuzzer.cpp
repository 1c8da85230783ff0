// The marker rewrites of the search dialogs, the list window and the record editor, applied
// in any order to a wrapped caller's SELECT. The input is the SELECT, then one step a line:
// its first byte picks the rewrite, the rest is the search word or the ordering column.
// Beyond not crashing: the wrapped text keeps its shape whatever the steps, the SELECT and
// the typed words hold: the three lines of the wrap with the SELECT unchanged, the last
// search's line after a WHERE marker line, the last ordering's line after an ORDER marker
// line, and nothing else but marker lines. (A typed word that spells the WHERE marker makes
// the next search keep one marker line more: the text still reads the same.)

#include "FuzzInput.h"

#include "framework/SqlMarkers.h"

using namespace sql_markers;

namespace {

constexpr const char* kOperators[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
constexpr CaseMode kModes[] = {CaseMode::Upper, CaseMode::Lower, CaseMode::Identical};

// The marker texts are the program's own: no column of a result is named after one.
bool SpellsMarker(std::string_view text)
{
    return text.find(kWhereMarker) != std::string_view::npos || text.find(kOrderMarker) != std::string_view::npos;
}

bool IsMarker(const std::string& line) { return line == kWhereMarker || line == kOrderMarker; }

void CheckShape(const Lines& lines, const Lines& wrap, const std::string& where, const std::string& order)
{
    Lines expected = wrap;
    if (!where.empty()) expected.push_back(where);
    if (!order.empty()) expected.push_back(order);
    Lines kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= wrap.size() && IsMarker(lines[i])) continue;
        kept.push_back(lines[i]);
        if (i < wrap.size()) continue;
        const std::string_view marker = lines[i] == where ? kWhereMarker : kOrderMarker;
        FuzzCheck(lines[i - 1] == marker, "a search or ordering line follows its marker", lines[i]);
    }
    FuzzCheck(kept == expected, "the wrapped text keeps its shape", lines.back());
    FuzzCheck(lines.back() == (order.empty() ? std::string(kOrderMarker) : order), "the ordering ends the text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const bool aliased = in.Byte() & 1;
    const std::string select(in.Until('\n'));
    Lines lines = aliased ? WrapAliased(select) : Wrap(select);
    const Lines wrap(lines.begin(), lines.begin() + 3);
    std::string where;
    std::string order;
    while (!in.Empty()) {
        const std::uint8_t step = in.Byte();
        const std::string_view text = in.Until('\n');
        if (step & 1) {
            const std::string_view column = text.substr(0, text.find('\t'));
            if (SpellsMarker(column)) continue;
            const std::string_view word = column.size() < text.size() ? text.substr(column.size() + 1) : "";
            where = WhereLine(column, kOperators[(step >> 1) % 9], word, kModes[(step >> 5) % 3]);
            ApplySearch(lines, where);
        } else {
            if (SpellsMarker(text)) continue;
            order = (step & 2) ? OrderByLine(text, (step & 4) ? "DESC" : "ASC") : OrderByLine(text);
            ApplyOrder(lines, order);
        }
        CheckShape(lines, wrap, where, order);
    }
    return 0;
}
