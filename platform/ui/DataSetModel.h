#pragma once

#include "platform/core/Variant.h"
#include "platform/data/TDataLink.h"
#include "platform/ui/UiTypes.h"

#include <QAbstractTableModel>

#include <functional>
#include <string>
#include <vector>

class TDataSet;
class TDataSource;
class TField;

// How a grid shows one field.
struct GridColumnSpec {
    std::string fieldName;
    std::string caption;  // empty: the field's display label, else its name
    bool captionAssigned = false;  // the caption is shown even when empty
    TAlignment headerAlignment = TAlignment::taLeftJustify;
    bool visible = true;
    bool readOnly = false;
    // A check-box column: checked while the field's text is `checkedValue`; ticking writes
    // `checkedValue`, clearing writes `uncheckedValue`, each posted at once.
    bool checkBox = false;
    std::string checkedValue = "1";
    std::string uncheckedValue = "0";
};

// The rows of a data source's data set as a Qt table model, for the grids. Rows come lazily:
// the model holds the rows fetched so far and asks the data set for more (`fetchMore`) as the
// view scrolls, so a grid over a very large query opens at once. Row r is the data set's row
// r (record r + 1); the vertical header marks the current record (browse, edit or insert).
// Without columns set, every field of the data set is a column.
class DataSetModel : public QAbstractTableModel {
public:
    explicit DataSetModel(QObject* parent = nullptr);
    ~DataSetModel() override;

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const { return link_.DataSet(); }

    void SetColumns(std::vector<GridColumnSpec> columns);
    const std::vector<GridColumnSpec>& Columns() const { return columns_; }
    bool AutoColumns() const { return autoColumns_; }
    // Editing through the grid; off, every cell is read-only.
    void SetEditable(bool editable) { editable_ = editable; }
    bool Editable() const { return editable_; }
    // Rows asked of the data set each time the view wants more.
    void SetFetchBatch(int rows) { fetchBatch_ = rows > 0 ? rows : 1; }

    TField* FieldOf(int column) const;
    // What the grid shows in a cell ("" for a check-box column's own text).
    std::string DisplayText(int row, int column) const;
    Variant Value(int row, int column) const;
    int CurrentRow() const;
    // Makes `row` the data set's current record; what that raises goes to the caller.
    void MoveTo(int row);

    // The data set moved to another record (the row), or the whole model was reset.
    std::function<void(int row)> OnCurrentRowChanged;
    std::function<void()> OnReset;
    std::function<void()> OnRowsArrived;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    class Link : public TDataLink {
    public:
        explicit Link(DataSetModel& model) : model_(model) {}
        void ActiveChanged() override;
        void DataSetChanged() override;
        void DataSetScrolled(int distance) override;
        void RecordChanged(TField* field) override;
        void EditingChanged() override;
        void RowsFetched() override;

    private:
        DataSetModel& model_;
    };

    bool OnUiThread();
    void Reload();
    void RowsArrived();
    void Scrolled();
    void CurrentRecordChanged();
    bool WriteCell(int row, int column, const QVariant& value, int role);

    Link link_;
    std::vector<GridColumnSpec> columns_;
    std::vector<int> fieldIndex_;
    bool autoColumns_ = true;
    bool editable_ = true;
    int rows_ = 0;
    int shownCurrent_ = -1;
    int fetchBatch_ = 200;
    bool reloadPosted_ = false;
};
