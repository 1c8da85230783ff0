#pragma once

#include "platform/ui/UiTypes.h"

// Shows the hourglass while it lives and puts back the cursor it found, on every path out of
// the scope, an exception included.
class HourglassCursor {
public:
    HourglassCursor();
    ~HourglassCursor();
    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;

private:
    TCursor saved_;
};
