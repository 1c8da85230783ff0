/*
 * Shows one column of a list data set in a combo box and keeps the key column in the parallel
 * keys_ vector, so item i maps to keys_[i]. A list change only clears the items and marks them
 * stale. EnsureItems rebuilds them, reading every row, when a key must be shown. ShowKey matches
 * keyValue_ against keys_, and a user choice goes through UserChose, which also writes the
 * optional data field. quiet_ counts program-driven changes to the items or index, and the
 * activated handler ignores events while it is nonzero.
 */
#include "platform/ui/TDBLookupComboBox.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/thread/TThread.h"

#include <QPointer>
#include <QTimer>

#include <limits>

TDBLookupComboBox::TDBLookupComboBox(TWinControl* parent, std::string_view name)
    : QtControl(parent, name), listLink_(*this), dataLink_(this)
{
    SetTabStop(true);
    SetBounds(0, 0, 145, 21);
    SetColor(clWindow);
    setEditable(false);
    QObject::connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // Choices that arrive during destruction are dropped.
        if (!quiet_ && !Destroying())
            RunAsEvent([this, index] { UserChose(index); });
    });
    dataLink_.OnDataChange = [this] {
        // A change of the bound field's value sets the key, which also moves the list's data set
        // to it.
        if (TField* field = dataLink_.Field())
            SetKeyValue(field->Value());
    };
    dataLink_.OnUpdateData = [this] {
        if (TField* field = dataLink_.Field())
            field->SetValue(keyValue_);
    };
}

TDBLookupComboBox::~TDBLookupComboBox()
{
    listLink_.SetDataSource(nullptr);
}

void TDBLookupComboBox::SetListSource(TDataSource* source)
{
    listLink_.SetDataSource(source);
    ListChanged(true);
}

void TDBLookupComboBox::SetKeyField(std::string_view name)
{
    keyField_ = std::string(name);
    ListChanged(false);
}

void TDBLookupComboBox::SetListField(std::string_view name)
{
    listField_ = std::string(name);
    ListChanged(false);
}

void TDBLookupComboBox::ListLink::ActiveChanged()
{
    // List notifications arriving off the UI thread are dropped.
    if (TThread::IsUiThread())
        owner_.ListChanged(true);
}

void TDBLookupComboBox::ListLink::DataSetChanged()
{
    if (TThread::IsUiThread())
        owner_.ListChanged(false);
}

void TDBLookupComboBox::ListChanged(bool)
{
    // Only marks the items stale; they are rebuilt when next needed.
    stale_ = true;
    ++quiet_;
    clear();
    keys_.clear();
    --quiet_;
    // The key's text is looked up again once the data set's own change is over.
    if (!keyValue_.IsNull() && !showPosted_) {
        showPosted_ = true;
        QPointer<QComboBox> self(this);
        QTimer::singleShot(0, this, [this, self] {
            if (!self)
                return;
            showPosted_ = false;
            RunAsEvent([this] { ShowKey(); });
        });
    }
}

void TDBLookupComboBox::EnsureItems()
{
    if (!stale_)
        return;
    stale_ = false;
    TDataSet* dataSet = listLink_.DataSet();
    ++quiet_;
    clear();
    keys_.clear();
    TField* key = dataSet && dataSet->Active() ? dataSet->FindField(keyField_) : nullptr;
    TField* shown = dataSet && dataSet->Active() ? dataSet->FindField(listField_) : nullptr;
    if (key && shown) {
        // Reads every row, since each record becomes an item. Both fields must exist, or the list
        // stays empty.
        dataSet->FetchMore(std::numeric_limits<int>::max());
        for (int row = 0; row < dataSet->FetchedCount(); ++row) {
            keys_.push_back(dataSet->CellValue(row, key->Index()));
            addItem(QString::fromStdString(dataSet->CellValue(row, shown->Index()).AsString()));
        }
    }
    --quiet_;
}

void TDBLookupComboBox::ShowKey()
{
    EnsureItems();
    int found = -1;
    TDataSet* dataSet = listLink_.DataSet();
    TField* key = dataSet && dataSet->Active() ? dataSet->FindField(keyField_) : nullptr;
    for (size_t i = 0; key && !keyValue_.IsNull() && i < keys_.size() && found < 0; ++i) {
        // Both sides are converted through the key field before comparing, and null keys never
        // match. No match gives index -1, so nothing is shown.
        if (!keys_[i].IsNull() && key->Convert(keyValue_) == key->Convert(keys_[i]))
            found = static_cast<int>(i);
    }
    ++quiet_;
    setCurrentIndex(found);
    --quiet_;
}

void TDBLookupComboBox::LocateKey()
{
    TDataSet* dataSet = listLink_.DataSet();
    // Locates only with an active data set, a non-null key and an existing key field. ShowKey runs
    // either way.
    if (dataSet && dataSet->Active() && !keyValue_.IsNull() && dataSet->FindField(keyField_))
        dataSet->Locate(keyField_, keyValue_);
    ShowKey();
}

void TDBLookupComboBox::SetKeyValue(const Variant& key)
{
    keyValue_ = key;
    LocateKey();
}

std::string TDBLookupComboBox::Text() const
{
    return currentIndex() >= 0 ? currentText().toStdString() : std::string();
}

void TDBLookupComboBox::showPopup()
{
    // The items are rebuilt and the current key is selected before the popup opens.
    RunAsEvent([this] { ShowKey(); });
    QComboBox::showPopup();
}

void TDBLookupComboBox::UserChose(int index)
{
    if (index < 0 || index >= static_cast<int>(keys_.size()))
        return;
    if (dataLink_.Field()) {
        // If edit state cannot be entered, the display reverts to the stored key and nothing is
        // written.
        if (!dataLink_.Edit()) {
            ShowKey();
            return;
        }
        dataLink_.Modified();
    }
    // SetKeyValue moves the list data set to the chosen record before the field receives the key.
    SetKeyValue(keys_[static_cast<size_t>(index)]);
    if (TField* field = dataLink_.Field())
        field->SetValue(keyValue_);
    Click();
}
