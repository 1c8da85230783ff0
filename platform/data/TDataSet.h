#pragma once

#include "platform/core/Variant.h"
#include "platform/data/TField.h"
#include "platform/data/TFieldType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TDataSource;
class TStringList;

struct TFieldDef {
    std::string name;
    TFieldType type = ftString;
    int size = 0;
};

struct TLocateOptions {
    bool caseInsensitive = false;  // texts compared regardless of the case of a to z
    bool partialKey = false;       // a text key matches a value that begins with it
};

using TDataSetNotifyEvent = std::function<void(class TDataSet&)>;

// Marks a record so that GotoBookmark can come back to it wherever it has moved; null for
// no record. Valid while the record stays in the data set.
using TBookmark = const void*;

// A set of records read from a source (a query) into a row cache, with a current record.
//
// Rows are fetched lazily: opening fetches the first row only, moving on fetches more, and
// RecordCount and Last fetch them all. After Open the current record is the first (Bof() is
// true); Next past the last record leaves the last one current and sets Eof(); Prior before
// the first sets Bof(). An empty data set has Bof() and Eof() both true and no current record.
//
// States: browse; edit (Edit, on the current record); insert (Insert before the current
// record, Append after the last). Post keeps the changes, Cancel drops them. Moving to another
// record while editing posts a record that holds a change and cancels one that does not.
//
// Changes reach the database through the source's hooks: with cached updates they stay in the
// cache (UpdatesPending) until ApplyUpdates runs the statements, CommitUpdates empties the
// cache and CancelUpdates restores the records as they were read. Without cached updates
// Post and Delete write at once. Closing drops whatever the cache still holds.
//
// Events run on the thread that caused them. A data set is used by one thread at a time.
class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // Opening and closing.
    void Open();
    void Close();
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool active);
    TDataSetState State() const { return state_; }

    // Fields, by position from 0 (EListError outside the range) and by name regardless of
    // the case of a to z (FieldByName raises EDatabaseError "Field 'X' not found").
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField& Fields(int index) const;
    TField& FieldByName(std::string_view name) const;
    TField* FindField(std::string_view name) const;
    void GetFieldNames(TStringList& names) const;

    // Navigation.
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);  // rows actually moved, negative backwards
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty();
    // Number of records; fetches every row first.
    int RecordCount();
    // Position of the current record from 1; 0 when there is none.
    int RecNo() const { return current_ + 1; }
    void SetRecNo(int recNo);
    // Moves to the first record whose fields `keyFields` (names separated by ';') equal
    // `keyValues`, each key compared in its field's kind. Returns whether one was found; when
    // none is, the current record stays.
    bool Locate(std::string_view keyFields, const std::vector<Variant>& keyValues, TLocateOptions options = {});
    bool Locate(std::string_view keyFields, const Variant& keyValue, TLocateOptions options = {});
    TBookmark GetBookmark() const;
    bool BookmarkValid(TBookmark bookmark) const;
    // Makes the bookmarked record current; EDatabaseError when it is no longer there.
    void GotoBookmark(TBookmark bookmark);

    // While disabled (calls nest), data links hear nothing but opening and closing; enabling
    // again tells them the data set changed.
    void DisableControls() { ++controlsDisabled_; }
    void EnableControls();
    bool ControlsDisabled() const { return controlsDisabled_ > 0; }

    // Editing.
    void Edit();    // on an empty data set inserts instead
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Whether a value was written to the record being edited or inserted.
    bool Modified() const { return modified_; }
    bool CanModify() const;
    // Posts a changed record or cancels an unchanged one; nothing in browse state.
    void CheckBrowseMode();
    // Asks the data links to hand their pending input to the fields (before a post).
    void UpdateRecord();

    // Cached updates. Changing the setting needs a closed data set.
    bool CachedUpdates() const { return cachedUpdates_; }
    void SetCachedUpdates(bool cached);
    // Runs the pending changes against the database, in the order they were made, as one
    // unit: when one fails, none stays applied and the cache is unchanged. The cache keeps the
    // changes until CommitUpdates, so after a rolled-back transaction they can be applied again.
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    bool UpdatesPending() const { return pendingCount_ > 0; }
    TUpdateStatus UpdateStatus() const;

    // Grid access, which never moves the current record. Rows are numbered from 0 in
    // record order; the record being edited or inserted shows its new values.
    int FetchedCount() const { return static_cast<int>(rows_.size()); }
    bool AllFetched() const { return allFetched_; }
    // Fetches up to `count` more rows; returns how many came.
    int FetchMore(int count);
    Variant CellValue(int row, int field) const;
    // The current record's row number, -1 when there is none; MoveTo(row) makes `row` the
    // current record as SetRecNo(row + 1) does.
    int CurrentRow() const { return current_; }
    void MoveTo(int row);

    // Events, named after the moment they run.
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, OnNewRecord;

protected:
    struct PendingUpdate {
        TUpdateKind kind;
        const std::vector<Variant>* values;  // the record's values now
        const std::vector<Variant>* old;     // the record's values as read
    };

    // Hooks of the source. OpenSource makes the source ready and reports its columns;
    // FetchRow gives the next row (one value per column) or false at the end; CloseSource
    // releases it (also called on a failed opening). ApplyChanges writes changes to the
    // database, all or none; SourceCanModify says whether Edit/Insert/Delete are allowed.
    virtual void OpenSource(std::vector<TFieldDef>& columns) = 0;
    virtual bool FetchRow(std::vector<Variant>& row) = 0;
    virtual void CloseSource() = 0;
    virtual void ApplyChanges(const std::vector<PendingUpdate>& updates) = 0;
    virtual bool SourceCanModify() const = 0;

    // Raises EDatabaseError unless the data set is closed, for changes of settings.
    void CheckInactive(const char* what) const;
    void CheckActive() const;

private:
    friend class TField;
    friend class TDataSource;

    struct Row;

    void DoOpen();
    void CreateFields(const std::vector<TFieldDef>& defs);
    bool FetchOne();
    bool EnsureRow(int index);
    void FetchAll();
    void Scrolled(int oldCurrent);
    void CheckCanModify() const;
    void BeginInsert(int position);
    void PostEdit(Row& row);
    void PostInsert(Row& row);
    void MarkChanged(Row& row, TUpdateStatus status, const std::vector<Variant>& old);
    void RemoveCurrentRow();
    void ClearCache();
    bool Matches(const Row& row, const std::vector<int>& fields, const std::vector<Variant>& keys,
                 TLocateOptions options) const;
    void Fire(const TDataSetNotifyEvent& event);
    void Notify(int event, TField* field = nullptr, int info = 0);

    // Used by TField.
    const Variant& CurrentValue(int field) const;
    void WriteValue(int field, const Variant& value);
    Variant OldValueOf(int field) const;
    bool FieldModified(int field) const;

    // Used by TDataSource.
    void AddSource(TDataSource* source);
    void RemoveSource(TDataSource* source);

    TDataSetState state_ = dsInactive;
    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<std::unique_ptr<Row>> rows_;
    std::vector<std::unique_ptr<Row>> deleted_;  // deleted under cached updates, not yet committed
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    bool allFetched_ = true;
    bool modified_ = false;
    bool cachedUpdates_ = false;
    std::vector<Variant> editBackup_;  // the record before Edit
    std::vector<bool> fieldModified_;
    int pendingCount_ = 0;
    std::uint64_t nextOrdinal_ = 0;
    std::uint64_t nextChange_ = 0;
    std::vector<TDataSource*> sources_;
    int controlsDisabled_ = 0;
};
