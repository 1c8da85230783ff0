#pragma once

#include <string>

namespace oracle_bridge {

// A statement that runs a call of one of the bridge's functions for its effect (a procedure,
// SET ROLE, an NLS setting) and gives no rows, so that it runs to its end wherever it is
// executed rather than when a row is fetched. The call's result is always NULL, so nothing is
// ever inserted into the empty table korva$call.
class CallStatement {
public:
    static std::string For(const std::string& call);
    static constexpr const char* kTableDefinition = "CREATE TABLE IF NOT EXISTS korva$call (done INTEGER)";
};

}  // namespace oracle_bridge
