/*
 * Turns the criteria rows of the filter dialog into SQL condition lines. An operator word is
 * looked up in a fixed table that gives both the SQL operator and the shape of its value part.
 * Values are then either rebuilt as literals for the field's kind or checked by small scanners
 * that move an index through the text, and anything that does not scan fails. Each row becomes one
 * line, and BuildConditions walks the rows in order, letting a date failure end the walk at once
 * while any other failure is reported only after the last row.
 */
#include "framework/FilterCriteria.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TextUtils.h"

#include <array>

namespace filter_criteria {

namespace {

// How an operator writes its value part from the first value v and the second value w.
enum class ValueForm { Contains, List, Plain, Between, EndsWith, StartsWith, None };

// One operator: the word the dialog stores, the SQL text written for it, and how its value part is
// shaped.
struct OperatorForm {
    std::string_view word;
    std::string_view sql;
    ValueForm form;
};

// Kept sorted by word because OperatorWords hands out this order; "MAIOR" and "MAIOR IGUAL" are
// separate entries since lookup compares whole words.
constexpr std::array<OperatorForm, 12> kOperators{{
    {"CONTENDO", "LIKE", ValueForm::Contains},
    {"DENTRO", "IN", ValueForm::List},
    {"DIFERENTE", "<>", ValueForm::Plain},
    {"ENTRE", "BETWEEN", ValueForm::Between},
    {"FINALIZADO", "LIKE", ValueForm::EndsWith},
    {"IGUAL", "=", ValueForm::Plain},
    {"INICIADO", "LIKE", ValueForm::StartsWith},
    {"MAIOR", ">", ValueForm::Plain},
    {"MAIOR IGUAL", ">=", ValueForm::Plain},
    {"MENOR", "<", ValueForm::Plain},
    {"MENOR IGUAL", "<=", ValueForm::Plain},
    {"NULO", "IS NULL", ValueForm::None},
}};

// Exact, case-sensitive match on the trimmed word; an unknown word gives null, which ConditionLine
// turns into a criteria failure.
const OperatorForm* FindOperator(std::string_view word)
{
    for (const OperatorForm& op : kOperators)
        if (op.word == word) return &op;
    return nullptr;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Moves `i` past the digits at it; whether there was at least one.
bool SkipDigits(std::string_view s, size_t& i)
{
    const size_t start = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    return i > start;
}

// Moves `i` past a decimal number at it; whether there was one.
bool SkipDecimal(std::string_view s, size_t& i)
{
    // The sign is optional and the point needs digits on both sides: "-3.5" passes, "3." and ".5"
    // fail.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!SkipDigits(s, i)) return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        return SkipDigits(s, i);
    }
    return true;
}

// Moves `i` past a text literal at it (single quotes, inner quotes doubled); whether there was one.
bool SkipText(std::string_view s, size_t& i)
{
    if (i >= s.size() || s[i] != '\'') return false;
    // Starts after the opening quote. A doubled quote is skipped as one character of the text, and
    // a single one closes it: for 'it''s' the index ends one past the last quote. Without a
    // closing quote the scan fails.
    for (++i; i < s.size(); ++i) {
        if (s[i] != '\'') continue;
        if (i + 1 < s.size() && s[i + 1] == '\'') {
            ++i;
            continue;
        }
        ++i;
        return true;
    }
    return false;
}

// Only the space character counts; a tab stops the skip.
void SkipBlanks(std::string_view s, size_t& i)
{
    while (i < s.size() && s[i] == ' ') ++i;
}

Piece Fail(Failure failure)
{
    return {failure, {}};
}

// The pattern forms add the % signs before Literal runs, so for a text field CONTENDO abc gives
// '%abc%', while for a number field "%5%" fails the decimal check.
Piece ValuePart(const OperatorForm& op, const std::string& v, const std::string& w, FieldKind kind)
{
    switch (op.form) {
    case ValueForm::Contains: return Literal("%" + v + "%", kind);
    case ValueForm::StartsWith: return Literal(v + "%", kind);
    case ValueForm::EndsWith: return Literal("%" + v, kind);
    case ValueForm::Plain: return Literal(v, kind);
    // NULO has no value part, so its line ends in "IS NULL" followed by a blank.
    case ValueForm::None: return {};
    case ValueForm::List:
        // A list ignores the field's kind: its items are checked for shape only and copied as
        // typed, so "1, 'a'" becomes "(1, 'a')".
        if (!IsValueList(v)) return Fail(Failure::Criteria);
        return {Failure::None, "(" + v + ")"};
    case ValueForm::Between: {
        // Both bounds go through Literal, and the first failure is returned unchanged, so a bad
        // date in either bound gives Failure::Date. For numbers, 10 and 20 give "10 AND 20".
        Piece low = Literal(v, kind);
        if (low.failure != Failure::None) return low;
        Piece high = Literal(w, kind);
        if (high.failure != Failure::None) return high;
        return {Failure::None, low.text + " AND " + high.text};
    }
    }
    return Fail(Failure::Criteria);
}

// The connector word of a row after the first, or none when the connector is not one of ours.
std::optional<std::string> ConnectorWord(const std::string& conector)
{
    // Compares the trimmed text exactly, so a lower-case "e" fails the row.
    if (conector == "E") return "AND";
    if (conector == "OU") return "OR";
    return std::nullopt;
}

}  // namespace

FieldKind KindOfClass(std::string_view className)
{
    if (className == "TStringField") return FieldKind::Text;
    if (className == "TDateTimeField") return FieldKind::Date;
    return FieldKind::Number;
}

const std::vector<std::string>& OperatorWords()
{
    // Built once, on the first call, from the operator table.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> list;
        for (const OperatorForm& op : kOperators) list.emplace_back(op.word);
        return list;
    }();
    return words;
}

bool IsDecimal(std::string_view text)
{
    size_t i = 0;
    // The whole text must be consumed: "12a" and "" both fail.
    return SkipDecimal(text, i) && i == text.size();
}

bool IsValueList(std::string_view text)
{
    size_t i = 0;
    for (;;) {
        SkipBlanks(text, i);
        // Each item is tried as a quoted text first, then as a number. An empty text fails at the
        // first item, and "1," fails because a comma must be followed by another item.
        if (!SkipText(text, i) && !SkipDecimal(text, i)) return false;
        SkipBlanks(text, i);
        if (i == text.size()) return true;
        if (text[i] != ',') return false;
        ++i;
    }
}

Piece Literal(std::string_view value, FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text: return {Failure::None, "'" + sql_markers::EscapeLiteral(value) + "'"};
    case FieldKind::Date: {
        TDateTime date;
        try {
            // An unreadable date raises EConvertError, which becomes Failure::Date. The value is
            // then rewritten through DateToStr of its date part, so the typed text itself never
            // reaches the SQL.
            date = StrToDate(std::string(value));
        } catch (const EConvertError&) {
            return Fail(Failure::Date);
        }
        return {Failure::None, "TO_DATE('" + DateToStr(DateOf(date)) + "', 'DD-MM-YYYY')"};
    }
    case FieldKind::Number: break;
    }
    // The number is written exactly as typed: "+1.50" stays "+1.50".
    if (!IsDecimal(value)) return Fail(Failure::Criteria);
    return {Failure::None, std::string(value)};
}

Piece ConditionLine(const Criterion& row, bool first, std::optional<FieldKind> kind)
{
    const OperatorForm* op = FindOperator(Trim(row.operador));
    // An unknown operator or a field with no kind fails the row before the connector is looked at.
    if (!op || !kind) return Fail(Failure::Criteria);
    std::string connector;
    // The first row's connector is never read, so even an invalid one passes, and that line begins
    // with the two blanks.
    if (!first) {
        const std::optional<std::string> word = ConnectorWord(Trim(row.conector));
        if (!word) return Fail(Failure::Criteria);
        connector = *word;
    }
    Piece value = ValuePart(*op, Trim(row.valor1), Trim(row.valor2), *kind);
    if (value.failure != Failure::None) return value;
    // Example: connector "E", operator "MAIOR" and value "10" on a number field give "AND  ", then
    // the quoted field name, then " > 10".
    std::string line = connector + "  " + sql_markers::QuotedIdentifier(Trim(row.campo)) + " " + std::string(op->sql) +
                       " " + value.text;
    // The check runs on the assembled line, so a marker formed across the field name and the value
    // is caught as well.
    if (line.find(sql_markers::kWhereMarker) != std::string::npos ||
        line.find(sql_markers::kOrderMarker) != std::string::npos)
        return Fail(Failure::Criteria);
    return {Failure::None, std::move(line)};
}

Conditions BuildConditions(const std::vector<Criterion>& rows, const KindOfField& kindOf)
{
    Conditions conditions;
    bool failed = false;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Only index 0 counts as the first row; the field's kind is looked up by its trimmed name.
        Piece line = ConditionLine(rows[i], i == 0, kindOf(Trim(rows[i].campo)));
        // Returns at once, even when an earlier row has already failed: a bad operator on row 1
        // and a bad date on row 2 give Failure::Date.
        if (line.failure == Failure::Date) return {Failure::Date, {}};
        if (line.failure != Failure::None) failed = true;
        // After a failure, later rows are still checked, so that a date failure after it can still
        // win, but their lines are no longer kept.
        if (!failed) conditions.lines.push_back(std::move(line.text));
    }
    // Lines gathered before the failure are dropped; a fresh, empty list is returned.
    if (failed) return {Failure::Criteria, {}};
    return conditions;
}

}  // namespace filter_criteria
