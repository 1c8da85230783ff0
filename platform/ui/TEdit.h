#pragma once

#include "platform/ui/QtControl.h"

#include <QLineEdit>

class QValidator;

// A single-line text box. CharCase converts what the user types (the program's SetText is
// taken as given); MaxLength limits it (0: no limit). OnChange runs on every change of the
// text, the program's included, as an event.
class TEdit : public QtControl<QLineEdit, TWinControl> {
public:
    explicit TEdit(TWinControl* parent, std::string_view name = {});
    ~TEdit() override;

    const char* ClassName() const override { return "TEdit"; }

    std::string Text() const { return text().toStdString(); }
    void SetText(std::string_view text);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool Modified() const { return isModified(); }
    void SetModified(bool modified) { setModified(modified); }
    void SelectAll() { selectAll(); }
    void Clear() { SetText({}); }

    TNotifyEvent OnChange;

protected:
    virtual void Change();
    // Makes the widget read-only as the control's settings say.
    virtual void ApplyReadOnly();

private:
    std::unique_ptr<QValidator> caseValidator_;
    TEditCharCase charCase_ = TEditCharCase::ecNormal;
    int maxLength_ = 0;
    bool readOnly_ = false;
};
