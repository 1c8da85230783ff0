/*
 * Ties one savepoint to the guard's lifetime: the destructor rolls back to it unless Keep released
 * it first, and Keep marks the guard only once the release has returned.
 */
#include "platform/data/SavePointGuard.h"

#include "platform/data/Driver.h"

#include <exception>

SavePointGuard::SavePointGuard(DriverConnection& connection) : connection_(connection)
{
    connection_.SavePoint();
}

SavePointGuard::SavePointGuard(DriverConnection& connection, Opened) : connection_(connection) {}

SavePointGuard::~SavePointGuard()
{
    if (kept_)
        return;
    try {
        connection_.RollbackToSavePoint();
    } catch (const std::exception&) {
        // The failure that ended the unit is the one reported.
    }
}

void SavePointGuard::Keep()
{
    connection_.ReleaseSavePoint();
    kept_ = true;
}
