/*
 * Builds one tool button per TNavigateBtn value, in enum order, and turns clicks into data-set
 * calls. kButtons and buttons_ are both indexed by the enum value, so they must list the buttons
 * in the same order. UpdateButtons enables each button from the data set's state. ArrangeButtons
 * spreads the visible buttons across the width. BtnClick runs BeforeAction, then the action, then
 * OnNavClick.
 */
#include "platform/ui/TDBNavigator.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/thread/TThread.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/StockGlyphs.h"
#include "platform/ui/TcxLocalizer.h"

#include <QPainter>
#include <QToolButton>

namespace {

// name becomes the button's object name; hint is the fallback tooltip.
struct ButtonLook {
    const char* name;
    const char* hint;
};

constexpr std::array<ButtonLook, 10> kButtons{{
    {"First", "First record"}, {"Prior", "Prior record"}, {"Next", "Next record"}, {"Last", "Last record"},
    {"Insert", "Insert record"}, {"Delete", "Delete record"}, {"Edit", "Edit record"}, {"Post", "Post edit"},
    {"Cancel", "Cancel edit"}, {"Refresh", "Refresh data"},
}};

// Kinds 0 and 1 point left and 2 and 3 point right. Kind 0 adds a bar on the left and kind 3 adds
// one on the right.
QPixmap ArrowGlyph(int kind)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x0A, 0x24, 0x6A));
    bool left = kind == 0 || kind == 1;
    QPolygonF arrow = left ? QPolygonF({QPointF(11, 3), QPointF(11, 13), QPointF(5, 8)})
                           : QPolygonF({QPointF(5, 3), QPointF(5, 13), QPointF(11, 8)});
    painter.drawPolygon(arrow);
    if (kind == 0)
        painter.drawRect(3, 3, 2, 10);
    if (kind == 3)
        painter.drawRect(11, 3, 2, 10);
    return pixmap;
}

QPixmap GlyphOf(TNavigateBtn button)
{
    switch (button) {
    case TNavigateBtn::nbFirst: return ArrowGlyph(0);
    case TNavigateBtn::nbPrior: return ArrowGlyph(1);
    case TNavigateBtn::nbNext: return ArrowGlyph(2);
    case TNavigateBtn::nbLast: return ArrowGlyph(3);
    case TNavigateBtn::nbInsert: return StockGlyphs::Get(TStockGlyph::Add);
    case TNavigateBtn::nbDelete: return StockGlyphs::Get(TStockGlyph::Remove);
    case TNavigateBtn::nbEdit: return StockGlyphs::Get(TStockGlyph::Edit);
    case TNavigateBtn::nbPost: return StockGlyphs::Get(TStockGlyph::Ok);
    case TNavigateBtn::nbCancel: return StockGlyphs::Get(TStockGlyph::Cancel);
    // The default branch covers nbRefresh and any value past it.
    default: return StockGlyphs::Get(TStockGlyph::Refresh);
    }
}

std::string HintOf(TNavigateBtn button)
{
    // Insert and delete tooltips come from the localizer; the other buttons use the fixed hints in
    // kButtons.
    if (button == TNavigateBtn::nbInsert)
        return TcxLocalizer::Text(TcxLocalizer::NavigatorInsert);
    if (button == TNavigateBtn::nbDelete)
        return TcxLocalizer::Text(TcxLocalizer::NavigatorDelete);
    return kButtons[static_cast<size_t>(button)].hint;
}

}  // namespace

TDBNavigator::TDBNavigator(TWinControl* parent, std::string_view name) : QtControl(parent, name), link_(*this)
{
    for (size_t i = 0; i < buttons_.size(); ++i) {
        auto button = static_cast<TNavigateBtn>(i);
        auto* tool = new QToolButton(this);
        tool->setObjectName(kButtons[i].name);
        // NoFocus means a click leaves the keyboard focus where it was.
        tool->setFocusPolicy(Qt::NoFocus);
        tool->setIcon(QIcon(GlyphOf(button)));
        tool->setToolTip(QString::fromStdString(HintOf(button)));
        QObject::connect(tool, &QToolButton::clicked, this, [this, button] {
            if (!Destroying())
                RunAsEvent([this, button] { BtnClick(button); });
        });
        buttons_[i] = tool;
    }
    SetBounds(0, 0, 240, 25);
    UpdateButtons();
}

TDBNavigator::~TDBNavigator()
{
    link_.SetDataSource(nullptr);
}

void TDBNavigator::SetDataSource(TDataSource* source)
{
    link_.SetDataSource(source);
    UpdateButtons();
}

void TDBNavigator::SetVisibleButtons(TNavButtonSet buttons)
{
    visible_ = buttons;
    ArrangeButtons();
}

QToolButton* TDBNavigator::Button(TNavigateBtn button) const
{
    // There is no range check, so the value must be a valid TNavigateBtn.
    return buttons_[static_cast<size_t>(button)];
}

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const
{
    return Button(button)->isEnabled();
}

void TDBNavigator::resizeEvent(QResizeEvent* event)
{
    QtControl::resizeEvent(event);
    ArrangeButtons();
}

void TDBNavigator::ArrangeButtons()
{
    int shown = 0;
    // Bit i of visible_ governs button i. Each bit is counted to know how many buttons share the
    // width.
    for (size_t i = 0; i < buttons_.size(); ++i)
        shown += (visible_ & (1u << i)) ? 1 : 0;
    int x = 0;
    int index = 0;
    for (size_t i = 0; i < buttons_.size(); ++i) {
        bool show = visible_ & (1u << i);
        buttons_[i]->setVisible(show);
        if (!show)
            continue;
        // Edges come from cumulative proportions, so rounding spreads across the buttons and the
        // last one ends exactly at width(). For example, width 100 with 3 shown gives edges 33, 66
        // and 100.
        int right = shown ? width() * (index + 1) / shown : 0;
        buttons_[i]->setGeometry(x, 0, right - x, height());
        x = right;
        ++index;
    }
}

void TDBNavigator::UpdateButtons()
{
    if (!TThread::IsUiThread())
        return;
    TDataSet* dataSet = link_.DataSet();
    bool active = dataSet && dataSet->Active();
    // Edit and insert states both count as editing.
    bool editing = active && (dataSet->State() == dsEdit || dataSet->State() == dsInsert);
    bool canModify = active && dataSet->CanModify();
    bool hasRecord = active && dataSet->CurrentRow() >= 0;
    // Navigation buttons follow Bof and Eof. Delete and Edit need a current record, Edit also
    // needs no edit in progress, Post and Cancel need one, and Refresh needs only an open data
    // set.
    auto set = [this](TNavigateBtn button, bool enabled) { Button(button)->setEnabled(enabled); };
    set(TNavigateBtn::nbFirst, active && !dataSet->Bof());
    set(TNavigateBtn::nbPrior, active && !dataSet->Bof());
    set(TNavigateBtn::nbNext, active && !dataSet->Eof());
    set(TNavigateBtn::nbLast, active && !dataSet->Eof());
    set(TNavigateBtn::nbInsert, canModify);
    set(TNavigateBtn::nbDelete, canModify && hasRecord);
    set(TNavigateBtn::nbEdit, canModify && hasRecord && !editing);
    set(TNavigateBtn::nbPost, editing);
    set(TNavigateBtn::nbCancel, editing);
    set(TNavigateBtn::nbRefresh, active);
}

void TDBNavigator::BtnClick(TNavigateBtn button)
{
    TDataSet* dataSet = link_.DataSet();
    // With no active data set, neither handler nor action runs.
    if (!dataSet || !dataSet->Active())
        return;
    if (BeforeAction)
        BeforeAction(this, button);
    Act(button);
    if (OnNavClick)
        OnNavClick(this, button);
}

void TDBNavigator::Act(TNavigateBtn button)
{
    TDataSet& dataSet = *link_.DataSet();
    switch (button) {
    case TNavigateBtn::nbFirst: dataSet.First(); break;
    case TNavigateBtn::nbPrior: dataSet.Prior(); break;
    case TNavigateBtn::nbNext: dataSet.Next(); break;
    case TNavigateBtn::nbLast: dataSet.Last(); break;
    case TNavigateBtn::nbInsert: dataSet.Insert(); break;
    case TNavigateBtn::nbDelete:
        // Without a current record, Delete does nothing.
        if (dataSet.CurrentRow() < 0)
            return;
        // With confirmDelete_ off, the record is deleted at once; otherwise only OK in the dialog
        // deletes it.
        if (!confirmDelete_ || MessageDlg("Excluir registro?", TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk)
            dataSet.Delete();
        break;
    case TNavigateBtn::nbEdit: dataSet.Edit(); break;
    case TNavigateBtn::nbPost: dataSet.Post(); break;
    case TNavigateBtn::nbCancel: dataSet.Cancel(); break;
    case TNavigateBtn::nbRefresh:
        // Refresh re-reads the data by closing and reopening the data set.
        dataSet.Close();
        dataSet.Open();
        break;
    }
}
