#pragma once

class DriverConnection;

// One unit (a savepoint) on a connection, ended on every path: Keep() keeps its statements;
// a guard that goes without Keep() — a failure on the way — undoes them. A rollback that
// fails while undoing is dropped, so that the failure that ended the unit is the one that
// reaches the caller.
class SavePointGuard {
public:
    // Opens the unit with DriverConnection::SavePoint.
    explicit SavePointGuard(DriverConnection& connection);
    // Takes over the unit that the caller has just opened on the connection itself.
    struct Opened {};
    SavePointGuard(DriverConnection& connection, Opened);
    ~SavePointGuard();
    SavePointGuard(const SavePointGuard&) = delete;
    SavePointGuard& operator=(const SavePointGuard&) = delete;

    // Releases the unit, keeping its statements. When the release fails, its error is
    // raised and the guard still undoes the unit.
    void Keep();

private:
    DriverConnection& connection_;
    bool kept_ = false;
};
