#pragma once

#include "platform/data/sqlite/SqlToken.h"

#include <string_view>
#include <vector>

namespace oracle_bridge {

// Splits an Oracle statement into tokens. Raises EDatabaseError for a text that cannot be
// read: an unterminated string, quoted identifier or comment, or an empty quoted identifier.
class SqlTokenizer {
public:
    static std::vector<SqlToken> Tokenize(std::string_view sql);
};

}  // namespace oracle_bridge
