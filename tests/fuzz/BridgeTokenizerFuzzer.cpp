// The bridge's tokenizer on any text. Beyond not crashing: a text it reads gives tokens that
// spell the text again (only the N of a national string N'...' is left out), none of them
// empty; a text it cannot read raises EDatabaseError and nothing else.

#include "FuzzInput.h"

#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/SqlTokenizer.h"

using namespace oracle_bridge;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    std::vector<SqlToken> tokens;
    try {
        tokens = SqlTokenizer::Tokenize(sql);
    } catch (const EDatabaseError&) {
        return 0;
    }
    std::size_t at = 0;
    for (const SqlToken& token : tokens) {
        FuzzCheck(!token.text.empty(), "no token is empty");
        if (token.kind == SqlTokenKind::String && (sql[at] == 'N' || sql[at] == 'n')) ++at;
        FuzzCheck(sql.substr(at, token.text.size()) == token.text, "the tokens spell the text", token.text);
        at += token.text.size();
    }
    FuzzCheck(at == sql.size(), "the tokens cover the whole text");
    return 0;
}
