/*
 * Connects a QTableView to three helpers: a DataSetModel that reads the data source, a
 * GridController that holds widths, hidden columns and the focused column, and a GridDelegate for
 * the cells. The TColumn list is the master copy of the columns, and PushColumns copies it into
 * the model and controller. pushing_ stops the model resets and TColumn change notices raised
 * during a push from starting another one. While no column has been added, each model reset
 * rebuilds default columns from the fields and sizes them from the first screen of data. Options
 * and ReadOnly together decide whether the model accepts edits.
 */
#include "platform/ui/TDBGrid.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridController.h"
#include "platform/ui/GridDelegate.h"

#include <QHeaderView>
#include <QPalette>

#include <algorithm>

TDBGrid::TDBGrid(TWinControl* parent, std::string_view name)
    : QtControl(parent, name), model_(new DataSetModel(this)), controller_(new GridController(this, model_)),
      delegate_(new GridDelegate(this))
{
    SetTabStop(true);
    SetBounds(0, 0, 320, 120);
    SetColor(clWindow);
    setItemDelegate(delegate_);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    QPalette colors = palette();
    colors.setColor(QPalette::Highlight, ToQColor(clHighlight));
    colors.setColor(QPalette::HighlightedText, ToQColor(clHighlightText));
    setPalette(colors);
    model_->OnReset = [this] {
        // A reset raised by a push is skipped. Otherwise, default columns follow the fields of
        // whatever data set the model now shows.
        if (defaultColumns_ && !pushing_)
            DefaultColumnsFromFields();
    };
    controller_->OnHeaderClicked = [this](int column) {
        // Header clicks beyond the column list are ignored.
        if (OnTitleClick && column >= 0 && column < ColumnCount())
            RunAsEvent([this, column] { OnTitleClick(Columns(column)); });
    };
    QObject::connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (OnCellClick && index.column() < ColumnCount())
            RunAsEvent([this, index] { OnCellClick(Columns(index.column())); });
    });
    // Applies the default options to the headers, the selection and the model's editability.
    SetOptions(options_);
}

TDBGrid::~TDBGrid()
{
    model_->SetDataSource(nullptr);
}

TDataSource* TDBGrid::DataSource() const
{
    return model_->DataSource();
}

void TDBGrid::SetDataSource(TDataSource* source)
{
    model_->SetDataSource(source);
}

TColumn* TDBGrid::Columns(int index) const
{
    if (index < 0 || index >= ColumnCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return columns_[static_cast<size_t>(index)].get();
}

TColumn* TDBGrid::AddColumn(std::string_view fieldName)
{
    // The first added column replaces every default column, and later ones are appended.
    if (defaultColumns_) {
        columns_.clear();
        defaultColumns_ = false;
    }
    columns_.push_back(std::make_unique<TColumn>(*this, fieldName));
    PushColumns();
    return columns_.back().get();
}

void TDBGrid::ClearColumns()
{
    columns_.clear();
    // Setting the flag before rebuilding makes later model resets keep rebuilding the columns too.
    defaultColumns_ = true;
    DefaultColumnsFromFields();
}

void TDBGrid::DefaultColumnsFromFields()
{
    columns_.clear();
    TDataSet* dataSet = model_->DataSet();
    for (int i = 0; dataSet && dataSet->Active() && i < dataSet->FieldCount(); ++i) {
        TField& field = dataSet->Fields(i);
        auto column = std::make_unique<TColumn>(*this, field.FieldName());
        column->SetVisible(field.Visible());
        if (field.DisplayWidth() > 0)
            column->SetWidth(field.DisplayWidth() * fontMetrics().averageCharWidth() + 6);
        columns_.push_back(std::move(column));
    }
    PushColumns();
    FitDefaultColumns();
}

void TDBGrid::FitDefaultColumns()
{
    TDataSet* dataSet = model_->DataSet();
    if (columns_.empty() || !dataSet || !dataSet->Active())
        return;
    // Samples at least kFitRows rows, or more when the viewport shows more, e.g. a 600-px viewport
    // with 20-px rows gives 31.
    const int screenRows = std::max(kFitRows, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()) + 1);
    // Fetches until enough rows are loaded or the model reports no more.
    while (model_->rowCount() < screenRows && model_->canFetchMore({}))
        model_->fetchMore({});
    const int rows = std::min(model_->rowCount(), screenRows);
    const QFontMetrics titles = horizontalHeader()->fontMetrics();
    const QFontMetrics cells = fontMetrics();
    std::vector<int> widths;
    // Suppresses the PushColumns each SetWidth would trigger, and sends the widths to the
    // controller once at the end.
    pushing_ = true;
    for (int c = 0; c < ColumnCount(); ++c) {
        TField* field = Columns(c)->Field();
        // Columns without a field, or with an explicit display width, keep their current width.
        if (!field || field->DisplayWidth() > 0) {
            widths.push_back(Columns(c)->Width());
            continue;
        }
        // The width is the title plus 18 px, widened to the widest sampled cell plus 10 px.
        int width = titles.horizontalAdvance(model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + kTitleMargin;
        for (int r = 0; r < rows; ++r)
            width = std::max(width, cells.horizontalAdvance(model_->index(r, c).data(Qt::DisplayRole).toString()) + kCellMargin);
        // With no rows at all, a sized field is given room for its declared length.
        if (rows == 0 && field->Size() > 0)
            width = std::max(width, field->Size() * cells.averageCharWidth() + kCellMargin);
        // Computed widths are clamped, e.g. 400 becomes 320 and 10 becomes 24.
        Columns(c)->SetWidth(std::clamp(width, kMinFitWidth, kMaxFitWidth));
        widths.push_back(Columns(c)->Width());
    }
    pushing_ = false;
    controller_->SetColumnWidths(std::move(widths));
}

void TDBGrid::ColumnsChanged()
{
    if (!pushing_)
        PushColumns();
}

void TDBGrid::PushColumns()
{
    pushing_ = true;
    std::vector<GridColumnSpec> specs;
    std::vector<int> widths;
    std::vector<bool> hidden;
    for (const auto& column : columns_) {
        GridColumnSpec desc;
        desc.fieldName = column->FieldName();
        desc.caption = column->Caption();
        desc.headerAlignment = column->TitleAlignment();
        desc.readOnly = column->ReadOnly();
        specs.push_back(desc);
        widths.push_back(column->Width());
        hidden.push_back(!column->Visible());
    }
    if (defaultColumns_ && specs.empty())
        model_->SetColumns({});
    else
        model_->SetColumns(std::move(specs));
    controller_->SetColumnWidths(std::move(widths));
    controller_->SetHiddenColumns(std::move(hidden));
    pushing_ = false;
}

int TDBGrid::SelectedIndex() const
{
    return controller_->FocusedColumn();
}

void TDBGrid::SetSelectedIndex(int index)
{
    // An out-of-range index is silently ignored.
    if (index >= 0 && index < ColumnCount())
        controller_->SetFocusedColumn(index);
}

TField* TDBGrid::SelectedField() const
{
    int index = SelectedIndex();
    return index >= 0 && index < ColumnCount() ? Columns(index)->Field() : nullptr;
}

void TDBGrid::SetOptions(TDBGridOptions options)
{
    options_ = options;
    horizontalHeader()->setVisible(options & dgTitles);
    verticalHeader()->setVisible(options & dgIndicator);
    // The indicator column keeps a fixed 14-pixel width whether shown or not.
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setSectionResizeMode((options & dgColumnResize) ? QHeaderView::Interactive : QHeaderView::Fixed);
    setSelectionBehavior((options & dgRowSelect) ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // Editing needs both dgEditing and a grid that is not read-only. SetReadOnly recomputes the
    // same expression.
    model_->SetEditable((options & dgEditing) && !readOnly_);
}

void TDBGrid::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    model_->SetEditable((options_ & dgEditing) && !readOnly_);
}
