#pragma once

#include "platform/data/TFieldType.h"

#include <functional>
#include <vector>

class TDataLink;
class TDataSet;
class TField;

// Links a data set to data-aware controls: every change of the data set reaches each
// attached TDataLink, and the two events below. Several data sources may show one data set.
class TDataSource {
public:
    TDataSource() = default;
    explicit TDataSource(TDataSet* dataSet) { SetDataSet(dataSet); }
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    TDataSetState State() const;

    // Whether typing in a control puts the data set into edit state (TDataLink::Edit).
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }

    // A record became current or a value changed (field null: the whole record).
    std::function<void(TDataSource&, TField*)> OnDataChange;
    // The data set's state changed.
    std::function<void(TDataSource&)> OnStateChange;

    // The notification kinds passed by Notify.
    enum Event { ActiveChange, DataSetChange, DataSetScroll, RecordChange, StateChange, UpdateData, RowsFetch };
    // Sends one notification to every link; used by the data set.
    void Notify(Event event, TField* field, int info);

private:
    friend class TDataLink;
    friend class TDataSet;
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);
    void DataSetGone();

    TDataSet* dataSet_ = nullptr;
    bool autoEdit_ = true;
    std::vector<TDataLink*> links_;
};
