#pragma once

#include "platform/core/Exceptions.h"

#include <string>

// The message of the Exception that `action` raises, or "" when it raises none; anything
// else it raises goes on.
template <class Action>
std::string MessageOf(Action&& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return {};
}
