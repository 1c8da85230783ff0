/*
 * Reads the host name, keeps the part before its first '.', cuts it to 15 characters and
 * upper-cases it; GetComputerName copies that into a caller's buffer following the size rules of
 * its header, and ComputerName returns it as a string.
 */
#include "platform/os/ComputerName.h"

#include "platform/core/TextUtils.h"

#include <unistd.h>

#include <climits>
#include <cstring>

namespace {

constexpr size_t kMaxLength = 15;

bool ReadName(std::string& out)
{
    char host[HOST_NAME_MAX + 1] = {};
    // Passing one less than the zero-filled buffer's size keeps its last byte NUL even when the
    // host name is cut off.
    if (gethostname(host, sizeof host - 1) != 0) return false;
    std::string name(host, strnlen(host, sizeof host));
    const size_t dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    if (name.size() > kMaxLength) name.resize(kMaxLength);
    if (name.empty()) return false;
    out = UpperCase(name);
    return true;
}

}  // namespace

bool GetComputerName(char* buffer, std::uint32_t* size)
{
    if (size == nullptr) return false;
    std::string name;
    if (!ReadName(name)) {
        *size = 0;
        return false;
    }
    if (buffer == nullptr || *size < name.size() + 1) {
        *size = static_cast<std::uint32_t>(name.size() + 1);
        return false;
    }
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    *size = static_cast<std::uint32_t>(name.size());
    return true;
}

std::string ComputerName()
{
    std::string name;
    return ReadName(name) ? name : std::string();
}
