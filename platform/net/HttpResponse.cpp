/*
 * Returns the value of the first header matching a name regardless of case, or nothing.
 */
#include "platform/net/HttpResponse.h"

#include "platform/core/TextUtils.h"

std::optional<std::string> HttpResponse::Header(std::string_view name) const
{
    for (const HttpHeader& h : headers) {
        if (SameText(h.name, name)) return h.value;
    }
    return std::nullopt;
}
