// The Oracle-dialect bridge (tokenizer, tree and every rewrite) on any statement text. Beyond
// not crashing: a statement it translates keeps every non-empty string literal it held, as a
// literal of the translation (only SET ROLE turns its password into a text of its own), and
// a statement that SQLite reads as complete gives complete statements (the bridge ends no
// quoted text or comment early, nor leaves one open); a statement it cannot read raises
// EDatabaseError and nothing else.

#include "FuzzInput.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/sqlite/OracleBridge.h"
#include "platform/data/sqlite/SqlTokenizer.h"

#include <sqlite3.h>

#include <algorithm>

using namespace oracle_bridge;

namespace {

std::vector<std::string> Literals(std::string_view sql)
{
    std::vector<std::string> literals;
    for (const SqlToken& token : SqlTokenizer::Tokenize(sql))
        if (token.kind == SqlTokenKind::String && token.text != "''") literals.push_back(token.text);
    return literals;
}

bool IsSetRole(std::string_view sql)
{
    std::vector<std::string> words;
    for (const SqlToken& token : SqlTokenizer::Tokenize(sql)) {
        if (token.IsSignificant()) words.push_back(UpperCase(token.text));
        if (words.size() == 2) break;
    }
    return words == std::vector<std::string>{"SET", "ROLE"};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    Translation translation;
    try {
        translation = Translate(sql);
    } catch (const EDatabaseError&) {
        return 0;
    }
    // SQLite reads a text up to its first NUL byte, as sqlite3_complete does.
    const bool complete = sql.find('\0') == std::string_view::npos && sqlite3_complete((std::string(sql) + ";").c_str());
    std::vector<std::string> translated;
    for (const std::string& statement : translation.statements) {
        if (complete && statement.find('\0') == std::string::npos)
            FuzzCheck(sqlite3_complete((statement + ";").c_str()) != 0, "a translated statement is complete", statement);
        try {
            for (std::string& literal : Literals(statement)) translated.push_back(std::move(literal));
        } catch (const EDatabaseError&) {
            FuzzFailure("a translated statement can be read again", statement);
        }
    }
    if (IsSetRole(sql)) return 0;
    for (const std::string& literal : Literals(sql)) {
        const auto found = std::find(translated.begin(), translated.end(), literal);
        FuzzCheck(found != translated.end(), "the translation keeps the statement's literals", literal);
        translated.erase(found);
    }
    return 0;
}
