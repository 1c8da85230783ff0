/*
 * Keeps the records of a source in a row cache of heap rows and moves a current record over them.
 * Rows come in lazily through FetchOne and EnsureRow. Editing works on the cached row in place:
 * editBackup_ holds the values from before Edit. Post and Delete either write at once through
 * ApplyChanges or, under cached updates, mark the row and leave it in the cache for ApplyUpdates.
 * Every change reaches data links through Notify, and the user events go through Fire.
 */
#include "platform/data/TDataSet.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TStringList.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TBlobField.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TDateTimeField.h"
#include "platform/data/TFloatField.h"
#include "platform/data/TIntegerField.h"
#include "platform/data/TMemoField.h"
#include "platform/data/TStringField.h"

#include <algorithm>

// One cached record. It lives on the heap, so its address serves as the bookmark while rows_ is
// reordered.
struct TDataSet::Row {
    std::vector<Variant> values;
    std::vector<Variant> old;  // the values as read, kept from the first cached change on
    TUpdateStatus status = usUnmodified;
    std::uint64_t ordinal = 0;  // place among the rows read, to restore their order
    std::uint64_t change = 0;   // order of the first cached change, to apply in that order
};

namespace {

// Picks the field class by column type; any type not listed becomes a text field of the column's
// size.
std::unique_ptr<TField> CreateField(TDataSet& ds, int index, const TFieldDef& def)
{
    switch (def.type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
        return std::make_unique<TIntegerField>(ds, index, def.name);
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return std::make_unique<TFloatField>(ds, index, def.name);
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return std::make_unique<TDateTimeField>(ds, index, def.name);
    case ftMemo:
    case ftFmtMemo:
    case ftOraClob:
        return std::make_unique<TMemoField>(ds, index, def.name);
    case ftBlob:
    case ftBytes:
    case ftVarBytes:
    case ftGraphic:
    case ftTypedBinary:
    case ftOraBlob:
        return std::make_unique<TBlobField>(ds, index, def.name);
    default:
        return std::make_unique<TStringField>(ds, index, def.name, def.size);
    }
}

// A value read from the source in the field's kind; one that does not convert stays as read.
Variant FromSource(const TField& field, Variant&& value)
{
    // A value that does not convert is kept as the source gave it, so a row with an odd value
    // still loads.
    try {
        return field.Convert(value);
    } catch (const Exception&) {
        return std::move(value);
    }
}

// Static, so that CurrentValue can return a reference to it when there is no record.
const Variant kNull;

}  // namespace

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    // Iterates a copy, so a source that unregisters itself during DataSetGone does not disturb the
    // loop.
    for (TDataSource* source : std::vector<TDataSource*>(sources_)) source->DataSetGone();
}

void TDataSet::CheckInactive(const char* what) const
{
    if (Active()) throw EDatabaseError(std::string("Cannot ") + what + " on an open dataset");
}

void TDataSet::CheckActive() const
{
    if (!Active()) throw EDatabaseError("Cannot perform this operation on a closed dataset");
}

void TDataSet::Fire(const TDataSetNotifyEvent& event)
{
    if (event) {
        // The handler is copied so that it stays alive even if it reassigns its own event while
        // running.
        const TDataSetNotifyEvent handler = event;
        handler(*this);
    }
}

void TDataSet::Notify(int event, TField* field, int info)
{
    // While controls are disabled, only opening and closing get through.
    if (controlsDisabled_ > 0 && event != TDataSource::ActiveChange) return;
    // A copy again, so links may detach while they are being notified.
    for (TDataSource* source : std::vector<TDataSource*>(sources_))
        source->Notify(static_cast<TDataSource::Event>(event), field, info);
}

void TDataSet::AddSource(TDataSource* source)
{
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void TDataSet::RemoveSource(TDataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void TDataSet::EnableControls()
{
    // An extra enable is ignored; with two disables, only the second enable notifies.
    if (controlsDisabled_ == 0) return;
    if (--controlsDisabled_ > 0) return;
    Notify(TDataSource::StateChange);
    Notify(TDataSource::DataSetChange);
}

// ---- opening and closing ----

void TDataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TDataSet::Open()
{
    if (Active()) return;
    Fire(BeforeOpen);
    // Fields and the first row exist before links and handlers hear of the opening.
    DoOpen();
    Notify(TDataSource::ActiveChange);
    Fire(AfterOpen);
    Fire(AfterScroll);
}

void TDataSet::DoOpen()
{
    std::vector<TFieldDef> defs;
    // A failure anywhere here leaves the data set closed, without fields or rows, and passes the
    // exception on.
    try {
        OpenSource(defs);
        CreateFields(defs);
        allFetched_ = false;
        state_ = dsBrowse;
        // Opening fetches only the first row; an empty result leaves no current record.
        current_ = EnsureRow(0) ? 0 : -1;
    } catch (...) {
        state_ = dsInactive;
        CloseSource();
        ClearCache();
        fields_.clear();
        throw;
    }
    bof_ = true;
    eof_ = current_ < 0;
}

void TDataSet::CreateFields(const std::vector<TFieldDef>& defs)
{
    fields_.clear();
    for (const TFieldDef& def : defs) {
        TFieldDef unique = def;
        // A duplicate name, compared without case, gets a number: three columns named ID become
        // ID, ID_1 and ID_2.
        for (int n = 1; FindField(unique.name) != nullptr; ++n) unique.name = def.name + "_" + IntToStr(n);
        // FieldCount() before the push is the new field's position.
        fields_.push_back(CreateField(*this, FieldCount(), unique));
    }
}

void TDataSet::Close()
{
    if (!Active()) return;
    Fire(BeforeClose);
    // The state turns inactive before CloseSource, so the data set already reads as closed while
    // the source shuts down.
    state_ = dsInactive;
    CloseSource();
    ClearCache();
    // Links are told while the fields still exist; the fields are dropped only afterwards.
    Notify(TDataSource::ActiveChange);
    fields_.clear();
    Fire(AfterClose);
}

void TDataSet::ClearCache()
{
    rows_.clear();
    deleted_.clear();
    editBackup_.clear();
    fieldModified_.clear();
    current_ = -1;
    bof_ = eof_ = true;
    // Set to true so that FetchOne never asks a closed source for a row.
    allFetched_ = true;
    modified_ = false;
    pendingCount_ = 0;
    nextOrdinal_ = 0;
    nextChange_ = 0;
}

// ---- fields ----

TField& TDataSet::Fields(int index) const
{
    if (index < 0 || index >= FieldCount()) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
    return *fields_[static_cast<size_t>(index)];
}

TField* TDataSet::FindField(std::string_view name) const
{
    for (const auto& f : fields_)
        if (SameText(f->FieldName(), name)) return f.get();
    return nullptr;
}

TField& TDataSet::FieldByName(std::string_view name) const
{
    TField* f = FindField(name);
    if (f == nullptr) throw EDatabaseError("Field '" + std::string(name) + "' not found");
    return *f;
}

void TDataSet::GetFieldNames(TStringList& names) const
{
    names.Clear();
    for (const auto& f : fields_) names.Add(f->FieldName());
}

const Variant& TDataSet::CurrentValue(int field) const
{
    if (current_ < 0 || !Active()) return kNull;
    // Reads the cached row, which during edit or insert already holds the new values.
    return rows_[static_cast<size_t>(current_)]->values[static_cast<size_t>(field)];
}

void TDataSet::WriteValue(int field, const Variant& value)
{
    // fieldModified_ is sized by Edit and BeginInsert, so writes are allowed only in those states.
    if (state_ != dsEdit && state_ != dsInsert) throw EDatabaseError("Dataset not in edit or insert mode");
    rows_[static_cast<size_t>(current_)]->values[static_cast<size_t>(field)] = value;
    fieldModified_[static_cast<size_t>(field)] = true;
    modified_ = true;
    Notify(TDataSource::RecordChange, fields_[static_cast<size_t>(field)].get());
}

Variant TDataSet::OldValueOf(int field) const
{
    // A record being inserted, or one inserted in the cache, has no old values.
    if (current_ < 0 || !Active() || state_ == dsInsert) return Variant();
    const Row& row = *rows_[static_cast<size_t>(current_)];
    const size_t f = static_cast<size_t>(field);
    if (row.status == usInserted) return Variant();
    // The values as first read under cached updates come first; then the edit backup; then the
    // current values.
    if (!row.old.empty()) return row.old[f];
    if (state_ == dsEdit) return editBackup_[f];
    return row.values[f];
}

bool TDataSet::FieldModified(int field) const
{
    if (state_ != dsEdit && state_ != dsInsert) return false;
    return fieldModified_[static_cast<size_t>(field)];
}

// ---- fetching ----

bool TDataSet::FetchOne()
{
    if (allFetched_) return false;
    std::vector<Variant> values;
    // The end of the source is remembered, so later calls no longer reach FetchRow.
    if (!FetchRow(values)) {
        allFetched_ = true;
        return false;
    }
    auto row = std::make_unique<Row>();
    // Pads a short row with nulls, or cuts a long one, to one value per field.
    values.resize(fields_.size());
    for (size_t i = 0; i < values.size(); ++i) values[i] = FromSource(*fields_[i], std::move(values[i]));
    row->values = std::move(values);
    row->ordinal = nextOrdinal_++;
    rows_.push_back(std::move(row));
    return true;
}

bool TDataSet::EnsureRow(int index)
{
    if (index < 0) return false;
    bool fetched = false;
    while (static_cast<int>(rows_.size()) <= index && FetchOne()) fetched = true;
    // Links hear one RowsFetch per call, however many rows came.
    if (fetched) Notify(TDataSource::RowsFetch);
    return index < static_cast<int>(rows_.size());
}

void TDataSet::FetchAll()
{
    bool fetched = false;
    while (FetchOne()) fetched = true;
    if (fetched) Notify(TDataSource::RowsFetch);
}

int TDataSet::FetchMore(int count)
{
    if (!Active()) return 0;
    int n = 0;
    while (n < count && FetchOne()) ++n;
    if (n > 0) Notify(TDataSource::RowsFetch);
    return n;
}

Variant TDataSet::CellValue(int row, int field) const
{
    // Reads only rows already cached; it never fetches.
    if (row < 0 || row >= FetchedCount()) throw EListError("Row index out of bounds (" + IntToStr(row) + ")");
    if (field < 0 || field >= FieldCount()) throw EListError("List index out of bounds (" + IntToStr(field) + ")");
    return rows_[static_cast<size_t>(row)]->values[static_cast<size_t>(field)];
}

// ---- navigation ----

void TDataSet::Scrolled(int oldCurrent)
{
    // The info is the change of row number, e.g. +3 for a move from row 2 to row 5.
    Notify(TDataSource::DataSetScroll, nullptr, current_ - oldCurrent);
}

void TDataSet::First()
{
    // A pending edit is posted or cancelled before the move.
    CheckBrowseMode();
    Fire(BeforeScroll);
    const int old = current_;
    current_ = EnsureRow(0) ? 0 : -1;
    bof_ = true;
    eof_ = current_ < 0;
    Scrolled(old);
    Fire(AfterScroll);
}

void TDataSet::Last()
{
    CheckBrowseMode();
    Fire(BeforeScroll);
    const int old = current_;
    FetchAll();
    // After FetchAll this is the last row, or -1 when there are none; bof_ is set only in the
    // empty case.
    current_ = static_cast<int>(rows_.size()) - 1;
    eof_ = true;
    bof_ = current_ < 0;
    Scrolled(old);
    Fire(AfterScroll);
}

int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    Fire(BeforeScroll);
    const int old = current_;
    int moved = 0;
    // For each step forward the next row is fetched if needed; when there is none, eof_ stops the
    // loop. With 3 rows and current 1, MoveBy(5) moves 1 and sets Eof.
    while (distance > 0 && !eof_) {
        if (EnsureRow(current_ + 1)) {
            ++current_;
            ++moved;
            bof_ = false;
            --distance;
        } else {
            eof_ = true;
        }
    }
    while (distance < 0 && !bof_) {
        // Backwards no fetch is needed; at row 0, bof_ stops the loop.
        if (current_ > 0) {
            --current_;
            --moved;
            eof_ = false;
            ++distance;
        } else {
            bof_ = true;
        }
    }
    // Links hear only a real move, but AfterScroll runs even when nothing moved.
    if (moved != 0) Scrolled(old);
    Fire(AfterScroll);
    return moved;
}

void TDataSet::Next()
{
    MoveBy(1);
}

void TDataSet::Prior()
{
    MoveBy(-1);
}

bool TDataSet::IsEmpty()
{
    return !Active() || !EnsureRow(0);
}

int TDataSet::RecordCount()
{
    if (!Active()) return 0;
    FetchAll();
    return static_cast<int>(rows_.size());
}

void TDataSet::SetRecNo(int recNo)
{
    CheckBrowseMode();
    // An empty data set is left as it is, without scroll events.
    if (!EnsureRow(0)) return;
    Fire(BeforeScroll);
    const int old = current_;
    const int wanted = std::max(recNo - 1, 0);
    // Numbers below 1 go to the first row, and those past the end go to the last: SetRecNo(10)
    // with 4 rows makes row 3 current.
    current_ = EnsureRow(wanted) ? wanted : static_cast<int>(rows_.size()) - 1;
    bof_ = eof_ = false;
    if (current_ != old) Scrolled(old);
    Fire(AfterScroll);
}

void TDataSet::MoveTo(int row)
{
    SetRecNo(row + 1);
}

bool TDataSet::Locate(std::string_view keyFields, const Variant& keyValue, TLocateOptions options)
{
    return Locate(keyFields, std::vector<Variant>{keyValue}, options);
}

bool TDataSet::Locate(std::string_view keyFields, const std::vector<Variant>& keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    std::vector<int> fields;
    // Empty names between ';' are skipped; an unknown name raises through FieldByName.
    for (const std::string& name : Split(keyFields, ';'))
        if (!Trim(name).empty()) fields.push_back(FieldByName(Trim(name)).Index());
    if (fields.size() != keyValues.size())
        throw EDatabaseError("Locate needs one key value for each key field");
    std::vector<Variant> keys;
    for (size_t i = 0; i < fields.size(); ++i) {
        // A key that its field cannot convert matches nothing, so Locate returns false without
        // moving.
        try {
            keys.push_back(fields_[static_cast<size_t>(fields[i])]->Convert(keyValues[i]));
        } catch (const Exception&) {
            return false;
        }
    }
    // Scans from the first row and fetches as it goes; with no match, every row ends up fetched.
    for (int i = 0; EnsureRow(i); ++i) {
        if (!Matches(*rows_[static_cast<size_t>(i)], fields, keys, options)) continue;
        Fire(BeforeScroll);
        const int old = current_;
        current_ = i;
        bof_ = eof_ = false;
        if (old != current_) Scrolled(old);
        Fire(AfterScroll);
        return true;
    }
    return false;
}

TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || current_ < 0) return nullptr;
    // The row's address, which stays the same while rows are inserted, removed or re-sorted around
    // it.
    return rows_[static_cast<size_t>(current_)].get();
}

bool TDataSet::BookmarkValid(TBookmark bookmark) const
{
    if (bookmark == nullptr) return false;
    // Only rows in the visible cache count, not rows deleted under cached updates.
    for (const auto& row : rows_)
        if (row.get() == bookmark) return true;
    return false;
}

void TDataSet::GotoBookmark(TBookmark bookmark)
{
    // This may post, or cancel and remove an inserted row, before the search; a bookmark on that
    // row is then not found.
    CheckBrowseMode();
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].get() != bookmark) continue;
        Fire(BeforeScroll);
        const int old = current_;
        current_ = static_cast<int>(i);
        bof_ = eof_ = false;
        if (old != current_) Scrolled(old);
        Fire(AfterScroll);
        return;
    }
    throw EDatabaseError("Record not found");
}

bool TDataSet::Matches(const Row& row, const std::vector<int>& fields, const std::vector<Variant>& keys,
                       TLocateOptions options) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const Variant& value = row.values[static_cast<size_t>(fields[i])];
        const Variant& key = keys[i];
        // Null matches only null.
        if (key.IsNull() || value.IsNull()) {
            if (key.IsNull() != value.IsNull()) return false;
            continue;
        }
        if (key.Type() == VarType::String && value.Type() == VarType::String) {
            std::string v = value.AsString();
            std::string k = key.AsString();
            if (options.caseInsensitive) {
                v = AnsiUpperCase(v);
                k = AnsiUpperCase(k);
            }
            // With partialKey, the key "Smith" matches "Smithson".
            if (options.partialKey ? v.compare(0, k.size(), k) != 0 : v != k) return false;
            continue;
        }
        // Values other than two texts are compared with the Variant equality operator.
        if (!(value == key)) return false;
    }
    return true;
}

// ---- editing ----

bool TDataSet::CanModify() const
{
    return Active() && SourceCanModify();
}

void TDataSet::CheckCanModify() const
{
    CheckActive();
    if (!SourceCanModify()) throw EDatabaseError("Cannot modify a read-only dataset");
}

void TDataSet::UpdateRecord()
{
    // Links write their typed input now, so that it counts toward modified_.
    if (state_ == dsEdit || state_ == dsInsert) Notify(TDataSource::UpdateData);
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    // Input from links comes first, since it decides between Post and Cancel.
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

void TDataSet::Edit()
{
    if (state_ == dsEdit || state_ == dsInsert) return;
    CheckActive();
    // With no record to edit, this becomes Insert.
    if (IsEmpty()) {
        Insert();
        return;
    }
    CheckCanModify();
    Fire(BeforeEdit);
    // The backup serves Cancel and OldValueOf.
    editBackup_ = rows_[static_cast<size_t>(current_)]->values;
    fieldModified_.assign(fields_.size(), false);
    modified_ = false;
    state_ = dsEdit;
    Notify(TDataSource::StateChange);
    Fire(AfterEdit);
}

void TDataSet::Insert()
{
    CheckBrowseMode();
    CheckCanModify();
    Fire(BeforeInsert);
    Fire(BeforeScroll);
    // The new row goes before the current one, or first when there is none.
    BeginInsert(current_ < 0 ? 0 : current_);
}

void TDataSet::Append()
{
    CheckBrowseMode();
    CheckCanModify();
    Fire(BeforeInsert);
    Fire(BeforeScroll);
    // All rows are fetched first, so that the appended row really is the last.
    FetchAll();
    BeginInsert(static_cast<int>(rows_.size()));
}

void TDataSet::BeginInsert(int position)
{
    auto row = std::make_unique<Row>();
    row->values.resize(fields_.size());
    row->ordinal = nextOrdinal_++;
    rows_.insert(rows_.begin() + position, std::move(row));
    current_ = position;
    bof_ = eof_ = false;
    editBackup_.clear();
    fieldModified_.assign(fields_.size(), false);
    state_ = dsInsert;
    Fire(OnNewRecord);
    // Reset after OnNewRecord, so defaults set there do not count as a change; a record left with
    // only those values is cancelled when the user moves away.
    modified_ = false;
    Notify(TDataSource::DataSetChange);
    Notify(TDataSource::StateChange);
    Fire(AfterInsert);
    Fire(AfterScroll);
}

void TDataSet::MarkChanged(Row& row, TUpdateStatus status, const std::vector<Variant>& old)
{
    // Only the first change records the old values, the change order and the pending count; a
    // later change keeps them, except that a delete turns the status to deleted.
    if (row.status == usUnmodified) {
        row.old = old;
        row.change = nextChange_++;
        row.status = status;
        ++pendingCount_;
    } else if (status == usDeleted) {
        row.status = usDeleted;
    }
}

void TDataSet::PostEdit(Row& row)
{
    // An edit that wrote nothing sends nothing to the database and marks nothing.
    if (!modified_) return;
    if (cachedUpdates_) {
        MarkChanged(row, usModified, editBackup_);
        return;
    }
    PendingUpdate update{ukModify, &row.values, &editBackup_};
    // If ApplyChanges throws, Post stops before leaving edit state, so the changes stay in the
    // record.
    ApplyChanges({update});
}

void TDataSet::PostInsert(Row& row)
{
    if (cachedUpdates_) {
        // An inserted row's old values are all null.
        MarkChanged(row, usInserted, std::vector<Variant>(fields_.size()));
        return;
    }
    const std::vector<Variant> none(fields_.size());
    PendingUpdate update{ukInsert, &row.values, &none};
    ApplyChanges({update});
}

void TDataSet::Post()
{
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    UpdateRecord();
    Fire(BeforePost);
    Row& row = *rows_[static_cast<size_t>(current_)];
    if (state_ == dsEdit)
        PostEdit(row);
    else
        PostInsert(row);
    // The state moves to browse only after the hook succeeds.
    state_ = dsBrowse;
    editBackup_.clear();
    modified_ = false;
    Notify(TDataSource::StateChange);
    Notify(TDataSource::DataSetChange);
    Fire(AfterPost);
}

void TDataSet::RemoveCurrentRow()
{
    rows_.erase(rows_.begin() + current_);
    // The following row becomes current, fetched if needed; failing that the last; an empty cache
    // leaves none.
    if (!EnsureRow(current_)) current_ = static_cast<int>(rows_.size()) - 1;
    bof_ = eof_ = current_ < 0;
}

void TDataSet::Cancel()
{
    if (state_ != dsEdit && state_ != dsInsert) return;
    Fire(BeforeCancel);
    const bool inserting = state_ == dsInsert;
    if (inserting)
        RemoveCurrentRow();
    else
        rows_[static_cast<size_t>(current_)]->values = editBackup_;
    state_ = dsBrowse;
    editBackup_.clear();
    modified_ = false;
    Notify(TDataSource::StateChange);
    Notify(TDataSource::DataSetChange);
    Fire(AfterCancel);
    if (inserting) Fire(AfterScroll);
}

void TDataSet::Delete()
{
    CheckActive();
    // Deleting a record still being inserted just drops it.
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty()) throw EDatabaseError("Cannot perform this operation on an empty dataset");
    CheckCanModify();
    // A pending edit is undone first, so any later use of the values sees them as before the edit.
    if (state_ == dsEdit) Cancel();
    Fire(BeforeDelete);
    Fire(BeforeScroll);
    Row& row = *rows_[static_cast<size_t>(current_)];
    if (!cachedUpdates_) {
        // A copy, since the row's values serve as both the new and the old values of the delete.
        const std::vector<Variant> old = row.values;
        PendingUpdate update{ukDelete, &row.values, &old};
        ApplyChanges({update});
        RemoveCurrentRow();
    } else if (row.status == usInserted) {
        --pendingCount_;
        RemoveCurrentRow();
    } else {
        MarkChanged(row, usDeleted, row.values);
        // The row is moved aside before RemoveCurrentRow erases its now empty slot, so
        // ApplyUpdates and CancelUpdates can still reach it.
        deleted_.push_back(std::move(rows_[static_cast<size_t>(current_)]));
        RemoveCurrentRow();
    }
    Notify(TDataSource::DataSetChange);
    Fire(AfterDelete);
    Fire(AfterScroll);
}

// ---- cached updates ----

void TDataSet::SetCachedUpdates(bool cached)
{
    if (cached == cachedUpdates_) return;
    // A closed data set may always switch; an open one only with no edit and nothing pending.
    if (Active() && (state_ != dsBrowse || pendingCount_ > 0))
        throw EDatabaseError("Cannot change cached updates while changes are pending");
    cachedUpdates_ = cached;
}

TUpdateStatus TDataSet::UpdateStatus() const
{
    if (state_ == dsInsert) return usInserted;
    if (current_ < 0 || !Active()) return usUnmodified;
    return rows_[static_cast<size_t>(current_)]->status;
}

void TDataSet::ApplyUpdates()
{
    CheckActive();
    if (!cachedUpdates_) throw EDatabaseError("Cached updates not enabled");
    // An unfinished edit is posted first, so that it takes part.
    if (state_ != dsBrowse) Post();
    std::vector<const Row*> pending;
    for (const auto& row : rows_)
        if (row->status != usUnmodified) pending.push_back(row.get());
    for (const auto& row : deleted_) pending.push_back(row.get());
    if (pending.empty()) return;
    // Sorting by the order of the first change: a row edited first and then deleted goes out at
    // its place as the first change, as a delete.
    std::sort(pending.begin(), pending.end(), [](const Row* a, const Row* b) { return a->change < b->change; });
    std::vector<PendingUpdate> updates;
    for (const Row* row : pending) {
        const TUpdateKind kind =
            row->status == usInserted ? ukInsert : (row->status == usDeleted ? ukDelete : ukModify);
        // Statuses and old values stay, so a failed or rolled-back apply can run again.
        updates.push_back(PendingUpdate{kind, &row->values, &row->old});
    }
    ApplyChanges(updates);
}

void TDataSet::CommitUpdates()
{
    CheckActive();
    if (!cachedUpdates_) throw EDatabaseError("Cached updates not enabled");
    deleted_.clear();
    std::uint64_t ordinal = 0;
    for (auto& row : rows_) {
        row->status = usUnmodified;
        row->old.clear();
        // Ordinals are renumbered in the current order, so a later CancelUpdates keeps that order.
        row->ordinal = ordinal++;
    }
    nextOrdinal_ = ordinal;
    pendingCount_ = 0;
}

void TDataSet::CancelUpdates()
{
    CheckActive();
    if (!cachedUpdates_) throw EDatabaseError("Cached updates not enabled");
    // Any record still being edited or inserted is dropped first.
    Cancel();
    const Row* current = current_ >= 0 ? rows_[static_cast<size_t>(current_)].get() : nullptr;
    std::vector<std::unique_ptr<Row>> kept;
    for (auto& row : rows_) {
        // Rows inserted in the cache are left behind, and they are destroyed when rows_ is
        // replaced.
        if (row->status == usInserted) continue;
        kept.push_back(std::move(row));
    }
    for (auto& row : deleted_) kept.push_back(std::move(row));
    deleted_.clear();
    for (auto& row : kept) {
        if (row->status != usUnmodified) row->values = row->old;
        row->status = usUnmodified;
        row->old.clear();
    }
    // Sorting by ordinal restores the order in which the rows were read, with deleted rows back in
    // their places.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a->ordinal < b->ordinal; });
    rows_ = std::move(kept);
    pendingCount_ = 0;
    current_ = -1;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].get() == current) current_ = static_cast<int>(i);
    // When the former current row is gone, the first row becomes current.
    if (current_ < 0) current_ = EnsureRow(0) ? 0 : -1;
    bof_ = current_ <= 0;
    eof_ = current_ < 0;
    Notify(TDataSource::DataSetChange);
}
