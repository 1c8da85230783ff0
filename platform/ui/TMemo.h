#pragma once

#include "platform/core/TStringList.h"
#include "platform/ui/QtControl.h"

#include <QPlainTextEdit>

// A multi-line text box. Its Text is its lines joined by CR LF (no line break after the last);
// SetText and SetLines split at CR LF, LF or CR. Enter breaks the line (unless WantReturns is
// off); Tab moves the focus unless WantTabs is on.
class TMemo : public QtControl<QPlainTextEdit, TWinControl> {
public:
    explicit TMemo(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TMemo"; }

    std::string Text() const;
    void SetText(std::string_view text);
    TStringList Lines() const;
    void SetLines(const TStringList& lines);
    void AddLine(std::string_view line);
    void Clear() { SetText({}); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    bool WordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }
    void SetWordWrap(bool wrap);
    void SetScrollBars(TScrollStyle style);
    void SetBorderStyleNone(bool none);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool want) { wantReturns_ = want; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool want);
    bool WantsTab() const override { return wantTabs_; }

    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool wantReturns_ = true;
    bool wantTabs_ = false;
};
