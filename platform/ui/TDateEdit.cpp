/*
 * A masked line edit that holds a date or nothing, with a trailing action that opens a popup
 * calendar. Text turns the mask's empty form into an empty string, and IsNull and Date parse that
 * string. SetDate, Clear and a calendar click write the text back, and each change of the text
 * reaches OnChange as an event.
 */
#include "platform/ui/TDateEdit.h"

#include "platform/core/TextUtils.h"

#include <QAction>
#include <QCalendarWidget>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// Paints the pick action's calendar glyph into a 14×14 transparent pixmap at run time.
QIcon CalendarIcon()
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 12, 11);
    painter.fillRect(2, 3, 11, 3, QColor(0x0A, 0x24, 0x6A));
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            painter.fillRect(3 + col * 3, 7 + row * 3, 2, 2, QColor(0x60, 0x60, 0x60));
    return QIcon(pixmap);
}

}  // namespace

TDateEdit::TDateEdit(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetTabStop(true);
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    // Each 9 takes a digit and unfilled places show as _. QLineEdit::text() drops the blanks, so
    // an untouched box reads "//".
    setInputMask("99/99/9999;_");
    QAction* pick = addAction(CalendarIcon(), QLineEdit::TrailingPosition);
    pick->setObjectName("PickDate");
    QObject::connect(pick, &QAction::triggered, this, [this] { ShowCalendar(); });
    // The signal fires for SetDate and Clear too. Nothing runs once the control is being
    // destroyed, and OnChange is checked again inside the event because a handler may have cleared
    // it in the meantime.
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        if (!Destroying() && OnChange)
            RunAsEvent([this] {
                if (OnChange)
                    OnChange(this);
            });
    });
}

TDateEdit::~TDateEdit() = default;

std::string TDateEdit::Text() const
{
    std::string typed = text().toStdString();
    // With the mask set, an empty box's text() is only the two separators.
    return typed == "//" ? std::string() : typed;
}

bool TDateEdit::IsNull() const
{
    TDateTime value;
    return !TryStrToDateTime(Trim(Text()), value);
}

TDateTime TDateEdit::Date() const
{
    TDateTime value;
    // A half-typed or impossible text fails to parse and gives NullDate, the same value an empty
    // box gives.
    if (!TryStrToDateTime(Trim(Text()), value))
        return TDateTime(NullDate);
    return DateOf(value);
}

void TDateEdit::SetDate(TDateTime date)
{
    if (date.Val == NullDate) {
        Clear();
        return;
    }
    setText(QString::fromStdString(DateToStr(DateOf(date))));
}

void TDateEdit::Clear()
{
    setText(QString());
}

void TDateEdit::ShowCalendar()
{
    // The popup is built on first use and then kept. It has no parent widget, so popup_ owns it,
    // and the layout and calendar are its children.
    if (!popup_) {
        popup_ = std::make_unique<QWidget>(nullptr, Qt::Popup);
        auto* layout = new QVBoxLayout(popup_.get());
        layout->setContentsMargins(0, 0, 0, 0);
        calendar_ = new QCalendarWidget(popup_.get());
        layout->addWidget(calendar_);
        QObject::connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate picked) {
            popup_->hide();
            SetDate(EncodeDate(picked.year(), picked.month(), picked.day()));
        });
    }
    // The calendar opens on the box's date; with no date in the box it keeps its previous
    // selection.
    if (!IsNull()) {
        DateParts parts = DecodeDateTime(Date());
        calendar_->setSelectedDate(QDate(parts.year, parts.month, parts.day));
    }
    // Places the popup just below the box, in screen coordinates because the popup is a top-level
    // window.
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
}
