/*
 * Runs statements through the driver connection of a named TDatabase and serves their rows to the
 * TDataSet base through OpenSource, FetchRow and CloseSource. Opening converts the parameters,
 * runs the query under the database's statement lock and reads the first row at once to settle the
 * column kinds. It keeps the cursor, and the database it opened on, until CloseSource releases
 * both. Cached changes are written through the attached TUpdateSQL, whose back-pointer this class
 * keeps in step, and every edit of the SQL lines closes the query and parses its parameters again.
 */
#include "platform/data/TQuery.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/Driver.h"
#include "platform/data/SavePointGuard.h"
#include "platform/data/TDatabase.h"
#include "platform/data/TUpdateSQL.h"

#include <mutex>

namespace {

bool Has(const std::string& upper, const char* word)
{
    return upper.find(word) != std::string::npos;
}

// Booleans count as integers, and text or any other variant type falls back to ftString.
TFieldType KindOfValue(const Variant& value)
{
    switch (value.Type()) {
    case VarType::Boolean:
    case VarType::Int32:
    case VarType::Int64: return ftInteger;
    case VarType::Double: return ftFloat;
    case VarType::DateTime: return ftDateTime;
    case VarType::Bytes: return ftBlob;
    default: return ftString;
    }
}

// The field kind of a result column: from its declared type, else from the value it has in
// the first row.
TFieldType KindOf(const DriverColumn& column, const Variant* firstValue)
{
    if (column.isDate) return ftDateTime;
    const std::string decl = UpperCase(column.declType);
    // These are substring tests run in this order, so the first match decides. 'NUMBER(10)' is a
    // float because NUMBER is tested before INT, 'VARCHAR2' is a string, 'LONG RAW' is a blob
    // (only exactly LONG is memo), and 'TIMESTAMP' is a date-time.
    if (Has(decl, "CLOB") || decl == "LONG") return ftMemo;
    if (Has(decl, "CHAR") || Has(decl, "TEXT") || Has(decl, "STRING")) return ftString;
    if (Has(decl, "BLOB") || Has(decl, "RAW") || Has(decl, "BINARY")) return ftBlob;
    if (Has(decl, "NUMBER") || Has(decl, "NUMERIC") || Has(decl, "DEC") || Has(decl, "FLOAT") || Has(decl, "REAL") ||
        Has(decl, "DOUBLE"))
        return ftFloat;
    if (Has(decl, "INT") || Has(decl, "BOOL")) return ftInteger;
    if (Has(decl, "TIME")) return ftDateTime;
    if (!decl.empty()) return ftString;
    // A column with no declared type and no first row is text.
    return firstValue != nullptr ? KindOfValue(*firstValue) : ftString;
}

}  // namespace

TQuery::TQuery()
{
    // The callback holds this, so every edit of the SQL lines reaches SqlChanged for as long as
    // the query lives.
    sql_.OnChange = [this] { SqlChanged(); };
}

TQuery::TQuery(std::string databaseName) : TQuery()
{
    databaseName_ = std::move(databaseName);
}

TQuery::~TQuery()
{
    Close();
    // Clears the update object's back-pointer so that it never points at a destroyed query.
    if (updateObject_ != nullptr) updateObject_->dataSet_ = nullptr;
}

void TQuery::SetDatabaseName(std::string name)
{
    CheckInactive("change the database");
    databaseName_ = std::move(name);
}

TDatabase& TQuery::Database() const
{
    TDatabase* db = TDatabase::Find(databaseName_);
    if (db == nullptr) throw EDatabaseError("Unknown database: '" + databaseName_ + "'");
    return *db;
}

void TQuery::SetUpdateObject(TUpdateSQL* updateObject)
{
    if (updateObject_ == updateObject) return;
    // The old object is detached first. The new one is then taken from any query it served, so an
    // update object and a query always point at each other in pairs.
    if (updateObject_ != nullptr) updateObject_->dataSet_ = nullptr;
    if (updateObject != nullptr && updateObject->dataSet_ != nullptr) updateObject->dataSet_->updateObject_ = nullptr;
    updateObject_ = updateObject;
    if (updateObject_ != nullptr) updateObject_->dataSet_ = this;
}

void TQuery::SqlChanged()
{
    // Closing comes first, so an open cursor never outlives the text and parameters it was opened
    // with.
    Close();
    params_.ParseSQL(sql_.Text());
}

void TQuery::CheckText() const
{
    // Text made only of blanks counts as no statement.
    if (Trim(sql_.Text()).empty()) throw EDatabaseError("No SQL statement available");
}

namespace {

// The parameters as the engine takes them: a text or bytes as the parameter holds them, any
// other value converted here and kept for the statement's call.
class EngineParams {
public:
    explicit EngineParams(const TParams& params)
    {
        // Reserving the full count keeps converted_ from reallocating, so the pointers into it
        // that params_ stores stay valid. Without the reserve, a later push_back could leave the
        // earlier entries dangling.
        converted_.reserve(static_cast<size_t>(params.Count()));
        for (int i = 0; i < params.Count(); ++i) {
            const TParam& p = params[i];
            // The first unbound parameter raises before anything reaches the database.
            if (!p.Bound()) throw EDatabaseError("No value for parameter '" + p.Name() + "'");
            if (p.SendsValueAsIs()) {
                // Points at the TParam's own value, so the TParams must not change while the
                // statement runs.
                params_.emplace_back(p.Name(), &p.Value());
            } else {
                converted_.push_back(p.EngineValue());
                params_.emplace_back(p.Name(), &converted_.back());
            }
        }
    }
    const DriverParams& Params() const { return params_; }

private:
    std::vector<Variant> converted_;
    DriverParams params_;
};

}  // namespace

void TQuery::ExecSQL()
{
    CheckInactive("run a statement");
    CheckText();
    // Parameters are converted before the lock is taken, so a conversion error never reaches the
    // connection.
    const EngineParams engine(params_);
    const DriverParams& params = engine.Params();
    TDatabase& db = Database();
    // The lock is held through RowsAffected, so no other statement on this database can change the
    // count in between.
    std::lock_guard<std::recursive_mutex> lock(db.StatementLock());
    DriverConnection& connection = db.Connection();
    // The handle Execute returns is released at once; only the row count is kept.
    connection.Execute(Text(), params).reset();
    rowsAffected_ = connection.RowsAffected();
}

void TQuery::OpenSource(std::vector<TFieldDef>& columns)
{
    CheckText();
    const EngineParams engine(params_);
    const DriverParams& params = engine.Params();
    TDatabase& db = Database();
    std::lock_guard<std::recursive_mutex> lock(db.StatementLock());
    DriverConnection& connection = db.Connection();
    // The statement runs with the lock held. openOn_ records the database, so later fetches and
    // the release lock and unregister on that same database.
    cursor_ = connection.Query(Text(), params);
    db.RegisterDataSet(this);
    openOn_ = &db;
    const std::vector<DriverColumn>& cols = cursor_->Columns();
    // The first row is read now, so that KindOf can use its values for columns with no declared
    // type. It is kept and handed out by the first FetchRow.
    firstRowPending_ = cursor_->Fetch();
    firstRow_.clear();
    for (int i = 0; firstRowPending_ && i < static_cast<int>(cols.size()); ++i) firstRow_.push_back(cursor_->Value(i));
    for (size_t i = 0; i < cols.size(); ++i) {
        const Variant* first = firstRowPending_ ? &firstRow_[i] : nullptr;
        columns.push_back(TFieldDef{cols[i].name, KindOf(cols[i], first), cols[i].size});
    }
    // With no rows the cursor is released at once, but the query stays registered with the
    // database until CloseSource.
    if (!firstRowPending_) cursor_.reset();
}

bool TQuery::FetchRow(std::vector<Variant>& row)
{
    // The buffered first row is handed out without touching the database.
    if (firstRowPending_) {
        firstRowPending_ = false;
        row = std::move(firstRow_);
        firstRow_.clear();
        return true;
    }
    if (!cursor_ || openOn_ == nullptr) return false;
    std::lock_guard<std::recursive_mutex> lock(openOn_->StatementLock());
    // At the end of the rows the cursor is released, so any later call returns false at once.
    if (!cursor_->Fetch()) {
        cursor_.reset();
        return false;
    }
    const int n = static_cast<int>(cursor_->Columns().size());
    row.clear();
    row.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) row.push_back(cursor_->Value(i));
    return true;
}

void TQuery::ReleaseCursor()
{
    // A cursor that was never registered needs no lock and no unregister.
    if (openOn_ == nullptr) {
        cursor_.reset();
        return;
    }
    // The pointer is copied because openOn_ is cleared before the unregister call.
    TDatabase* db = openOn_;
    std::lock_guard<std::recursive_mutex> lock(db->StatementLock());
    cursor_.reset();
    openOn_ = nullptr;
    db->UnregisterDataSet(this);
}

void TQuery::CloseSource()
{
    ReleaseCursor();
    firstRow_.clear();
    firstRowPending_ = false;
}

bool TQuery::SourceCanModify() const
{
    return CachedUpdates() || updateObject_ != nullptr;
}

void TQuery::ApplyChanges(const std::vector<PendingUpdate>& updates)
{
    bool writes = false;
    for (const PendingUpdate& u : updates) writes = writes || (updateObject_ != nullptr && updateObject_->Writes(u.kind));
    // A query with neither an update object nor cached updates is read-only. With cached updates
    // but no update object, the changes cannot be written.
    if (updateObject_ == nullptr && !CachedUpdates())
        throw EDatabaseError("Cannot modify a read-only dataset");
    if (updateObject_ == nullptr) throw EDatabaseError("No update object to apply the cached updates with");
    // When every update's statement is blank, nothing touches the database and the changes stay in
    // memory only.
    if (!writes) return;
    TDatabase& db = Database();
    // The lock is recursive because each Apply runs a nested TQuery, whose ExecSQL takes this same
    // database's lock again on this thread.
    std::lock_guard<std::recursive_mutex> lock(db.StatementLock());
    DriverConnection& connection = db.Connection();
    // All updates of the batch share one savepoint unit. Keep is reached only after every Apply
    // has returned, so a failing update (for example 'Update failed' on zero rows) leaves the unit
    // without Keep.
    SavePointGuard unit(connection);
    for (const PendingUpdate& u : updates) updateObject_->Apply(u.kind, *u.values, *u.old);
    unit.Keep();
}
