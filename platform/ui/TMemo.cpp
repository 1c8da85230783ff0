/*
 * Wraps a plain-text editor with CR LF line semantics for Text and Lines, an OnChange event that
 * runs through RunAsEvent, and switchable handling of Enter and Tab. Internally the editor holds
 * LF-separated text; conversion to CR LF happens only when Text is read.
 */
#include "platform/ui/TMemo.h"

#include "platform/core/TextUtils.h"

#include <QKeyEvent>

TMemo::TMemo(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetTabStop(true);
    SetBounds(0, 0, 185, 89);
    SetColor(clWindow);
    // Tab moves the focus by default, matching wantTabs_ starting false.
    setTabChangesFocus(true);
    QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Changes made while the control is being destroyed raise no OnChange.
        if (!Destroying() && OnChange)
            RunAsEvent([this] {
                // OnChange is checked again when the queued handler actually runs, since it may
                // have been cleared in between.
                if (OnChange)
                    OnChange(this);
            });
    });
}

std::string TMemo::Text() const
{
    QString text = toPlainText();
    // Paragraph separators are turned into LF first so every break becomes CR LF in the result.
    text.replace(QChar::ParagraphSeparator, '\n');
    return text.replace('\n', QStringLiteral("\r\n")).toStdString();
}

void TMemo::SetText(std::string_view text)
{
    std::vector<std::string> lines = SplitLines(text);
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            joined += '\n';
        joined += lines[i];
    }
    // The join puts breaks only between lines, so a final CR or LF in the input is added back as
    // one LF.
    if (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        joined += '\n';
    setPlainText(QString::fromStdString(joined));
}

TStringList TMemo::Lines() const
{
    TStringList lines;
    // Empty text gives an empty list rather than a list with one empty line.
    if (toPlainText().isEmpty())
        return lines;
    for (const std::string& line : SplitLines(toPlainText().toStdString()))
        lines.Add(line);
    return lines;
}

void TMemo::SetLines(const TStringList& lines)
{
    // Joining with CR LF and going through SetText keeps one splitting path for both setters.
    SetText(lines.Join("\r\n"));
}

void TMemo::AddLine(std::string_view line)
{
    // The line is decoded as UTF-8 and appended as a new paragraph after the existing text.
    appendPlainText(QString::fromUtf8(line.data(), static_cast<int>(line.size())));
}

void TMemo::SetWordWrap(bool wrap)
{
    setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetScrollBars(TScrollStyle style)
{
    bool vertical = style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
    bool horizontal = style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
    // Each scroll bar is either always shown or always hidden, so ssNone hides both even when the
    // text overflows.
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetBorderStyleNone(bool none)
{
    setFrameShape(none ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TMemo::SetWantTabs(bool want)
{
    wantTabs_ = want;
    // The editor's own Tab handling is the inverse of WantTabs: with tabs wanted, Tab inserts a
    // tab instead of moving the focus.
    setTabChangesFocus(!want);
}

void TMemo::keyPressEvent(QKeyEvent* event)
{
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !wantReturns_) {
        // Ignoring Enter lets Qt pass the key on to the parent widgets instead of inserting a line
        // break.
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
