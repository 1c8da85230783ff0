// The search line of the search dialogs: a column from the result, an operator from the
// dialog's list and a typed word. Beyond not crashing: whatever the word and the column's
// name hold, the line reads as WHERE, the column as one quoted identifier (inside Upper or
// Lower by the case mode), the operator, and the word as exactly one string literal whose
// value is the word trimmed and case-changed (within % for the pattern operators), followed
// by one blank. Read with the bridge's own tokenizer, so nothing typed can end the literal.

#include "FuzzInput.h"

#include "framework/SqlMarkers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/sqlite/SqlTokenizer.h"

using namespace oracle_bridge;
using namespace sql_markers;

namespace {

constexpr const char* kOperators[] = {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
constexpr CaseMode kModes[] = {CaseMode::Upper, CaseMode::Lower, CaseMode::Identical};

std::string Unquoted(const std::string& token, char quote)
{
    const std::string q(1, quote);
    return ReplaceAll(std::string_view(token).substr(1, token.size() - 2), q + q, q);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const std::string_view operador = kOperators[in.Pick(9)];
    const CaseMode mode = kModes[in.Pick(3)];
    const std::string_view column = in.Until('\t');
    const std::string_view word = in.Rest();
    if (column.empty()) return 0;  // a result column always has a name
    const std::string line = WhereLine(column, operador, word, mode);
    FuzzCheck(line.size() >= 2 && line.back() == ' ' && line[line.size() - 2] == '\'', "the line ends with one blank");

    std::vector<SqlToken> tokens;
    try {
        tokens = SqlTokenizer::Tokenize(line);
    } catch (const EDatabaseError&) {
        FuzzFailure("the line can be read", line);
    }
    std::vector<const SqlToken*> sig;
    for (const SqlToken& t : tokens)
        if (t.IsSignificant()) sig.push_back(&t);
    const bool wrapped = mode != CaseMode::Identical;
    const bool pattern = LikePattern(operador, word).has_value();
    // WHERE, the column (Upper ( "C" ) or "C"), the operator, the literal.
    FuzzCheck(sig.size() == (wrapped ? 7u : 4u), "the line has its parts only", line);
    FuzzCheck(sig[0]->text == "WHERE", "the line starts with WHERE", line);
    const SqlToken& name = *sig[wrapped ? 3 : 1];
    FuzzCheck(name.kind == SqlTokenKind::QuotedIdentifier && Unquoted(name.text, '"') == column,
              "the column is one quoted identifier", line);
    FuzzCheck(sig[sig.size() - 2]->text == (pattern ? std::string("LIKE") : std::string(operador)),
              "the operator follows the column", line);
    const SqlToken& literal = *sig.back();
    const std::string value = CaseValue(word, mode);
    const std::string expected = pattern ? *LikePattern(operador, value) : Trim(value);
    FuzzCheck(literal.kind == SqlTokenKind::String && literal.text[0] == '\'' && Unquoted(literal.text, '\'') == expected,
              "the word is one literal of its own value", line);
    return 0;
}
