#pragma once

#include "platform/ui/QtControl.h"
#include "platform/ui/RepaintThrottle.h"
#include "platform/ui/TStatusPanel.h"

#include <QWidget>

#include <memory>
#include <vector>

// A status bar along the bottom of a window, with sections (panels) or one simple text.
class TStatusBar : public QtControl<QWidget, TWinControl> {
public:
    explicit TStatusBar(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TStatusBar"; }

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    TStatusPanel& Panels(int index);
    TStatusPanel& AddPanel(std::string_view text, int width);
    void ClearPanels();
    bool SimplePanel() const { return simplePanel_; }
    void SetSimplePanel(bool simple);
    std::string SimpleText() const { return simpleText_; }
    void SetSimpleText(std::string_view text);
    bool SizeGrip() const { return sizeGrip_; }
    void SetSizeGrip(bool sizeGrip);

    // A panel's text changed; the texts of a run's counts change once per label.
    void PanelTextChanged() { repaint_.Request(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::unique_ptr<TStatusPanel>> panels_;
    std::string simpleText_;
    bool simplePanel_ = false;
    bool sizeGrip_ = true;
    RepaintThrottle repaint_{*this};
};
