#pragma once

#include "platform/ui/QtControl.h"
#include "platform/ui/TGraphicControl.h"

#include <QImage>
#include <QWidget>

// A picture. With AutoSize it takes the size of each picture it is given (an empty picture
// leaves the size alone); Stretch scales the picture to the control, Center centres it.
class TImage : public QtControl<QWidget, TGraphicControl> {
public:
    explicit TImage(TWinControl* parent, std::string_view name = {});

    const char* ClassName() const override { return "TImage"; }

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    void ClearPicture() { SetPicture(QImage()); }
    bool HasPicture() const { return !picture_.isNull(); }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool proportional);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    bool autoSize_ = false;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
};
