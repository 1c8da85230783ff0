#pragma once

#include <stdexcept>
#include <string>

// A request the service cannot render: the HTTP status to answer and a short text saying why.
class ZplError : public std::runtime_error {
public:
    ZplError(int status, const std::string& text) : std::runtime_error(text), status_(status) {}
    int Status() const noexcept { return status_; }

private:
    int status_;
};
