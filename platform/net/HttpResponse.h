#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HttpHeader {
    std::string name;
    std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;

// A complete answer: status, headers in the order received, and the body as bytes.
struct HttpResponse {
    long statusCode = 0;
    std::string reason;  // the status line's text ("OK", "Not Found")
    HttpHeaders headers;
    std::string body;

    // The first header of this name, compared without regard to letter case.
    std::optional<std::string> Header(std::string_view name) const;
};
