#pragma once

#include "platform/ui/UiTypes.h"

#include <QCursor>

class TForm;

// The screen of the application: its cursor (set for every window of the program while it is
// not crDefault) and the active form.
class TScreen {
public:
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    TForm* ActiveForm() const;

    static QCursor QtCursorOf(TCursor cursor);

private:
    TCursor cursor_ = crDefault;
    bool overridden_ = false;
};

TScreen& Screen();
