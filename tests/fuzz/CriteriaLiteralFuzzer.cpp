// The condition line of one criteria row of the filter: connector, field, operator and the two
// typed values. Beyond not crashing: a line that is written reads, with the bridge's own
// tokenizer, as the connector word, the field as one quoted identifier of the trimmed name, the
// operator's fixed SQL words, and a value part made only of string literals, numbers, TO_DATE
// calls, brackets, commas and the AND of BETWEEN, so nothing typed can change the statement's
// structure; and it holds no marker text.

#include "FuzzInput.h"

#include "framework/FilterCriteria.h"
#include "framework/SqlMarkers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/sqlite/SqlTokenizer.h"

using namespace filter_criteria;
using namespace oracle_bridge;

namespace {

constexpr const char* kConnectors[] = {"E", "OU", "", " E ", "X"};
constexpr FieldKind kKinds[] = {FieldKind::Text, FieldKind::Date, FieldKind::Number};

std::string Unquoted(const std::string& token, char quote)
{
    const std::string q(1, quote);
    return ReplaceAll(std::string_view(token).substr(1, token.size() - 2), q + q, q);
}

bool IsValueToken(const SqlToken& t)
{
    if (t.kind == SqlTokenKind::String || t.kind == SqlTokenKind::Number) return true;
    return t.text == "(" || t.text == ")" || t.text == "," || t.text == "-" || t.text == "+" ||
           t.text == "TO_DATE" || t.text == "AND";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const bool first = in.Pick(2) == 0;
    Criterion row;
    row.conector = kConnectors[in.Pick(5)];
    row.operador = OperatorWords()[in.Pick(OperatorWords().size())];
    const FieldKind kind = kKinds[in.Pick(3)];
    row.campo = std::string(in.Until('\t'));
    row.valor1 = std::string(in.Until('\t'));
    row.valor2 = std::string(in.Rest());
    if (Trim(row.campo).empty()) return 0;  // the field comes from the query's own field names

    const Piece line = ConditionLine(row, first, kind);
    if (line.failure != Failure::None) return 0;
    FuzzCheck(line.text.find(sql_markers::kWhereMarker) == std::string::npos &&
                  line.text.find(sql_markers::kOrderMarker) == std::string::npos,
              "no marker text in a line", line.text);

    std::vector<SqlToken> tokens;
    try {
        tokens = SqlTokenizer::Tokenize(line.text);
    } catch (const EDatabaseError&) {
        FuzzFailure("the line can be read", line.text);
    }
    std::vector<const SqlToken*> sig;
    for (const SqlToken& t : tokens)
        if (t.IsSignificant()) sig.push_back(&t);
    std::size_t at = 0;
    if (!first) {
        FuzzCheck(!sig.empty() && (sig[0]->text == "AND" || sig[0]->text == "OR"), "the connector word comes first",
                  line.text);
        ++at;
    }
    FuzzCheck(at < sig.size() && sig[at]->kind == SqlTokenKind::QuotedIdentifier &&
                  Unquoted(sig[at]->text, '"') == Trim(row.campo),
              "the field is one quoted identifier of its trimmed name", line.text);
    ++at;
    // The operator's own words, then the value part.
    for (; at < sig.size(); ++at) {
        const std::string& t = sig[at]->text;
        if (t == "LIKE" || t == "IN" || t == "BETWEEN" || t == "IS" || t == "NULL" || t == "<>" || t == "=" ||
            t == ">" || t == ">=" || t == "<" || t == "<=")
            continue;
        break;
    }
    for (; at < sig.size(); ++at)
        FuzzCheck(IsValueToken(*sig[at]), "the value part holds literals only", line.text);
    return 0;
}
