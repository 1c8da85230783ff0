#pragma once

#include "platform/data/sqlite/SqlToken.h"

#include <string_view>
#include <vector>

namespace oracle_bridge {

// Splits an Oracle statement into tokens. Raises EDatabaseError for a text that cannot be
// read: an unterminated string, quoted identifier or comment, an empty quoted identifier, or
// a backquote or an opening bracket outside them (ORA-00911), which Oracle does not take.
class SqlTokenizer {
public:
    static std::vector<SqlToken> Tokenize(std::string_view sql);
};

}  // namespace oracle_bridge
