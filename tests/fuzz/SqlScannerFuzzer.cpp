// The data layer's `:name` scanner (what TQuery lists as a statement's parameters) on any
// text. Beyond not crashing: every name is one the text spells after a colon, no two names
// are the same apart from the case of a to z, a blank text names none, and on a text the
// bridge can read the names are the bridge's parameters, in the same order, so that every
// parameter the data layer binds is one the translated statement holds. (Two spellings are
// left out of that last comparison: '#' in a name and "::", which only the scanner reads.)

#include "FuzzInput.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/SqlScanner.h"
#include "platform/data/sqlite/SqlTokenizer.h"

using namespace oracle_bridge;

namespace {

// The bridge's parameters: distinct apart from the case of a to z, in order of appearance.
bool BridgeParameters(std::string_view sql, std::vector<std::string>& names)
{
    try {
        for (const SqlToken& token : SqlTokenizer::Tokenize(sql)) {
            if (token.kind != SqlTokenKind::Parameter) continue;
            const std::string name = token.text.substr(1);
            bool known = false;
            for (const std::string& n : names) known = known || SameText(n, name);
            if (!known) names.push_back(name);
        }
    } catch (const EDatabaseError&) {
        return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view sql(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = SqlScanner::ParamNames(sql);
    for (std::size_t i = 0; i < names.size(); ++i) {
        FuzzCheck(!names[i].empty(), "no name is empty");
        FuzzCheck(sql.find(":" + names[i]) != std::string_view::npos, "a name follows a colon", names[i]);
        for (std::size_t k = 0; k < i; ++k) FuzzCheck(!SameText(names[i], names[k]), "names are distinct", names[i]);
    }
    if (SqlScanner::IsBlank(sql)) FuzzCheck(names.empty(), "a blank text names no parameter");

    if (sql.find('#') != std::string_view::npos || sql.find("::") != std::string_view::npos) return 0;
    std::vector<std::string> bridge;
    if (!BridgeParameters(sql, bridge)) return 0;
    FuzzCheck(bridge.size() == names.size(), "the scanner and the bridge name as many parameters");
    for (std::size_t i = 0; i < names.size(); ++i)
        FuzzCheck(SameText(bridge[i], names[i]), "the scanner and the bridge name the same parameters", names[i]);
    return 0;
}
