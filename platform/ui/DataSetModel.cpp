/*
 * Presents a TDataSet as a Qt table model. Link receives the data source's notifications, and each
 * handler first asks OnUiThread; from a worker that posts a single queued Reload instead. Reload
 * rebuilds the columns (from the fields when autoColumns_), maps each column to a field index, and
 * counts the fetched rows; RowsArrived appends rows without a reset. Cells are read by row through
 * CellValue, so the data set's cursor does not move. Writes go through Application().Dispatch to
 * WriteCell, which moves the cursor and edits. The vertical header shows a marker only on the
 * current row.
 */
#include "platform/ui/DataSetModel.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/thread/TThread.h"
#include "platform/ui/TApplication.h"

#include <QMetaObject>
#include <QPointer>

namespace {

// Used by data() to right-align numeric fields.
bool IsNumeric(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftAutoInc:
    case ftLargeint:
    case ftFMTBcd:
        return true;
    default:
        return false;
    }
}

// Header alignment: everything other than centre and right-justify becomes left; the vertical
// alignment is centred in every case.
Qt::Alignment ToQt(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent), link_(*this)
{
}

DataSetModel::~DataSetModel()
{
    // Detaches from the source first, while the model that the link calls into is still whole.
    link_.SetDataSource(nullptr);
}

void DataSetModel::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    Reload();
}

void DataSetModel::SetColumns(std::vector<GridColumnSpec> columns)
{
    columns_ = std::move(columns);
    // Once explicit columns are set, Reload stops rebuilding them from the fields; an empty vector
    // leaves no columns.
    autoColumns_ = false;
    Reload();
}

bool DataSetModel::OnUiThread()
{
    // Returns whether the caller may update the model now.
    if (TThread::IsUiThread())
        return true;
    // A worker changed the data set: show it again once the UI thread is free.
    if (!reloadPosted_) {
        reloadPosted_ = true;
        QPointer<DataSetModel> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self) {
                    self->reloadPosted_ = false;
                    self->Reload();
                }
            },
            Qt::QueuedConnection);
    }
    return false;
}

void DataSetModel::Reload()
{
    // Everything between the begin and end of the reset, including a change of columns, reaches
    // views as one rebuild; OnReset follows it.
    beginResetModel();
    TDataSet* dataSet = DataSet();
    bool active = dataSet && dataSet->Active();
    if (autoColumns_) {
        columns_.clear();
        // An inactive data set yields no automatic columns.
        for (int i = 0; active && i < dataSet->FieldCount(); ++i) {
            GridColumnSpec desc;
            desc.fieldName = dataSet->Fields(i).FieldName();
            desc.visible = dataSet->Fields(i).Visible();
            columns_.push_back(desc);
        }
    }
    // -1 marks a column without a matching field. FieldOf returns null for it, so its cells are
    // empty and not writable.
    fieldIndex_.assign(columns_.size(), -1);
    for (size_t i = 0; active && i < columns_.size(); ++i) {
        if (TField* field = dataSet->FindField(columns_[i].fieldName))
            fieldIndex_[i] = field->Index();
    }
    // Only fetched rows are counted; fetchMore and RowsArrived extend the count later.
    rows_ = active ? dataSet->FetchedCount() : 0;
    // Recorded so Scrolled can repaint the header where the marker was before.
    shownCurrent_ = CurrentRow();
    endResetModel();
    if (OnReset)
        OnReset();
}

void DataSetModel::RowsArrived()
{
    TDataSet* dataSet = DataSet();
    int now = dataSet && dataSet->Active() ? dataSet->FetchedCount() : 0;
    // For example, with rows_ at 50 and 80 fetched, rows 50 to 79 are inserted. Fewer rows than
    // shown cannot be expressed as an insert, so the model is reset.
    if (now > rows_) {
        beginInsertRows(QModelIndex(), rows_, now - 1);
        rows_ = now;
        endInsertRows();
        if (OnRowsArrived)
            OnRowsArrived();
    } else if (now < rows_) {
        Reload();
    }
}

void DataSetModel::Scrolled()
{
    // New rows are taken in first, so a current row that was just fetched falls within rows_ when
    // the headers are signalled.
    RowsArrived();
    int current = CurrentRow();
    int old = shownCurrent_;
    shownCurrent_ = current;
    // Both the old and the new marker rows are repainted, each only if it is in range. For
    // example, a move from row 3 to row 7 signals 3 and 7.
    if (old >= 0 && old < rows_)
        emit headerDataChanged(Qt::Vertical, old, old);
    if (current >= 0 && current < rows_)
        emit headerDataChanged(Qt::Vertical, current, current);
    if (OnCurrentRowChanged)
        OnCurrentRowChanged(current);
}

void DataSetModel::CurrentRecordChanged()
{
    int current = CurrentRow();
    // A record change repaints only the current row's cells.
    if (current >= 0 && current < rows_ && !columns_.empty())
        emit dataChanged(index(current, 0), index(current, columnCount() - 1));
}

void DataSetModel::Link::ActiveChanged()
{
    if (model_.OnUiThread())
        model_.Reload();
}

void DataSetModel::Link::DataSetChanged()
{
    if (model_.OnUiThread())
        model_.Reload();
}

void DataSetModel::Link::DataSetScrolled(int)
{
    if (model_.OnUiThread())
        model_.Scrolled();
}

void DataSetModel::Link::RecordChanged(TField*)
{
    if (model_.OnUiThread())
        model_.CurrentRecordChanged();
}

void DataSetModel::Link::EditingChanged()
{
    if (!model_.OnUiThread())
        return;
    int current = model_.CurrentRow();
    // Entering or leaving edit or insert changes the marker, so only the current row's header is
    // repainted.
    if (current >= 0 && current < model_.rows_)
        emit model_.headerDataChanged(Qt::Vertical, current, current);
}

void DataSetModel::Link::RowsFetched()
{
    if (model_.OnUiThread())
        model_.RowsArrived();
}

TField* DataSetModel::FieldOf(int column) const
{
    TDataSet* dataSet = DataSet();
    // Null for an inactive data set, a column out of range, or a column without a matching field.
    if (!dataSet || !dataSet->Active() || column < 0 || column >= static_cast<int>(fieldIndex_.size()) ||
        fieldIndex_[static_cast<size_t>(column)] < 0)
        return nullptr;
    return &dataSet->Fields(fieldIndex_[static_cast<size_t>(column)]);
}

Variant DataSetModel::Value(int row, int column) const
{
    TDataSet* dataSet = DataSet();
    TField* field = FieldOf(column);
    if (!field || row < 0 || row >= rows_)
        return Variant();
    // Reads any fetched row by index without moving the data set's cursor.
    return dataSet->CellValue(row, field->Index());
}

std::string DataSetModel::DisplayText(int row, int column) const
{
    return Value(row, column).AsString();
}

int DataSetModel::CurrentRow() const
{
    TDataSet* dataSet = DataSet();
    return dataSet && dataSet->Active() ? dataSet->CurrentRow() : -1;
}

void DataSetModel::MoveTo(int row)
{
    TDataSet* dataSet = DataSet();
    // Negative rows and the row already current are ignored, so moving to the current row does not
    // disturb a record being edited.
    if (dataSet && dataSet->Active() && row >= 0 && row != dataSet->CurrentRow())
        dataSet->MoveTo(row);
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    // Rows beyond the fetched count read as empty.
    if (!index.isValid() || index.row() >= rows_)
        return {};
    const GridColumnSpec& desc = columns_[static_cast<size_t>(index.column())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Check box columns show no text, only a check state.
        return desc.checkBox ? QVariant() : QVariant(QString::fromStdString(DisplayText(index.row(), index.column())));
    case Qt::CheckStateRole:
        if (!desc.checkBox)
            return {};
        // Checked only when the text equals checkedValue exactly; any other text, including an
        // empty one, reads as unchecked.
        return DisplayText(index.row(), index.column()) == desc.checkedValue ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: {
        TField* field = FieldOf(index.column());
        if (desc.checkBox)
            return int(Qt::AlignCenter);
        return field && IsNumeric(field->DataType()) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                      : int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Only the current row carries a marker. Other rows display an empty string and give
        // nothing for other roles.
        if (role != Qt::DisplayRole || section != CurrentRow())
            return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
        TDataSet* dataSet = DataSet();
        TDataSetState state = dataSet ? dataSet->State() : dsInactive;
        // "*" while inserting, "I" while editing, and a right-pointing triangle otherwise.
        return QString(state == dsInsert ? "*" : state == dsEdit ? "I" : "\u25BA");
    }
    if (section < 0 || section >= columnCount())
        return {};
    const GridColumnSpec& desc = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole) {
        // The caption is used when it was assigned, even if empty, or when it is non-empty.
        // Otherwise the field's display label is used, then the column's field name.
        if (desc.captionAssigned || !desc.caption.empty())
            return QString::fromStdString(desc.caption);
        TField* field = FieldOf(section);
        if (field && !field->DisplayLabel().empty())
            return QString::fromStdString(field->DisplayLabel());
        return QString::fromStdString(desc.fieldName);
    }
    if (role == Qt::TextAlignmentRole)
        return int(ToQt(desc.headerAlignment));
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumnSpec& desc = columns_[static_cast<size_t>(index.column())];
    TField* field = FieldOf(index.column());
    TDataSet* dataSet = DataSet();
    // Writable needs all of these at once: the model is editable, the column and the field are not
    // read-only, the field was found, and the data set can be modified.
    bool writable = editable_ && !desc.readOnly && field && !field->ReadOnly() && dataSet && dataSet->CanModify();
    if (writable)
        result |= desc.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return result;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Re-checks the flags, so a write to a cell shown as read-only returns false.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    bool written = false;
    // `written` stays false unless the dispatched call runs WriteCell and that succeeds.
    Application().Dispatch(nullptr, [&] { written = WriteCell(index.row(), index.column(), value, role); });
    return written;
}

bool DataSetModel::WriteCell(int row, int column, const QVariant& value, int role)
{
    const GridColumnSpec& desc = columns_[static_cast<size_t>(column)];
    TDataSet* dataSet = DataSet();
    // The cursor moves to the edited row first, so Edit and the field write apply to that record.
    MoveTo(row);
    dataSet->Edit();
    TField* field = FieldOf(column);
    // A check box stores checkedValue or uncheckedValue and posts at once.
    if (role == Qt::CheckStateRole && desc.checkBox) {
        bool checked = value.toInt() == Qt::Checked;
        field->SetAsString(checked ? desc.checkedValue : desc.uncheckedValue);
        dataSet->Post();
        return true;
    }
    // Only EditRole writes text; other roles return false.
    if (role != Qt::EditRole)
        return false;
    std::string text = value.toString().toStdString();
    // An empty text clears a non-string field instead of converting "". A string field stores the
    // empty string. The record is not posted here.
    if (text.empty() && field->DataType() != ftString)
        field->Clear();
    else
        field->SetAsString(text);
    return true;
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    TDataSet* dataSet = DataSet();
    // Only the top level fetches, and only while the data set reports that not all rows are
    // fetched.
    return !parent.isValid() && dataSet && dataSet->Active() && !dataSet->AllFetched();
}

void DataSetModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Fetches fetchBatch_ more rows, then RowsArrived inserts any rows the fetch added that are
    // not yet shown.
    Application().Dispatch(nullptr, [this] { DataSet()->FetchMore(fetchBatch_); });
    RowsArrived();
}
