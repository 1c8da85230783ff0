#pragma once

struct sqlite3;

namespace oracle_bridge {

// Creates the bridge's own objects in a database file, when they are missing: the sequence
// table, the empty table of call statements, the settings table (server clock offset), users and roles, and the routine catalog
// KORVA.KORVA_ROTINA. A KORVA database needs them before its schema is loaded.
class SystemObjects {
public:
    static void Create(sqlite3* db);
    // The server clock's offset from this machine's clock, in days (0.125 is three hours).
    static void SetServerClockOffset(sqlite3* db, double days);
};

}  // namespace oracle_bridge
