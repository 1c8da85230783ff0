#pragma once

#include "platform/core/TStringList.h"
#include "platform/data/HostHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class DriverConnection;
class TDataSet;

// A database connection component. It is found by its DatabaseName, regardless of the case
// of a to z, from every query that names it ("Data_Base" and "data_base" are one database).
//
// It works either on a host handle it is attached to (AttachHandle: the connection is used as
// it is; nothing is set up, registered or closed on it) or on a connection of its own, opened
// from the parameter list (lines NAME=VALUE) when a statement runs with neither; after such
// an opening the AfterConnect event runs once. The own connection's parameters: "SERVER NAME"
// (the database file), "USER NAME" and "PASSWORD" (the login), and optionally "BUSY TIMEOUT"
// (milliseconds to wait for a database locked by another process).
//
// Every statement of every thread on this database is serialised by one lock (StatementLock).
class TDatabase {
public:
    TDatabase();
    explicit TDatabase(std::string databaseName);
    // Closes the data sets still open on it, then closes (or releases) its connection.
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string name);
    // The registered database of that name, or null.
    static TDatabase* Find(std::string_view databaseName);

    // "ORACLE" (the dialect the statements are written in) or "SQLITE"; both run on the
    // SQLite driver. Another name fails at connection.
    const std::string& DriverName() const { return driverName_; }
    void SetDriverName(std::string name) { driverName_ = std::move(name); }

    TStringList& Params() { return params_; }
    const TStringList& Params() const { return params_; }

    // Runs once after an own connection has opened. A failure in it reaches the statement
    // that caused the opening; the connection stays open and the event does not run again.
    std::function<void(TDatabase&)> AfterConnect;
    // Runs before an own connection opens, with "USER NAME" and "PASSWORD" from the
    // parameter list; the handler may fill them. What it sets is used for this login only.
    std::function<void(TDatabase&, TStringList& loginParams)> OnLogin;

    // Opens an own connection unless it is connected or attached.
    void Open();
    // Closes every data set open on it; then closes an own connection or releases a handle.
    void Close();
    bool Connected() const;
    bool Attached() const;

    // Closes first, then works on the host's connection. A null handle attaches nothing; a
    // handle that is not one of ours is refused with EDatabaseError, leaving the database
    // closed.
    void AttachHandle(const void* handle);
    // Releases the host's connection without closing it, or closes an own connection
    // (closing the data sets first): the next statement connects again.
    void DetachHandle();
    // A new handle for the host on this database's connection (connecting first when
    // needed); the caller frees it with FreeHostHandle, which leaves the connection open.
    KorvaHostHandle* CreateHostHandle();

    void StartTransaction();  // EDatabaseError when one is already open
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Runs one statement that returns no rows; returns the rows it changed.
    std::int64_t Execute(const std::string& sql);

    int DataSetCount() const;
    void CloseDataSets();

    // The lock that serialises every use of the connection. Hold it for any call into the
    // connection or one of its cursors.
    std::recursive_mutex& StatementLock() const { return lock_; }
    // The connection, opening an own one first when there is none (under the lock).
    DriverConnection& Connection();

    // Used by TQuery: a data set open on this database is closed with it.
    void RegisterDataSet(TDataSet* dataSet);
    void UnregisterDataSet(TDataSet* dataSet);

private:
    void OpenOwn();
    void Release();

    std::string databaseName_;
    std::string driverName_ = "ORACLE";
    TStringList params_;
    std::unique_ptr<DriverConnection> connection_;
    bool attached_ = false;
    mutable std::recursive_mutex lock_;
    std::vector<TDataSet*> dataSets_;
};
