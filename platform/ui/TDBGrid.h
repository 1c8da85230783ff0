#pragma once

#include "platform/ui/QtControl.h"
#include "platform/ui/TColumn.h"

#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

class DataSetModel;
class GridController;
class GridDelegate;
class TDataSource;
class TField;

// Options of a data grid, a set.
using TDBGridOptions = unsigned;
constexpr TDBGridOptions dgEditing = 1;
constexpr TDBGridOptions dgTitles = 2;
constexpr TDBGridOptions dgIndicator = 4;
constexpr TDBGridOptions dgColumnResize = 8;
constexpr TDBGridOptions dgRowSelect = 16;

// The plain data grid: the records of a data source in rows, one column per field, fetched
// as the grid scrolls. Without columns of its own (AddColumn) it shows every field of the
// open data set, each column as wide as its title and the values of the first screen need
// (a text field's declared length while there are no rows), between kMinFitWidth and
// kMaxFitWidth pixels, unless the field has a display width; the user may resize them. The selected column (SelectedIndex) is that of the focused cell; a click on
// a title runs OnTitleClick with its column.
class TDBGrid : public QtControl<QTableView, TWinControl> {
public:
    static constexpr int kMinFitWidth = 24;
    static constexpr int kMaxFitWidth = 320;

    explicit TDBGrid(TWinControl* parent, std::string_view name = {});
    ~TDBGrid() override;

    const char* ClassName() const override { return "TDBGrid"; }

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);

    // Columns: those added, or the default ones (every field) while none was added.
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TColumn* Columns(int index) const;
    TColumn* AddColumn(std::string_view fieldName);
    void ClearColumns();
    bool DefaultColumns() const { return defaultColumns_; }

    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    TField* SelectedField() const;

    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    std::function<void(TColumn* Column)> OnTitleClick;
    std::function<void(TColumn* Column)> OnCellClick;

    // Used by TColumn.
    void ColumnsChanged();
    DataSetModel& Model() { return *model_; }

protected:
    bool ClicksOnMouseRelease() const override { return false; }

private:
    static constexpr int kFitRows = 20;
    static constexpr int kTitleMargin = 18;
    static constexpr int kCellMargin = 10;

    void DefaultColumnsFromFields();
    void FitDefaultColumns();
    void PushColumns();

    DataSetModel* model_;
    GridController* controller_;
    GridDelegate* delegate_;
    std::vector<std::unique_ptr<TColumn>> columns_;
    TDBGridOptions options_ = dgEditing | dgTitles | dgIndicator | dgColumnResize;
    bool defaultColumns_ = true;
    bool readOnly_ = false;
    bool pushing_ = false;
};
