/*
 * Finds, when made, the file the default CUPS queue appends its jobs to, and records in missing_
 * why the queue cannot be used. Every later look reads that whole file afresh. The Eventually
 * methods poll it every kPoll until kPatience runs out, and EventuallyAppendsPdf is
 * EventuallyAppends with "%PDF-" as the start of each document. A test takes Size() before sending
 * its job and passes it as `from`, so only what came after is searched.
 */
#include "support/CupsTestQueue.h"

#include <cups/cups.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

namespace {

constexpr auto kPatience = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(100);

// The file behind the default queue: KORVA_CUPS_OUTPUT, else the path of a korvafile: device.
std::string QueueOutput(std::string& missing)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (dest == nullptr) {
        missing = std::string("CUPS has no default destination (") + cupsLastErrorString() + ")";
        return {};
    }
    const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
    std::string output;
    if (const char* env = std::getenv("KORVA_CUPS_OUTPUT"); env != nullptr && *env != '\0') {
        output = env;
    } else if (uri != nullptr && std::string(uri).rfind("korvafile:", 0) == 0) {
        // 10 is the length of "korvafile:", so "korvafile:/var/out" yields "/var/out".
        // KORVA_CUPS_OUTPUT, when it is set and not empty, wins even over such a URI.
        output = std::string(uri).substr(10);
    }
    cupsFreeDests(1, dest);
    std::error_code error;
    // A path that does not exist is still returned, so OutputFile() can be non-empty while
    // Missing() is non-empty too.
    if (output.empty())
        missing = "the default queue is not the test queue of scripts/test (KORVA_CUPS_OUTPUT unset)";
    else if (!std::filesystem::exists(output, error))
        missing = "the queue's output file " + output + " does not exist";
    return output;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

CupsTestQueue::CupsTestQueue() : output_(QueueOutput(missing_)) {}

bool CupsTestQueue::Required()
{
    const char* require = std::getenv("KORVA_REQUIRE_CUPS");
    return require != nullptr && std::string(require) == "1";
}

std::uintmax_t CupsTestQueue::Size() const
{
    std::error_code error;
    // A missing or unreadable file counts as size 0, so a search started from that size covers the
    // whole file.
    const std::uintmax_t size = std::filesystem::file_size(output_, error);
    return error ? 0 : size;
}

bool CupsTestQueue::EventuallyHolds(const std::string& bytes) const
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadAll(output_).find(bytes) != std::string::npos)
            return true;
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

int CupsTestQueue::Occurrences(const std::string& bytes) const
{
    const std::string all = ReadAll(output_);
    int count = 0;
    // The next search starts one byte past each hit, so overlaps count: "aa" occurs twice in
    // "aaa".
    for (size_t at = all.find(bytes); at != std::string::npos; at = all.find(bytes, at + 1))
        ++count;
    return count;
}

std::string CupsTestQueue::EventuallyAppends(std::uintmax_t from, const std::string& start,
                                             const std::function<bool(const std::string&)>& matches) const
{
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    size_t looked = 0;  // the file's size when its documents were last looked at
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string all = ReadAll(output_);
        if (all.size() < from)
            from = 0;  // someone emptied the queue's file meanwhile
        // Documents are tested again only when the size has changed, so `matches`, which may write
        // files, is not rerun on an unchanged file at every poll.
        if (all.size() != looked) {
            looked = all.size();
            // Starts found at 100 and 250 give the documents [100,250) and [250,end). The last one
            // may still be growing, and it is tested again once the size changes.
            for (size_t at = all.find(start, from); at != std::string::npos;) {
                const size_t next = all.find(start, at + 1);
                const std::string document = all.substr(at, next == std::string::npos ? std::string::npos : next - at);
                if (matches(document))
                    return document;
                at = next;
            }
        }
        std::this_thread::sleep_for(kPoll);
    }
    return {};
}

bool CupsTestQueue::EventuallyAppendsPdf(std::uintmax_t from, const std::string& copy,
                                         const std::function<bool()>& holds) const
{
    // Returning holds() ends the search at the first PDF it accepts.
    const std::string job = EventuallyAppends(from, "%PDF-", [&](const std::string& pdf) {
        std::ofstream(copy, std::ios::binary | std::ios::trunc) << pdf;
        return holds();
    });
    return !job.empty();
}

std::string UniqueMarker(const std::string& prefix)
{
    return prefix + "-" + std::to_string(getpid()) + "-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}
