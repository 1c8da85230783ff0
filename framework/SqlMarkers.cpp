/*
 * Builds the SQL line lists that the search, list, editor and filter code send, and rewrites them
 * in place around two marker comments. Wrap or WrapAliased makes the starting text, LocateMarker
 * and FindMarker give the marker positions, and the Apply functions cut and re-append regions at
 * those positions. The WHERE and ORDER BY lines they insert are built here from QuotedIdentifier,
 * EscapeLiteral and Predicado, so identifiers and values are quoted before they reach a rewrite.
 */
#include "framework/SqlMarkers.h"

#include "platform/core/TextUtils.h"

#include <algorithm>

namespace sql_markers {

Lines Wrap(std::string_view select)
{
    return {"SELECT * FROM (", std::string(select), ")", std::string(kWhereMarker), std::string(kOrderMarker)};
}

Lines WrapAliased(std::string_view select)
{
    return {"SELECT T.*  FROM (", std::string(select), ") T ", std::string(kWhereMarker), std::string(kOrderMarker)};
}

int LocateMarker(const Lines& lines, std::string_view marker)
{
    int position = 0;
    // There is no early break, so each later match overwrites the earlier one.
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<size_t>(i)].find(marker) != std::string::npos) position = i;
    return position;
}

int FindMarker(const Lines& lines, std::string_view marker)
{
    const int position = LocateMarker(lines, marker);
    return position > 0 ? position : -1;
}

void ApplySearch(Lines& lines, std::string whereLine)
{
    const int w = LocateMarker(lines, kWhereMarker);
    const int o = LocateMarker(lines, kOrderMarker);
    if (o > w) lines.erase(lines.begin() + w, lines.begin() + o);
    lines.insert(lines.begin() + w, std::string(kWhereMarker));
    lines.insert(lines.begin() + w + 1, std::move(whereLine));
}

void ApplyOrder(Lines& lines, std::string orderLine)
{
    const int o = LocateMarker(lines, kOrderMarker);
    // On a fresh Wrap text o = 4, which leaves four lines; the text then has six once the marker
    // and the order line are appended.
    lines.erase(lines.begin() + o, lines.end());
    lines.emplace_back(kOrderMarker);
    lines.push_back(std::move(orderLine));
}

std::string QuotedIdentifier(std::string_view name)
{
    // Example: a"b becomes "a""b".
    return "\"" + ReplaceAll(name, "\"", "\"\"") + "\"";
}

std::string EscapeLiteral(std::string_view text)
{
    return ReplaceAll(text, "'", "''");
}

std::string OrderByLine(std::string_view fieldName)
{
    return "ORDER BY " + QuotedIdentifier(fieldName);
}

std::string OrderByLine(std::string_view fieldName, std::string_view direction)
{
    // Example: ("DATA", "DESC") gives ORDER BY "DATA" DESC.
    return OrderByLine(fieldName) + " " + std::string(direction);
}

namespace {

// Deletes the ORDER marker's line and every line after it; returns whether it was found.
bool CutOrderRegion(Lines& lines)
{
    const int o = FindMarker(lines, kOrderMarker);
    if (o < 0) return false;
    lines.erase(lines.begin() + o, lines.end());
    return true;
}

void AppendOrder(Lines& lines, std::string orderLine)
{
    lines.emplace_back(kOrderMarker);
    lines.push_back(std::move(orderLine));
}

}  // namespace

void ApplyListOrder(Lines& lines, std::string orderLine)
{
    // The check runs on the text before the cut, so a WHERE marker that stood only in the cut
    // region still counts as present.
    const bool hadWhere = std::any_of(lines.begin(), lines.end(),
                                      [](const std::string& line) { return line.find(kWhereMarker) != std::string::npos; });
    CutOrderRegion(lines);
    if (!hadWhere) lines.emplace_back(kWhereMarker);
    AppendOrder(lines, std::move(orderLine));
}

void ApplyEditorOrder(Lines& lines, std::string orderLine)
{
    if (!CutOrderRegion(lines)) lines.emplace_back(kWhereMarker);
    AppendOrder(lines, std::move(orderLine));
}

FilterRewrite ApplyFilter(const Lines& lines, const Lines& conditions)
{
    FilterRewrite rewrite;
    rewrite.working = lines;
    const int w = FindMarker(lines, kWhereMarker);
    const int o = FindMarker(lines, kOrderMarker);
    Lines& working = rewrite.working;
    // The tail is cut first, so the WHERE position is compared against the shortened working
    // lines. A WHERE marker at or past their end lay in the tail and is kept there.
    if (o >= 0) {
        rewrite.tail.assign(working.begin() + o, working.end());
        working.erase(working.begin() + o, working.end());
    }
    if (w >= 0 && w < static_cast<int>(working.size())) working.erase(working.begin() + w, working.end());
    if (conditions.empty()) return rewrite;
    rewrite.withConditions = true;
    working.emplace_back(kWhereMarker);
    // On a Wrap text, w = 3 and o = 4: the tail becomes the ORDER marker line and what follows it,
    // and the working lines become the first three lines, then the marker, "WHERE " and the
    // conditions.
    working.emplace_back("WHERE ");
    working.insert(working.end(), conditions.begin(), conditions.end());
    return rewrite;
}

Lines FilterRewrite::Text() const
{
    Lines text = working;
    // The tail goes after the conditions, so any ORDER BY line stays last.
    text.insert(text.end(), tail.begin(), tail.end());
    return text;
}

Lines FilterRewrite::Trial() const
{
    Lines trial = working;
    trial.emplace_back(withConditions ? "AND 1 = 0" : "WHERE 1 = 0");
    return trial;
}

std::optional<std::string> LikePattern(std::string_view operador, std::string_view valor)
{
    // Trimming happens before the pattern is built: "  ab " with "Contendo" gives %ab%.
    const std::string v = Trim(valor);
    if (operador == "Contendo") return "%" + v + "%";
    if (operador == "Iniciado") return v + "%";
    if (operador == "Finalizado") return "%" + v;
    return std::nullopt;
}

std::string Predicado(std::string_view operador, std::string_view valor)
{
    if (const std::optional<std::string> pattern = LikePattern(operador, valor))
        return "LIKE '" + EscapeLiteral(*pattern) + "' ";
    // Example: "=" with " 5" gives = '5' .
    return std::string(operador) + " '" + EscapeLiteral(Trim(valor)) + "' ";
}

std::string CaseValue(std::string_view word, CaseMode mode)
{
    switch (mode) {
    case CaseMode::Upper: return UpperCase(word);
    case CaseMode::Lower: return LowerCase(word);
    case CaseMode::Identical: break;
    }
    return std::string(word);
}

std::string ColumnExpression(std::string_view column, CaseMode mode)
{
    switch (mode) {
    case CaseMode::Upper: return "Upper(" + QuotedIdentifier(column) + ")";
    case CaseMode::Lower: return "Lower(" + QuotedIdentifier(column) + ")";
    case CaseMode::Identical: break;
    }
    return QuotedIdentifier(column);
}

std::string WhereLine(std::string_view column, std::string_view operador, std::string_view word, CaseMode mode)
{
    // Example: column NOME, "Iniciado", word "ana", Upper gives WHERE Upper("NOME") LIKE 'ANA%' .
    return "WHERE " + ColumnExpression(column, mode) + " " + Predicado(operador, CaseValue(word, mode));
}

}  // namespace sql_markers
