/*
 * Sets up the bridge's own tables by running each component's table definition in turn, then
 * UserStore's tables. Separately, it stores the server clock offset as a row of the settings
 * table.
 */
#include "platform/data/sqlite/SystemObjects.h"

#include "platform/data/sqlite/CallStatement.h"
#include "platform/data/sqlite/RoutineCaller.h"
#include "platform/data/sqlite/SequenceStatements.h"
#include "platform/data/sqlite/SessionFunctions.h"
#include "platform/data/sqlite/SqliteStatement.h"
#include "platform/data/sqlite/UserStore.h"

#include <sqlite3.h>

namespace oracle_bridge {

void SystemObjects::Create(sqlite3* db)
{
    ExecuteSql(db, SequenceStatements::kTableDefinition);
    ExecuteSql(db, CallStatement::kTableDefinition);
    ExecuteSql(db, SessionFunctions::kSettingTable);
    ExecuteSql(db, RoutineCaller::kCatalogDefinition);
    UserStore::CreateTables(db);
}

void SystemObjects::SetServerClockOffset(sqlite3* db, double days)
{
    SqliteStatement st(db, "INSERT OR REPLACE INTO korva$setting (name, value) VALUES (?1, ?2)");
    st.BindText(1, SessionFunctions::kClockOffsetSetting);
    // The offset is bound as a double through the raw handle, since SqliteStatement binds only
    // text, integers and blobs.
    sqlite3_bind_double(st.Handle(), 2, days);
    st.Run();
}

}  // namespace oracle_bridge
