/*
 * Runs Oracle-dialect text on one SQLite handle. Run translates the text through
 * oracle_bridge::Translate. A lone transaction-control statement is run directly. Anything else is
 * checked against a moved file, and every piece is prepared through the statement cache before any
 * runs. Open cursors are buffered ahead of a write. The pieces run inside a numbered savepoint
 * when they write or are several, and the last one becomes a cursor when it has result columns.
 * The cursor list, the savepoint depth with its change counts, and changes_ are shared by Run, the
 * transaction methods and the cursors, which call back to register, recycle and report errors.
 */
#include "platform/data/sqlite/SqliteConnection.h"

#include "platform/core/TextUtils.h"
#include "platform/data/SavePointGuard.h"
#include "platform/data/SqlScanner.h"
#include "platform/data/sqlite/OracleBridge.h"
#include "platform/data/sqlite/SessionFunctions.h"
#include "platform/data/sqlite/SqliteCursor.h"

#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace {

// The first word of a statement in upper case, after blanks and comments.
std::string FirstKeyword(std::string_view sql)
{
    size_t i = 0;
    while (i < sql.size()) {
        if (static_cast<unsigned char>(sql[i]) <= 32) {
            ++i;
        } else if (sql.compare(i, 2, "--") == 0) {
            i = sql.find('\n', i);
            if (i == std::string_view::npos) return std::string();
        } else if (sql.compare(i, 2, "/*") == 0) {
            i = sql.find("*/", i + 2);
            if (i == std::string_view::npos) return std::string();
            i += 2;
        } else {
            break;
        }
    }
    size_t end = i;
    while (end < sql.size() && ((sql[end] >= 'A' && sql[end] <= 'Z') || (sql[end] >= 'a' && sql[end] <= 'z'))) ++end;
    return UpperCase(sql.substr(i, end - i));
}

// The length in parentheses of a declared text type ("VARCHAR2(100)" gives 100), else 0.
int DeclaredSize(const std::string& decl)
{
    const std::string upper = UpperCase(decl);
    // Types without CHAR, such as NUMBER(10), give 0. For "CHAR(10)", open is 4 and the comma or
    // bracket is at 7, so the text "10" is read.
    if (upper.find("CHAR") == std::string::npos) return 0;
    const size_t open = upper.find('(');
    if (open == std::string::npos) return 0;
    return StrToIntDef(upper.substr(open + 1, upper.find_first_of(",)", open) - open - 1), 0);
}

bool IsDateType(const std::string& decl)
{
    const std::string upper = UpperCase(decl);
    // A plain substring test on the upper-cased declaration, so any type whose name contains DATE
    // or TIMESTAMP counts.
    return upper.find("DATE") != std::string::npos || upper.find("TIMESTAMP") != std::string::npos;
}

}  // namespace

SqliteConnection::SqliteConnection(sqlite3* db, bool owned, std::string file)
    : db_(db), cache_(db), owned_(owned), file_(std::move(file))
{
    // SessionFunctions::State raises EDatabaseError for a handle without the bridge's functions.
    // The connection then runs with state_ null and never registers its cache.
    try {
        state_ = &oracle_bridge::SessionFunctions::State(db_);
        state_->SetStatements(&cache_);
    } catch (const EDatabaseError&) {
        state_ = nullptr;  // a handle without the bridge's functions
    }
    if (file_.empty()) {
        // The name of the main database is used in the locked and moved-file messages. A null
        // result leaves it empty.
        const char* name = sqlite3_db_filename(db_, "main");
        file_ = name != nullptr ? name : "";
    }
}

SqliteConnection::~SqliteConnection()
{
    // Iterates a copy because Orphan finishes the cursor, which calls RemoveCursor and erases it
    // from cursors_.
    for (SqliteCursor* cursor : std::vector<SqliteCursor*>(cursors_)) cursor->Orphan();
    // Unregisters the cache only if the session still points at this one.
    if (state_ != nullptr && state_->Statements() == &cache_) state_->SetStatements(nullptr);
    // A kept statement would hold the connection open.
    cache_.Clear();
    if (owned_) sqlite3_close_v2(db_);
}

const char* SqliteConnection::DriverName() const
{
    return "SQLITE";
}

EDatabaseError SqliteConnection::Error(int rc) const
{
    const std::string message = sqlite3_errmsg(db_);
    // Extended codes are masked to their primary code: SQLITE_BUSY_SNAPSHOT (517) & 0xff gives 5,
    // SQLITE_BUSY.
    const int primary = rc & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return EDatabaseError("Database '" + file_ + "' is locked by another connection and stayed locked past the busy time-out (" +
                              message + ")");
    return EDatabaseError(message);
}

void SqliteConnection::Fail(int rc) const
{
    throw Error(rc);
}

void SqliteConnection::AddCursor(SqliteCursor* cursor)
{
    cursors_.push_back(cursor);
}

void SqliteConnection::RemoveCursor(SqliteCursor* cursor)
{
    cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), cursor), cursors_.end());
}

void SqliteConnection::BufferCursors()
{
    // A copy again: Buffer ends in Finish, which removes the cursor from cursors_.
    for (SqliteCursor* cursor : std::vector<SqliteCursor*>(cursors_)) cursor->Buffer();
}

void SqliteConnection::Exec(const std::string& sql)
{
    sqlite3_stmt* raw = nullptr;
    // With a null tail the whole text is one statement. The StatementPtr returns it to the cache
    // on return or on a throw.
    const int rc = cache_.Acquire(sql, &raw, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    StatementPtr stmt(raw, StatementDeleter{&cache_});
    for (;;) {
        const int step = sqlite3_step(stmt.get());
        if (step == SQLITE_DONE) return;
        if (step != SQLITE_ROW) Fail(step);
    }
}

std::unique_ptr<DriverCursor> SqliteConnection::Execute(const std::string& sql, const DriverParams& params)
{
    return Run(sql, params, false);
}

std::unique_ptr<DriverCursor> SqliteConnection::Query(const std::string& sql, const DriverParams& params)
{
    return Run(sql, params, true);
}

bool SqliteConnection::RunControl(const std::string& statement)
{
    const std::string word = FirstKeyword(statement);
    // BEGIN and ROLLBACK buffer the open cursors first. Any other word than the six listed returns
    // false, and Run treats the text as an ordinary statement.
    if (word == "BEGIN" || word == "ROLLBACK") {
        BufferCursors();
    } else if (word != "COMMIT" && word != "END" && word != "SAVEPOINT" && word != "RELEASE") {
        return false;
    }
    // A rollback only drops what would have gone.
    if (word != "ROLLBACK") RequireFileInPlace();
    Exec(statement);
    // A control statement reports no changed rows.
    changes_ = 0;
    return true;
}

std::vector<SqliteConnection::StatementPtr> SqliteConnection::Prepare(const oracle_bridge::Translation& t)
{
    std::vector<StatementPtr> statements;
    for (const std::string& text : t.statements) {
        const char* tail = text.c_str();
        const char* const end = tail + text.size();
        // One translated text may hold several SQLite statements. Acquire moves tail past each one
        // it prepares and may yield no statement for a leftover of blanks or comments. Pieces
        // already prepared are released by the vector if a later one fails.
        while (tail < end) {
            sqlite3_stmt* raw = nullptr;
            const int rc = cache_.Acquire(std::string_view(tail, static_cast<size_t>(end - tail)), &raw, &tail);
            if (rc != SQLITE_OK) Fail(rc);
            if (raw != nullptr) statements.emplace_back(raw, StatementDeleter{&cache_});
        }
    }
    return statements;
}

void SqliteConnection::RequireFileInPlace() const
{
    int moved = 0;
    // When the file control call itself fails, the file is taken as still in place.
    if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0)
        throw EDatabaseError("Database '" + file_ + "' was removed or replaced while it was open: nothing more is read "
                             "from it or written to it (open it again to go on)");
}

std::unique_ptr<DriverCursor> SqliteConnection::Run(const std::string& sql, const DriverParams& params, bool needRows)
{
    const oracle_bridge::Translation t = oracle_bridge::Translate(sql);
    // The control path applies only when the translation gives exactly one statement.
    if (t.statements.size() == 1 && RunControl(t.statements[0])) {
        if (needRows) throw EDatabaseError("The statement returns no result set");
        return nullptr;
    }
    RequireFileInPlace();
    std::vector<StatementPtr> statements = Prepare(t);
    // Since everything is prepared first, a Query on a statement without result columns fails
    // before any piece has run.
    if (statements.empty() || (needRows && sqlite3_column_count(statements.back().get()) == 0))
        throw EDatabaseError("The statement returns no result set");
    bool writes = false;
    for (const StatementPtr& stmt : statements) writes = writes || sqlite3_stmt_readonly(stmt.get()) == 0;
    // Open cursors keep the rows they had: they are read to the end before anything changes.
    // That also ends their read transaction, so the write below starts from the newest data.
    if (writes) BufferCursors();
    std::optional<SavePointGuard> unit;
    // Keep is reached only after every piece ran. An exception leaves the guard to be destroyed
    // without it.
    if (writes || statements.size() > 1) {
        OpenUnit();
        unit.emplace(*this, SavePointGuard::Opened{});
    }
    std::unique_ptr<DriverCursor> cursor;
    for (size_t i = 0; i < statements.size(); ++i)
        cursor = RunStatement(statements[i].release(), params, i + 1 == statements.size(), t.dateColumns);
    if (unit) unit->Keep();
    return cursor;
}

std::unique_ptr<DriverCursor> SqliteConnection::RunStatement(sqlite3_stmt* raw, const DriverParams& params, bool last,
                                                             const std::vector<bool>& dateColumns)
{
    StatementPtr stmt(raw, StatementDeleter{&cache_});
    const int columns = sqlite3_column_count(raw);
    // A statement stepped to its end here reads texts and bytes where the caller keeps them; a
    // cursor, stepped later, gets its own copies.
    const bool cursor = last && columns > 0;
    // A cursor is stepped after this call returns, so its texts and bytes are copied
    // (SQLITE_TRANSIENT). A piece stepped here reads them in place (SQLITE_STATIC).
    Bind(raw, params, !cursor);
    const bool writes = sqlite3_stmt_readonly(raw) == 0;
    if (last && columns > 0) {
        changes_ = 0;
        auto cursor = std::make_unique<SqliteCursor>(*this, stmt.release(), dateColumns);
        // A result set from a writing statement is read to the end now, so the write is finished
        // inside the unit before Run keeps it.
        if (writes) cursor->Buffer();
        return cursor;
    }
    for (;;) {
        const int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail(rc);
    }
    // Only the last piece's changes are reported by RowsAffected.
    if (last) changes_ = sqlite3_changes64(db_);
    return nullptr;
}

std::vector<DriverColumn> SqliteConnection::Describe(sqlite3_stmt* stmt, const std::vector<bool>& dateColumns)
{
    const int columns = sqlite3_column_count(stmt);
    std::vector<DriverColumn> cols(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        DriverColumn& col = cols[static_cast<size_t>(c)];
        col.name = sqlite3_column_name(stmt, c);
        const char* decl = sqlite3_column_decltype(stmt, c);
        col.declType = decl != nullptr ? decl : "";
        col.size = DeclaredSize(col.declType);
        // dateColumns may be shorter than the column list; columns past its end are dates only by
        // their declared type.
        col.isDate = IsDateType(col.declType) || (static_cast<size_t>(c) < dateColumns.size() && dateColumns[static_cast<size_t>(c)]);
    }
    return cols;
}

void SqliteConnection::Bind(sqlite3_stmt* stmt, const DriverParams& params, bool inPlace) const
{
    const auto keep = inPlace ? SQLITE_STATIC : SQLITE_TRANSIENT;
    const int count = sqlite3_bind_parameter_count(stmt);
    for (int i = 1; i <= count; ++i) {
        const char* marker = sqlite3_bind_parameter_name(stmt, i);
        // The engine gives a null name for a bare "?". For ":EMP", marker + 1 drops the prefix and
        // leaves "EMP", which is matched with SameText.
        if (marker == nullptr) throw EDatabaseError("Unnamed parameter markers are not supported");
        const std::string_view name(marker + 1);
        // With duplicate names in params, the first match is bound.
        const auto found = std::find_if(params.begin(), params.end(), [&](const auto& p) { return SameText(p.first, name); });
        if (found == params.end()) throw EDatabaseError("No value for parameter '" + std::string(name) + "'");
        const Variant& v = *found->second;
        int rc = SQLITE_OK;
        switch (v.Type()) {
        case VarType::Null: rc = sqlite3_bind_null(stmt, i); break;
        case VarType::Boolean: rc = sqlite3_bind_int(stmt, i, v.AsBoolean() ? 1 : 0); break;
        case VarType::Int32:
        case VarType::Int64: rc = sqlite3_bind_int64(stmt, i, v.AsInt64()); break;
        case VarType::Double: rc = sqlite3_bind_double(stmt, i, v.AsFloat()); break;
        // A date is bound as its day number, the same form DateValue turns back into a TDateTime.
        case VarType::DateTime: rc = sqlite3_bind_double(stmt, i, v.AsDateTime().Val); break;
        case VarType::String: {
            // The server reads an empty text as NULL.
            const std::string& text = *v.StringIf();
            rc = text.empty() ? sqlite3_bind_null(stmt, i) : sqlite3_bind_text64(stmt, i, text.data(), text.size(), keep, SQLITE_UTF8);
            break;
        }
        case VarType::Bytes: {
            const Bytes& bytes = *v.BytesIf();
            // Unlike an empty text, empty bytes bind as a zero-length blob, not NULL.
            rc = bytes.empty() ? sqlite3_bind_zeroblob(stmt, i, 0) : sqlite3_bind_blob64(stmt, i, bytes.data(), bytes.size(), keep);
            break;
        }
        }
        if (rc != SQLITE_OK) Fail(rc);
    }
}

void SqliteConnection::StartTransaction()
{
    BufferCursors();
    // IMMEDIATE takes the write lock at the start, so later writes in the transaction do not meet
    // a lock partway through.
    Exec("BEGIN IMMEDIATE");
}

void SqliteConnection::Commit()
{
    RequireFileInPlace();
    Exec("COMMIT");
}

void SqliteConnection::Rollback()
{
    BufferCursors();
    Exec("ROLLBACK");
}

bool SqliteConnection::InTransaction() const
{
    if (sqlite3_get_autocommit(db_) != 0) return false;
    // While the only transaction is the one the outermost savepoint opened, no transaction counts
    // as started. For example, Run opening a unit in autocommit mode turns autocommit off, yet
    // InTransaction stays false.
    return !(savePoints_ > 0 && unitStartedTransaction_);
}

void SqliteConnection::SavePoint()
{
    BufferCursors();
    OpenUnit();
}

void SqliteConnection::OpenUnit()
{
    // Only the outermost savepoint records whether it began the transaction; nested ones leave the
    // flag as it is.
    if (savePoints_ == 0) unitStartedTransaction_ = sqlite3_get_autocommit(db_) != 0;
    // Names follow depth, so the first unit is korva_unit_1 and one nested inside it is
    // korva_unit_2; the release and rollback below rebuild the same name from savePoints_.
    Exec("SAVEPOINT korva_unit_" + IntToStr(savePoints_ + 1));
    ++savePoints_;
    // RollbackToSavePoint compares this count with the current total to tell whether the unit
    // wrote anything.
    unitChanges_.push_back(sqlite3_total_changes64(db_));
}

void SqliteConnection::ReleaseSavePoint()
{
    if (savePoints_ == 0) throw EDatabaseError("No savepoint is open: there is no unit to release");
    Exec("RELEASE korva_unit_" + IntToStr(savePoints_));
    --savePoints_;
    unitChanges_.pop_back();
}

void SqliteConnection::RollbackToSavePoint()
{
    if (savePoints_ == 0) throw EDatabaseError("No savepoint is open: there is no unit to roll back");
    // If the total changes still equal the count from when the unit opened, the rollback undoes
    // nothing, and open cursors are left to run.
    if (!unitChanges_.empty() && unitChanges_.back() != sqlite3_total_changes64(db_)) BufferCursors();
    const std::string name = "korva_unit_" + IntToStr(savePoints_);
    --savePoints_;
    unitChanges_.pop_back();
    Exec("ROLLBACK TO " + name);
    // ROLLBACK TO leaves the savepoint open, so RELEASE follows to close the unit.
    Exec("RELEASE " + name);
}
