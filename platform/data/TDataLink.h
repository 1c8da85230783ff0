#pragma once

class TDataSet;
class TDataSource;
class TField;

// A listener on a data source, for data-aware controls and grids. Derive, override the
// notifications wanted, and attach with SetDataSource. Notifications run on the thread that
// changed the data set, synchronously, right after the change. A link detaches itself when
// destroyed; a data source or data set that goes away detaches its links first (they get
// ActiveChanged with the data set then gone).
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return source_; }
    void SetDataSource(TDataSource* source);
    // The data source's data set, or null.
    TDataSet* DataSet() const;
    // Whether the data set is open.
    bool Active() const;
    // Puts the data set into edit state when the data source allows it (AutoEdit) and the
    // data set can be modified; returns whether the data set is now in edit or insert state.
    bool Edit();

    // The data set was opened or closed, or the link was attached to another one.
    virtual void ActiveChanged() {}
    // The records changed as a whole: opened, posted, deleted, cancelled, cache restored.
    virtual void DataSetChanged() {}
    // Another record became current; `distance` is the change of its row number.
    virtual void DataSetScrolled(int distance) {}
    // A value of the current record changed: `field`, or every field when null.
    virtual void RecordChanged(TField* field) {}
    // The state changed (browse, edit, insert, inactive).
    virtual void EditingChanged() {}
    // Before a post: a control holding typed input writes it into its field now.
    virtual void UpdateData() {}
    // More rows came into the row cache (FetchedCount grew) without other change.
    virtual void RowsFetched() {}

private:
    friend class TDataSource;
    TDataSource* source_ = nullptr;
};
