/*
 * A line edit with an optional validator that rewrites typed text to upper or lower case. Every
 * text change reaches OnChange as an event through the virtual Change. The read-only and length
 * settings are kept in fields and pushed to the widget.
 */
#include "platform/ui/TEdit.h"

#include <QValidator>

namespace {

// Converts typed text to one letter case as it is typed.
class CaseValidator : public QValidator {
public:
    explicit CaseValidator(TEditCharCase charCase) : charCase_(charCase) {}
    State validate(QString& input, int&) const override
    {
        // Returning Acceptable with the converted input makes Qt keep the rewritten text as what
        // was typed.
        input = charCase_ == TEditCharCase::ecUpperCase ? input.toUpper() : input.toLower();
        return Acceptable;
    }

private:
    TEditCharCase charCase_;
};

}  // namespace

TEdit::TEdit(TWinControl* parent, std::string_view name) : QtControl(parent, name)
{
    SetTabStop(true);
    SetBounds(0, 0, 121, 21);
    SetColor(clWindow);
    // 32767 serves as "no limit"; SetMaxLength uses it again for a length of 0.
    setMaxLength(32767);
    QObject::connect(this, &QLineEdit::textChanged, this, [this] {
        if (!Destroying())
            RunAsEvent([this] { Change(); });
    });
}

TEdit::~TEdit()
{
    // Detaches the validator before caseValidator_ frees it, so the widget never points at a freed
    // validator during the rest of destruction.
    setValidator(nullptr);
}

void TEdit::Change()
{
    if (OnChange)
        OnChange(this);
}

void TEdit::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    ApplyReadOnly();
}

void TEdit::ApplyReadOnly()
{
    setReadOnly(readOnly_);
}

void TEdit::SetText(std::string_view text)
{
    // The case conversion is for typing only: the program's text stays as given.
    setValidator(nullptr);
    setText(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
    setValidator(caseValidator_.get());
    setModified(false);
}

void TEdit::SetMaxLength(int length)
{
    // Negative lengths become 0, so -5 stores 0 and the widget's limit becomes 32767.
    maxLength_ = std::max(0, length);
    setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
}

void TEdit::SetCharCase(TEditCharCase charCase)
{
    charCase_ = charCase;
    // The old validator is detached before reset frees it; ecNormal leaves the widget with none.
    setValidator(nullptr);
    caseValidator_.reset();
    if (charCase != TEditCharCase::ecNormal) {
        caseValidator_ = std::make_unique<CaseValidator>(charCase);
        setValidator(caseValidator_.get());
    }
}
