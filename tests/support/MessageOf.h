#pragma once

#include "platform/core/Exceptions.h"

#include <string>

// The message of the exception of class E that `action` raises, or "" when it raises none;
// anything else it raises goes on. MessageOf<EDatabaseError>(...) takes database errors only.
template <class E = Exception, class Action>
std::string MessageOf(Action&& action)
{
    try {
        action();
    } catch (const E& e) {
        return e.Message();
    }
    return {};
}
