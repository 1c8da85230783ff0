/*
 * Relays a data set's notifications to the data links attached to this source and to its two
 * events. The source joins its data set through AddSource and RemoveSource, links join the source
 * through AddLink and RemoveLink, and the data set drives delivery through Notify or DataSetGone.
 * Each notification walks a snapshot of the links, so handlers may detach links while it runs.
 */
#include "platform/data/TDataSource.h"

#include "platform/data/TDataLink.h"
#include "platform/data/TDataSet.h"

#include <algorithm>

TDataSource::~TDataSource()
{
    if (dataSet_ != nullptr) dataSet_->RemoveSource(this);
    // Loops over a copy so that a link removing itself from links_ inside ActiveChanged cannot
    // invalidate the iteration.
    for (TDataLink* link : std::vector<TDataLink*>(links_)) {
        // Cleared before ActiveChanged so the link already finds itself without a source when it
        // is told.
        link->source_ = nullptr;
        link->ActiveChanged();
    }
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    // Setting the same data set again is a no-op and sends no notification.
    if (dataSet == dataSet_) return;
    if (dataSet_ != nullptr) dataSet_->RemoveSource(this);
    dataSet_ = dataSet;
    if (dataSet_ != nullptr) dataSet_->AddSource(this);
    Notify(ActiveChange, nullptr, 0);
}

TDataSetState TDataSource::State() const
{
    return dataSet_ == nullptr ? dsInactive : dataSet_->State();
}

void TDataSource::DataSetGone()
{
    // Called by a data set that is going away, so it does not call RemoveSource on it.
    dataSet_ = nullptr;
    Notify(ActiveChange, nullptr, 0);
}

void TDataSource::AddLink(TDataLink* link)
{
    // A link added twice is kept once, so it is notified once per event.
    if (std::find(links_.begin(), links_.end(), link) == links_.end()) links_.push_back(link);
}

void TDataSource::RemoveLink(TDataLink* link)
{
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
}

void TDataSource::Notify(Event event, TField* field, int info)
{
    // A link may detach itself, or others, while it is being told.
    const std::vector<TDataLink*> links = links_;
    for (TDataLink* link : links) {
        // Skips a link that an earlier link's handler removed during this same loop.
        if (std::find(links_.begin(), links_.end(), link) == links_.end()) continue;
        switch (event) {
        case ActiveChange: link->ActiveChanged(); break;
        case DataSetChange: link->DataSetChanged(); break;
        case DataSetScroll: link->DataSetScrolled(info); break;
        case RecordChange: link->RecordChanged(field); break;
        case StateChange: link->EditingChanged(); break;
        case UpdateData: link->UpdateData(); break;
        case RowsFetch: link->RowsFetched(); break;
        }
    }
    // OnDataChange runs after every link has been told; ActiveChange fires both OnDataChange and
    // OnStateChange.
    if ((event == DataSetScroll || event == RecordChange || event == DataSetChange || event == ActiveChange) &&
        OnDataChange)
        OnDataChange(*this, field);
    if ((event == StateChange || event == ActiveChange) && OnStateChange) OnStateChange(*this);
}
