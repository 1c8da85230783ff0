#pragma once

#include "platform/data/TDataSet.h"
#include "platform/data/TParams.h"
#include "platform/data/TSQLLines.h"

#include <cstdint>
#include <memory>
#include <string>

class DriverCursor;
class TDatabase;
class TUpdateSQL;

// A statement on the database named by DatabaseName (matched regardless of the case of a to
// z, looked up when the statement runs). Its SQL is a list of lines sent joined, each line
// followed by CR LF. Changing the SQL closes the query and lists its parameters afresh from
// the `:name` markers (values are dropped): a marker is not read inside a quoted text, a
// quoted identifier or a comment, `:=` and `::` are no markers, a name may be a
// number (`:1`), and each distinct name (regardless of case) gives one parameter in order of
// first appearance.
//
// Open runs a statement that yields rows (one that does not is refused before it runs) and
// fetches them lazily; ExecSQL runs any statement on a closed query. A statement runs as one
// unit: when it fails nothing of it stays written. An open query keeps the rows its statement
// had when it opened: before a write, a transaction start or a rollback on the connection,
// the rows it has not fetched yet are read into memory. The query holds no lock between
// calls; each call into the database takes the database's lock.
class TQuery : public TDataSet {
public:
    TQuery();
    explicit TQuery(std::string databaseName);
    ~TQuery() override;

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string name);
    // The database of that name; raises EDatabaseError when none is registered.
    TDatabase& Database() const;

    TSQLLines& SQL() { return sql_; }
    const TSQLLines& SQL() const { return sql_; }
    // The text sent to the database.
    std::string Text() const { return sql_.Text(); }

    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    int ParamCount() const { return params_.Count(); }
    TParam& ParamByName(std::string_view name) { return params_.ParamByName(name); }

    void ExecSQL();
    // Rows changed by the last ExecSQL.
    std::int64_t RowsAffected() const { return rowsAffected_; }

    // The update object that writes this query's changes; the query does not own it.
    TUpdateSQL* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(TUpdateSQL* updateObject);

protected:
    void OpenSource(std::vector<TFieldDef>& columns) override;
    bool FetchRow(std::vector<Variant>& row) override;
    void CloseSource() override;
    void ApplyChanges(const std::vector<PendingUpdate>& updates) override;
    bool SourceCanModify() const override;

private:
    void SqlChanged();
    void CheckText() const;
    void ReleaseCursor();

    std::string databaseName_;
    TSQLLines sql_;
    TParams params_;
    TUpdateSQL* updateObject_ = nullptr;
    std::int64_t rowsAffected_ = 0;
    TDatabase* openOn_ = nullptr;
    std::unique_ptr<DriverCursor> cursor_;
    std::vector<Variant> firstRow_;
    bool firstRowPending_ = false;
};
