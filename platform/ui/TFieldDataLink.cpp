/*
 * Data-set notifications arrive through the TDataLink overrides and become the control's
 * callbacks. A notification off the UI thread is dropped, and one queued DataChange is posted in
 * its place. modified_ marks typed input: it is cleared on every DataChange, on a field-name
 * change and whenever the data set is not editing, and UpdateRecord hands the input to
 * OnUpdateData.
 */
#include "platform/ui/TFieldDataLink.h"

#include "platform/data/TDataSet.h"
#include "platform/thread/TThread.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

TFieldDataLink::TFieldDataLink(QObject* context) : context_(context)
{
}

void TFieldDataLink::SetFieldName(std::string_view name)
{
    fieldName_ = std::string(name);
    modified_ = false;
    DataChange();
}

TField* TFieldDataLink::Field() const
{
    TDataSet* dataSet = DataSet();
    // There is no field while the data set is closed or no field name is set.
    if (!dataSet || !dataSet->Active() || fieldName_.empty())
        return nullptr;
    return dataSet->FindField(fieldName_);
}

bool TFieldDataLink::Editing() const
{
    TDataSet* dataSet = DataSet();
    return dataSet && (dataSet->State() == dsEdit || dataSet->State() == dsInsert);
}

bool TFieldDataLink::CanModify() const
{
    TField* field = Field();
    // A non-null Field() implies a data set, so the last call never dereferences a null DataSet().
    return field && !field->ReadOnly() && DataSet()->CanModify();
}

void TFieldDataLink::UpdateRecord()
{
    // The mark is cleared even when no handler is set.
    if (modified_ && OnUpdateData)
        OnUpdateData();
    modified_ = false;
}

bool TFieldDataLink::OnUiThread()
{
    if (TThread::IsUiThread())
        return true;
    // A worker moved the data set: show the record once the UI thread is free again.
    if (!refreshPosted_ && context_) {
        refreshPosted_ = true;
        QPointer<QObject> context(context_);
        QMetaObject::invokeMethod(
            context_,
            [this, context] {
                if (!context)
                    return;
                refreshPosted_ = false;
                DataChange();
            },
            Qt::QueuedConnection);
    }
    return false;
}

void TFieldDataLink::DataChange()
{
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::ActiveChanged()
{
    if (!OnUiThread())
        return;
    if (OnActiveChange)
        OnActiveChange();
    DataChange();
}

void TFieldDataLink::DataSetChanged()
{
    if (OnUiThread())
        DataChange();
}

void TFieldDataLink::DataSetScrolled(int)
{
    if (OnUiThread())
        DataChange();
}

void TFieldDataLink::RecordChanged(TField* field)
{
    if (!OnUiThread())
        return;
    // A null field means the whole record changed. Otherwise only a change to this link's own
    // field refreshes the control.
    if (!field || field == Field())
        DataChange();
}

void TFieldDataLink::EditingChanged()
{
    if (!OnUiThread())
        return;
    // Once the data set is out of edit and insert state, the pending input mark is dropped.
    if (!Editing())
        modified_ = false;
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::UpdateData()
{
    if (OnUiThread())
        UpdateRecord();
}
