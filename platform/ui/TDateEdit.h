#pragma once

#include "platform/core/TDateTime.h"
#include "platform/ui/QtControl.h"

#include <QLineEdit>

class QCalendarWidget;

// A date box typed through the mask "dd/mm/yyyy", with a calendar to pick from. It may be
// empty: IsNull, and Date gives NullDate then (also for a text that is no date).
class TDateEdit : public QtControl<QLineEdit, TWinControl> {
public:
    static constexpr double NullDate = -700000.0;

    explicit TDateEdit(TWinControl* parent, std::string_view name = {});
    ~TDateEdit() override;

    const char* ClassName() const override { return "TDateEdit"; }

    bool IsNull() const;
    TDateTime Date() const;
    // The date without its time of day.
    void SetDate(TDateTime date);
    void Clear();
    // The typed text, "dd/mm/yyyy" or as far as typed; empty when nothing is.
    std::string Text() const;

    TNotifyEvent OnChange;

private:
    void ShowCalendar();

    std::unique_ptr<QWidget> popup_;
    QCalendarWidget* calendar_ = nullptr;
};
