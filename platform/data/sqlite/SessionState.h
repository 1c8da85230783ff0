#pragma once

#include "platform/data/sqlite/OracleBridge.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct sqlite3_value;

namespace oracle_bridge {

class StatementCache;

// The state of one database session (one SQLite connection), as Oracle keeps it per session:
// the logged-on user, the enabled role, the NLS settings, application contexts (the KORVA
// package keeps the current company there), the last value drawn from each sequence, and the
// translations of routine bodies already run. Used only by the connection's own thread(s),
// which SQLite serialises.
class SessionState {
public:
    SessionState();
    ~SessionState();
    SessionState(const SessionState&) = delete;
    SessionState& operator=(const SessionState&) = delete;

    const std::string& User() const { return user_; }
    void SetUser(std::string user) { user_ = std::move(user); }
    const std::string& Role() const { return role_; }
    void SetRole(std::string role) { role_ = std::move(role); }
    std::int64_t SessionId() const { return sessionId_; }

    char DecimalSeparator() const { return decimal_; }
    char GroupSeparator() const { return group_; }
    const std::string& DateFormat() const { return dateFormat_; }
    bool PortugueseDates() const { return portugueseDates_; }
    // Raises EDatabaseError for an unknown parameter or a value Oracle would refuse.
    void SetNls(const std::string& upperName, const std::string& value);

    // An application context attribute (names in upper case); null when unset.
    sqlite3_value* Context(const std::string& space, const std::string& attribute) const;
    void SetContext(const std::string& space, const std::string& attribute, sqlite3_value* value);

    void SetCurrentValue(const std::string& sequence, std::int64_t v) { currval_[sequence] = v; }
    bool CurrentValue(const std::string& sequence, std::int64_t& v) const;

    // Nesting of routine calls, to stop runaway recursion.
    int& CallDepth() { return callDepth_; }
    // The bridge's translation of a routine body, kept by body text.
    const Translation& BodyTranslation(const std::string& body);
    // Where the bridge's own statements (routine lookups and bodies, settings) are kept for
    // reuse: the cache of the data layer's connection on this handle, null without one.
    StatementCache* Statements() const { return statements_; }
    void SetStatements(StatementCache* cache) { statements_ = cache; }

private:
    struct ValueDeleter {
        void operator()(sqlite3_value* v) const;
    };
    std::string user_, role_;
    std::int64_t sessionId_ = 0;
    char decimal_ = '.', group_ = ',';
    std::string dateFormat_ = "DD/MM/YYYY";
    bool portugueseDates_ = false;
    std::map<std::string, std::unique_ptr<sqlite3_value, ValueDeleter>> context_;
    std::map<std::string, std::int64_t> currval_;
    std::map<std::string, Translation> bodies_;
    int callDepth_ = 0;
    StatementCache* statements_ = nullptr;
};

}  // namespace oracle_bridge
