#pragma once

#include "platform/net/HttpResponse.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

// A blocking HTTP client over libcurl, for plain HTTP and HTTPS. It uses no proxy (whatever
// the environment says), follows no redirect and sends no cookie. Every request either
// returns a complete answer with a 2xx status or raises EHttpError naming the cause. A client
// may be used by one thread at a time; each request opens its own connection.
class HttpClient {
public:
    static constexpr std::chrono::milliseconds DefaultConnectTimeout{5000};
    static constexpr std::chrono::milliseconds DefaultTotalTimeout{30000};
    static constexpr std::size_t DefaultMaxResponseSize = std::size_t{64} << 20;
    static constexpr std::size_t MaxHeaderBytes = std::size_t{1} << 20;

    // Time-outs of zero mean none. A body larger than the maximum is refused (TooLarge) without
    // being kept; so is more than MaxHeaderBytes of headers.
    void SetConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    void SetTotalTimeout(std::chrono::milliseconds timeout) { totalTimeout_ = timeout; }
    void SetMaxResponseSize(std::size_t bytes) { maxResponseSize_ = bytes; }
    std::chrono::milliseconds ConnectTimeout() const { return connectTimeout_; }
    std::chrono::milliseconds TotalTimeout() const { return totalTimeout_; }
    std::size_t MaxResponseSize() const { return maxResponseSize_; }

    // Sends `body` unchanged. Content-Length is always the body's size (a header of that name
    // given here is left out); without a Content-Type header, libcurl sends
    // application/x-www-form-urlencoded. A header whose name or value holds CR or LF is
    // refused (InvalidRequest).
    HttpResponse Post(const std::string& url, std::string_view body, const HttpHeaders& headers = {}) const;
    HttpResponse Get(const std::string& url, const HttpHeaders& headers = {}) const;

private:
    HttpResponse Perform(const std::string& url, const std::string_view* body, const HttpHeaders& headers) const;

    std::chrono::milliseconds connectTimeout_ = DefaultConnectTimeout;
    std::chrono::milliseconds totalTimeout_ = DefaultTotalTimeout;
    std::size_t maxResponseSize_ = DefaultMaxResponseSize;
};
