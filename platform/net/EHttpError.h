#pragma once

#include "platform/core/Exceptions.h"

enum class HttpFailure {
    InvalidRequest,     // a URL or header that cannot be sent
    HostNotFound,
    ConnectionRefused,
    ConnectFailed,      // no connection for another reason (no route, reset)
    ConnectTimeout,     // no connection within the connect time-out
    Timeout,            // connected, but the answer did not complete within the total time-out
    TooLarge,           // the answer passed the maximum size
    HttpStatus,         // an answer whose status is not 2xx
    Transport,          // anything else on the way (a broken answer, a lost connection)
};

// A failed request. The message names the cause and the address (without any user name or
// password in it); for HttpStatus, StatusCode() and ResponseBody() hold the answer's.
class EHttpError : public Exception {
public:
    EHttpError(HttpFailure cause, std::string message, long statusCode = 0, std::string body = {})
        : Exception(std::move(message)), cause_(cause), statusCode_(statusCode), body_(std::move(body))
    {
    }
    const char* ClassName() const noexcept override { return "EHttpError"; }
    HttpFailure Cause() const noexcept { return cause_; }
    long StatusCode() const noexcept { return statusCode_; }
    const std::string& ResponseBody() const noexcept { return body_; }

private:
    HttpFailure cause_;
    long statusCode_;
    std::string body_;
};
