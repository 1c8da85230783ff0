#pragma once

#include "platform/data/TDataLink.h"
#include "platform/ui/QtControl.h"

#include <QWidget>

class QScrollBar;
class TDataSource;

// A grid of panels, one per record: the controls placed on it (its children) stand on the
// panel of the current record, where they show and edit that record; the other records'
// panels show their values in the same places. A click on another record's panel makes it
// current. RowCount panels show at once; the grid scrolls to keep the current one in sight.
class TDBCtrlGrid : public QtControl<QWidget, TWinControl> {
public:
    explicit TDBCtrlGrid(TWinControl* parent, std::string_view name = {});
    ~TDBCtrlGrid() override;

    const char* ClassName() const override { return "TDBCtrlGrid"; }
    QWidget* ClientWidget() override { return panel_; }

    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int rows);
    int PanelWidth() const { return panelWidth_; }
    int PanelHeight() const { return panelHeight_; }
    void SetPanelSize(int width, int height);
    // Index, among the shown panels, of the current record's panel; -1 when none shows.
    int PanelIndex() const;
    int TopRow() const { return top_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // A grid aligned to its parent keeps its scroll bar along its right edge.
    void resizeEvent(QResizeEvent* event) override;

private:
    class Link : public TDataLink {
    public:
        explicit Link(TDBCtrlGrid& owner) : owner_(owner) {}
        void ActiveChanged() override { owner_.Relayout(); }
        void DataSetChanged() override { owner_.Relayout(); }
        void DataSetScrolled(int) override { owner_.Relayout(); }
        void RecordChanged(TField*) override { owner_.update(); }
        void RowsFetched() override { owner_.Relayout(); }

    private:
        TDBCtrlGrid& owner_;
    };

    void Relayout();
    void PaintRow(class QPainter& painter, int row, const QRect& slot);
    int Rows() const;

    Link link_;
    QWidget* panel_;
    QScrollBar* scroll_;
    int rowCount_ = 3;
    int panelWidth_ = 200;
    int panelHeight_ = 72;
    int top_ = 0;
    bool laying_ = false;
};
