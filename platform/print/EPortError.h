#pragma once

#include "platform/core/Exceptions.h"

// The step of port, file or printer output that failed, so that callers can give their own
// message for each.
enum class PortStep { Assign, Open, Write, Close };

const char* PortStepName(PortStep step);

class EPortError : public EInOutError {
public:
    EPortError(PortStep step, std::string message) : EInOutError(std::move(message)), step_(step) {}
    const char* ClassName() const noexcept override { return "EPortError"; }
    PortStep Step() const noexcept { return step_; }

private:
    PortStep step_;
};
