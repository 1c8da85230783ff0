/*
 * Carries out one blocking HTTP request per call, each with a fresh libcurl easy handle. Perform
 * validates the header list, configures the handle with the client's limits and runs the transfer.
 * OnBody and OnHeader fill a Transfer and enforce the size limits by returning 0, which makes
 * libcurl abort. RaiseTransferError maps a failed transfer to an EHttpError cause. A finished
 * transfer with a non-2xx status becomes an HttpStatus error that carries the body. Every message
 * shows the address through ShownUrl, so user names and passwords never appear in it.
 */
#include "platform/net/HttpClient.h"

#include "platform/core/TextUtils.h"
#include "platform/net/EHttpError.h"

#include <curl/curl.h>

#include <cerrno>
#include <memory>
#include <mutex>

namespace {

void InitialiseCurl()
{
    static std::once_flag once;
    // libcurl's global setup runs once per process, before the first handle is made.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

// What one transfer collects, with the limits it keeps to.
struct Transfer {
    // Copied from the client's maximum; the body never grows beyond it.
    std::size_t maxBody = 0;
    std::size_t headerBytes = 0;
    // Set by either callback when a limit is passed, so the write error that follows is reported
    // as TooLarge.
    bool tooLarge = false;
    HttpResponse response;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Compared as room left rather than as size plus n, which cannot overflow because body.size()
    // never exceeds maxBody. With maxBody 10, 8 bytes kept and 3 arriving, 3 > 2 stops the
    // transfer.
    if (n > t->maxBody - t->response.body.size()) {
        t->tooLarge = true;
        return 0;  // stops the transfer
    }
    t->response.body.append(data, n);
    return n;
}

// Each answer's status line starts its header block; an interim 100 Continue is replaced by
// the final answer's block.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Counts every header block of the answer, interim ones included, against MaxHeaderBytes.
    t->headerBytes += n;
    if (t->headerBytes > HttpClient::MaxHeaderBytes) {
        t->tooLarge = true;
        return 0;
    }
    const std::string line = TrimRight(std::string_view(data, n));
    if (line.rfind("HTTP/", 0) == 0) {
        t->response.headers.clear();
        // For "HTTP/1.1 404 Not Found" the reason is "Not Found"; "HTTP/2 200" has no second space
        // and leaves the reason empty.
        const size_t first = line.find(' ');
        const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        t->response.reason = second == std::string::npos ? std::string() : Trim(line.substr(second + 1));
        return n;
    }
    const size_t colon = line.find(':');
    // The blank line that ends a block and lines without a name before the colon are skipped.
    if (colon != std::string::npos && colon > 0) {
        t->response.headers.push_back(HttpHeader{Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
    }
    return n;
}

// The address as it may appear in a message: without user name and password.
std::string ShownUrl(const std::string& url)
{
    const size_t scheme = url.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = url.find_first_of("/?#", start);
    const size_t at = url.rfind('@', end == std::string::npos ? url.size() : end);
    // An '@' found before start belongs to the scheme part, not to credentials.
    if (at == std::string::npos || at < start) return url;
    return url.substr(0, start) + url.substr(at + 1);
}

HeaderList BuildHeaders(const HttpHeaders& headers, const std::string& url)
{
    // The list is never empty at this point, and from here owned frees it if anything below
    // throws.
    curl_slist* list = curl_slist_append(nullptr, "Expect:");  // no 100-continue round trip
    HeaderList owned(list);
    for (const HttpHeader& h : headers) {
        const bool broken = h.name.empty() || h.name.find_first_of("\r\n:") != std::string::npos ||
                            h.value.find_first_of("\r\n") != std::string::npos;
        if (broken) throw EHttpError(HttpFailure::InvalidRequest, "Invalid HTTP header '" + h.name + "' for " + ShownUrl(url));
        // libcurl sets Content-Length from the body size, so a caller's value could contradict it.
        if (SameText(h.name, "Content-Length")) continue;
        // In libcurl a "Name;" entry sends a header with an empty value, while "Name:" would
        // remove the header instead.
        const std::string text = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
        // Appending to a non-empty list returns the same head, so owned still owns the whole list;
        // after a null result the list is unchanged and still freed.
        list = curl_slist_append(owned.get(), text.c_str());
        if (list == nullptr) throw EHttpError(HttpFailure::InvalidRequest, "Out of memory for the request headers");
    }
    return owned;
}

// libcurl writes to errorBuffer and t during curl_easy_perform, so both must outlive the transfer;
// Perform keeps them on its stack.
void Configure(CURL* h, const std::string& url, const HttpClient& client, Transfer& t, char* errorBuffer)
{
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed, so a 3xx answer reaches the status check and is raised as
    // HttpStatus.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h, CURLOPT_PROXY, "");  // never the environment's proxy
    // Keeps libcurl from using signals for its time-outs, so requests can run on any thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(client.ConnectTimeout().count()));
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(client.TotalTimeout().count()));
    // Lets libcurl refuse an answer whose announced length already passes the maximum, before any
    // body arrives.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(client.MaxResponseSize()));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &t);
}

[[noreturn]] void RaiseTransferError(CURL* h, CURLcode code, const Transfer& t, const std::string& url,
                                     const HttpClient& client, const char* errorBuffer)
{
    const std::string where = ShownUrl(url);
    // A filled error buffer is more specific than the generic text for the code.
    const std::string detail = *errorBuffer != '\0' ? errorBuffer : curl_easy_strerror(code);
    // Checked first, because a stop by a callback surfaces as a write error code, not as a size
    // code.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        throw EHttpError(HttpFailure::TooLarge, "The answer from " + where + " is larger than " +
                                                    std::to_string(client.MaxResponseSize()) + " bytes");
    }
    long osError = 0;
    curl_easy_getinfo(h, CURLINFO_OS_ERRNO, &osError);
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        throw EHttpError(HttpFailure::InvalidRequest, "Invalid address " + where + ": " + detail);
    case CURLE_COULDNT_RESOLVE_HOST:
        throw EHttpError(HttpFailure::HostNotFound, "Host not found: " + where);
    case CURLE_COULDNT_CONNECT:
        if (osError == ECONNREFUSED) throw EHttpError(HttpFailure::ConnectionRefused, "Connection refused: " + where);
        throw EHttpError(HttpFailure::ConnectFailed, "No connection to " + where + ": " + detail);
    case CURLE_OPERATION_TIMEDOUT: {
        curl_off_t connected = 0;
        // A connect time of zero means the time-out struck before any connection was made;
        // otherwise the total time-out ran out.
        curl_easy_getinfo(h, CURLINFO_CONNECT_TIME_T, &connected);
        if (connected == 0) {
            throw EHttpError(HttpFailure::ConnectTimeout, "No connection to " + where + " within " +
                                                              std::to_string(client.ConnectTimeout().count()) + " ms");
        }
        throw EHttpError(HttpFailure::Timeout, "No complete answer from " + where + " within " +
                                                   std::to_string(client.TotalTimeout().count()) + " ms");
    }
    default:
        throw EHttpError(HttpFailure::Transport, "HTTP request to " + where + " failed: " + detail);
    }
}

}  // namespace

HttpResponse HttpClient::Post(const std::string& url, std::string_view body, const HttpHeaders& headers) const
{
    return Perform(url, &body, headers);
}

HttpResponse HttpClient::Get(const std::string& url, const HttpHeaders& headers) const
{
    return Perform(url, nullptr, headers);
}

HttpResponse HttpClient::Perform(const std::string& url, const std::string_view* body, const HttpHeaders& headers) const
{
    InitialiseCurl();
    // Built first, so an invalid header throws before any handle exists; the list must live until
    // the transfer has finished.
    const HeaderList list = BuildHeaders(headers, url);
    const EasyHandle handle(curl_easy_init());
    if (!handle) throw EHttpError(HttpFailure::Transport, "No HTTP client could be made");
    CURL* h = handle.get();
    Transfer t;
    t.maxBody = maxResponseSize_;
    char errorBuffer[CURL_ERROR_SIZE] = "";
    Configure(h, url, *this, t, errorBuffer);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, list.get());
    // A null pointer means GET, so a POST with an empty body is still sent as a POST.
    if (body != nullptr) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // libcurl does not copy POSTFIELDS, so the caller's body must stay valid until
        // curl_easy_perform returns, which it does within this call.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    const CURLcode code = curl_easy_perform(h);
    if (code != CURLE_OK) RaiseTransferError(h, code, t, url, *this, errorBuffer);
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &t.response.statusCode);
    if (t.response.statusCode < 200 || t.response.statusCode > 299) {
        const std::string reason = t.response.reason.empty() ? std::string() : " " + t.response.reason;
        std::string text = "HTTP error " + std::to_string(t.response.statusCode) + reason + " from " + ShownUrl(url);
        if (!t.response.body.empty() && t.response.Header("Content-Type").value_or("").rfind("text/plain", 0) == 0) {
            text += ": " + Utf8Left(Trim(t.response.body), 200);
        }
        // The whole body moves into the exception for ResponseBody().
        throw EHttpError(HttpFailure::HttpStatus, text, t.response.statusCode, std::move(t.response.body));
    }
    return std::move(t.response);
}
