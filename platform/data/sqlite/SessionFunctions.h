#pragma once

#include "platform/data/sqlite/SessionState.h"

struct sqlite3;

namespace oracle_bridge {

// The functions behind the session's view of the server, registered on each connection with
// the connection's SessionState (freed with the connection):
//   KORVA$SYSDATE()            the server clock: local time plus the offset kept in the
//                              database (korva$setting SERVER_CLOCK_OFFSET_DAYS), to the second
//   KORVA$USER(), SYS_CONTEXT(namespace, attribute), KORVA$SESSION_ID()
//   KORVA$NEXTVAL(seq), KORVA$CURRVAL(seq)
//   KORVA$SET_ROLE(role, password), KORVA$SET_NLS(parameter, value)
//   KORVA$FUNC(routine, ...), KORVA$PROC(routine, ...)  (RoutineCaller)
class SessionFunctions {
public:
    static void Register(sqlite3* db);
    // The state of a connection set up by Register; raises EDatabaseError for another one.
    static SessionState& State(sqlite3* db);
    static constexpr const char* kSettingTable =
        "CREATE TABLE IF NOT EXISTS korva$setting (name TEXT PRIMARY KEY, value)";
    static constexpr const char* kClockOffsetSetting = "SERVER_CLOCK_OFFSET_DAYS";
};

}  // namespace oracle_bridge
