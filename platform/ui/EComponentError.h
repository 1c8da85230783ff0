#pragma once

#include "platform/core/Exceptions.h"

// A component that cannot be named, owned or found as asked.
class EComponentError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EComponentError"; }
};
