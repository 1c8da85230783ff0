#include "PrintTestSupport.h"

#include <cups/cups.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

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
        output = std::string(uri).substr(10);
    }
    cupsFreeDests(1, dest);
    if (output.empty()) missing = "the default queue is not the test queue of scripts/test (KORVA_CUPS_OUTPUT unset)";
    else if (!FileExists(output)) missing = "the queue's output file " + output + " does not exist";
    return output;
}

}  // namespace

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool FileExists(const std::string& path)
{
    return access(path.c_str(), F_OK) == 0;
}

CupsTestQueue::CupsTestQueue() : output_(QueueOutput(missing_)) {}

bool CupsTestQueue::Required()
{
    const char* require = std::getenv("KORVA_REQUIRE_CUPS");
    return require != nullptr && std::string(require) == "1";
}

bool CupsTestQueue::EventuallyHolds(const std::string& bytes) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadBytes(output_).find(bytes) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

int CupsTestQueue::Occurrences(const std::string& bytes) const
{
    const std::string all = ReadBytes(output_);
    int count = 0;
    for (size_t at = all.find(bytes); at != std::string::npos; at = all.find(bytes, at + 1)) ++count;
    return count;
}

std::string UniqueMarker(const std::string& prefix)
{
    return prefix + "-" + std::to_string(getpid()) + "-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
}
