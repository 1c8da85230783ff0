/*
 * Holds one connection's session data. The constructor draws a random session id. SetNls validates
 * settings before storing them. Context values are stored as duplicated sqlite3_value objects
 * released by sqlite3_value_free. Sequence values drawn by NEXTVAL are kept by name, and
 * routine-body translations are cached by body text for the whole session.
 */
#include "platform/data/sqlite/SessionState.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"

#include <openssl/rand.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>

namespace oracle_bridge {

void SessionState::ValueDeleter::operator()(sqlite3_value* v) const { sqlite3_value_free(v); }

SessionState::SessionState()
{
    std::uint64_t id = 0;
    // Falls back to the steady clock's tick count when OpenSSL cannot supply random bytes.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&id), sizeof id) != 1)
        id = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    // Shifting right one bit clears the sign bit, so the id lies between 0 and 2^63-1.
    sessionId_ = static_cast<std::int64_t>(id >> 1);  // positive, as Oracle's session ids
}

SessionState::~SessionState() = default;

void SessionState::SetNls(const std::string& upperName, const std::string& value)
{
    if (upperName == "NLS_NUMERIC_CHARACTERS") {
        // The value holds decimal then group character; for example ",." sets decimal ',' and
        // group '.'. Identical characters, digits, signs and angle brackets are refused.
        const bool valid = value.size() == 2 && value[0] != value[1] &&
                           std::strchr("0123456789+-<>", value[0]) == nullptr &&
                           std::strchr("0123456789+-<>", value[1]) == nullptr;
        if (!valid) throw EDatabaseError("ORA-12705: invalid NLS_NUMERIC_CHARACTERS value");
        decimal_ = value[0];
        group_ = value[1];
    } else if (upperName == "NLS_DATE_FORMAT") {
        // Only a blank format is refused; any other value is stored untrimmed and unchecked.
        if (Trim(value).empty()) throw EDatabaseError("ORA-01821: date format not recognized");
        dateFormat_ = value;
    } else if (upperName == "NLS_DATE_LANGUAGE" || upperName == "NLS_LANGUAGE") {
        const std::string v = UpperCase(value);
        // Any value containing PORTUGUESE turns Portuguese dates on, and AMERICAN or ENGLISH turns
        // them off.
        portugueseDates_ = v.find("PORTUGUESE") != std::string::npos;
        if (!portugueseDates_ && v != "AMERICAN" && v != "ENGLISH")
            throw EDatabaseError("ORA-12705: unsupported NLS language " + value);
    } else if (upperName != "NLS_TERRITORY" && upperName != "NLS_SORT" && upperName != "NLS_COMP") {
        throw EDatabaseError("ORA-02248: invalid option for ALTER SESSION: " + upperName);
    }
}

sqlite3_value* SessionState::Context(const std::string& space, const std::string& attribute) const
{
    // Each attribute is stored under the single key "SPACE.ATTRIBUTE".
    const auto it = context_.find(space + "." + attribute);
    return it == context_.end() ? nullptr : it->second.get();
}

void SessionState::SetContext(const std::string& space, const std::string& attribute, sqlite3_value* value)
{
    // The value is duplicated, so the caller keeps its own. A null value stores an empty pointer,
    // which Context reports as unset.
    context_[space + "." + attribute].reset(value ? sqlite3_value_dup(value) : nullptr);
}

bool SessionState::CurrentValue(const std::string& sequence, std::int64_t& v) const
{
    const auto it = currval_.find(sequence);
    if (it == currval_.end()) return false;
    v = it->second;
    return true;
}

const Translation& SessionState::BodyTranslation(const std::string& body)
{
    auto it = bodies_.find(body);
    // Each distinct body text is translated once; std::map keeps the returned reference valid as
    // later bodies are added.
    if (it == bodies_.end()) it = bodies_.emplace(body, Translate(body)).first;
    return it->second;
}

}  // namespace oracle_bridge
