/*
 * Attaches a link to a data source and detaches it again, and answers questions about the source's
 * data set through it.
 */
#include "platform/data/TDataLink.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"

TDataLink::~TDataLink()
{
    // Detaches from the source so that it no longer notifies a destroyed link.
    if (source_ != nullptr) source_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* source)
{
    // Setting the same source again does nothing, not even ActiveChanged.
    if (source == source_) return;
    if (source_ != nullptr) source_->RemoveLink(this);
    source_ = source;
    if (source_ != nullptr) source_->AddLink(this);
    // Runs after the switch, so the link already sees the new data set.
    ActiveChanged();
}

TDataSet* TDataLink::DataSet() const
{
    return source_ == nullptr ? nullptr : source_->DataSet();
}

bool TDataLink::Active() const
{
    const TDataSet* ds = DataSet();
    return ds != nullptr && ds->Active();
}

bool TDataLink::Edit()
{
    TDataSet* ds = DataSet();
    if (ds == nullptr || !ds->Active()) return false;
    // Only browse state is switched to edit; a data set already in edit or insert state is left as
    // it is and counts as success.
    if (ds->State() == dsBrowse && source_->AutoEdit() && ds->CanModify()) ds->Edit();
    return ds->State() == dsEdit || ds->State() == dsInsert;
}
