/*
 * Keeps a process-wide, mutex-guarded registry of named databases and manages each database's
 * single connection, opened on first use from its parameters or wrapped around a host handle.
 * Every method touching the connection takes the recursive statement lock, so public methods can
 * call one another under it, as AttachHandle calls Close. Closing first closes and unregisters
 * every registered data set, then drops the connection. Connection() is the path by which
 * statements, handles and transactions open an own connection when there is none.
 */
#include "platform/data/TDatabase.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/Driver.h"
#include "platform/data/TDataSet.h"
#include "platform/data/sqlite/SqliteDriver.h"

#include <algorithm>

namespace {

// Every database that has a name, for queries to find it by that name.
struct Registry {
    std::mutex lock;
    std::vector<TDatabase*> databases;
};

Registry& TheRegistry()
{
    // A function-local static is built once on first use, and its initialisation is thread-safe.
    static Registry registry;
    return registry;
}

}  // namespace

TDatabase::TDatabase() = default;

TDatabase::TDatabase(std::string databaseName)
{
    SetDatabaseName(std::move(databaseName));
}

TDatabase::~TDatabase()
{
    // Only Exception types are caught; after one, the database is still removed from the registry
    // below.
    try {
        Close();
    } catch (const Exception&) {
        // Closing a connection raises nothing the owner could still act on.
    }
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    r.databases.erase(std::remove(r.databases.begin(), r.databases.end(), this), r.databases.end());
}

void TDatabase::SetDatabaseName(std::string name)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    // Names compare without regard to case; an empty name never clashes and this database never
    // clashes with itself. The check runs before any change, so a clash leaves the old name
    // registered.
    for (TDatabase* db : r.databases)
        if (db != this && !name.empty() && SameText(db->databaseName_, name))
            throw EDatabaseError("Duplicate database name '" + name + "'");
    r.databases.erase(std::remove(r.databases.begin(), r.databases.end(), this), r.databases.end());
    databaseName_ = std::move(name);
    // A database with an empty name stays out of the registry, so Find cannot return it.
    if (!databaseName_.empty()) r.databases.push_back(this);
}

TDatabase* TDatabase::Find(std::string_view databaseName)
{
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> guard(r.lock);
    for (TDatabase* db : r.databases)
        if (SameText(db->databaseName_, databaseName)) return db;
    return nullptr;
}

bool TDatabase::Connected() const
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return connection_ != nullptr;
}

bool TDatabase::Attached() const
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return connection_ != nullptr && attached_;
}

void TDatabase::Open()
{
    Connection();
}

DriverConnection& TDatabase::Connection()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // A closed database opens an own connection here on first use; an attached handle has already
    // set connection_, so it is used as it is.
    if (connection_ == nullptr) OpenOwn();
    return *connection_;
}

void TDatabase::OpenOwn()
{
    // An empty driver name is accepted as well as ORACLE and the SQLite name; every accepted name
    // opens through SqliteDriver.
    if (!SameText(driverName_, "ORACLE") && !SameText(driverName_, SqliteDriver::Name) && !driverName_.empty())
        throw EDatabaseError("Unknown database driver '" + driverName_ + "'");
    // A separate login list, so what OnLogin writes never reaches params_.
    TStringList login;
    login.SetValue("USER NAME", params_.Values("USER NAME"));
    login.SetValue("PASSWORD", params_.Values("PASSWORD"));
    if (OnLogin) OnLogin(*this, login);
    SqliteDriver::Login l;
    l.file = params_.Values("SERVER NAME");
    l.user = login.Values("USER NAME");
    l.password = login.Values("PASSWORD");
    // A missing or non-numeric BUSY TIMEOUT gives -1; " 250 " is trimmed and gives 250.
    l.busyTimeoutMs = StrToIntDef(Trim(params_.Values("BUSY TIMEOUT")), -1);
    connection_ = SqliteDriver::Open(l);
    // connection_ is set before AfterConnect runs, so a throwing handler leaves the connection
    // open, and since connection_ is then non-null, OpenOwn and the event do not run again.
    attached_ = false;
    if (AfterConnect) {
        // The handler is copied, so it stays alive for the call even if it reassigns AfterConnect.
        const auto handler = AfterConnect;
        handler(*this);
    }
}

void TDatabase::Close()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Data sets are closed while the connection still exists, before Release drops it.
    CloseDataSets();
    Release();
}

void TDatabase::Release()
{
    connection_.reset();
    attached_ = false;
}

void TDatabase::AttachHandle(const void* handle)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Close runs even for a null handle, so AttachHandle(nullptr) just leaves the database closed.
    Close();
    if (handle == nullptr) return;
    if (const char* why = CheckHostHandle(handle)) throw EDatabaseError(std::string("Invalid database handle: ") + why);
    const auto* h = static_cast<const KorvaHostHandle*>(handle);
    if (!SameText(h->driver, SqliteDriver::Name))
        throw EDatabaseError(std::string("Invalid database handle: driver '") + h->driver + "' is not supported");
    // Only handles naming the SQLite driver reach this cast; attached_ marks the connection as the
    // host's.
    connection_ = SqliteDriver::Attach(static_cast<sqlite3*>(h->native));
    attached_ = true;
}

void TDatabase::DetachHandle()
{
    Close();
}

KorvaHostHandle* TDatabase::CreateHostHandle()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Connection() may open an own connection; it takes the same recursive lock again without
    // blocking.
    DriverConnection& connection = Connection();
    KorvaHostHandle* handle = ::CreateHostHandle(connection.DriverName(), connection.NativeHandle());
    if (handle == nullptr) throw EOutOfResources("Cannot create a database handle");
    return handle;
}

void TDatabase::StartTransaction()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    DriverConnection& connection = Connection();
    // A second transaction is refused rather than nested.
    if (connection.InTransaction()) throw EDatabaseError("A transaction is already active");
    connection.StartTransaction();
}

void TDatabase::Commit()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Commit and Rollback never open a connection: with none they fail just as with no active
    // transaction.
    if (connection_ == nullptr || !connection_->InTransaction()) throw EDatabaseError("No transaction is active");
    connection_->Commit();
}

void TDatabase::Rollback()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (connection_ == nullptr || !connection_->InTransaction()) throw EDatabaseError("No transaction is active");
    connection_->Rollback();
}

bool TDatabase::InTransaction() const
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return connection_ != nullptr && connection_->InTransaction();
}

std::int64_t TDatabase::Execute(const std::string& sql)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    DriverConnection& connection = Connection();
    // The returned cursor is dropped at once; RowsAffected is read under the same lock, so no
    // other thread's statement runs in between.
    connection.Execute(sql, DriverParams()).reset();
    return connection.RowsAffected();
}

int TDatabase::DataSetCount() const
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    return static_cast<int>(dataSets_.size());
}

void TDatabase::CloseDataSets()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Each pass takes the last data set and unregisters it explicitly, so the loop ends even when
    // Close leaves it registered; when Close has already unregistered it, the second removal
    // changes nothing.
    while (!dataSets_.empty()) {
        TDataSet* ds = dataSets_.back();
        ds->Close();
        UnregisterDataSet(ds);
    }
}

void TDatabase::RegisterDataSet(TDataSet* dataSet)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    // Registering a data set twice keeps one entry.
    if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end()) dataSets_.push_back(dataSet);
}

void TDatabase::UnregisterDataSet(TDataSet* dataSet)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), dataSet), dataSets_.end());
}
