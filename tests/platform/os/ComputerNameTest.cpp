/*
 * Checks that ComputerName gives the host name in upper case, cut to at most 15 characters and
 * with no domain part. It also checks the size-in, size-out contract of GetComputerName: on
 * success the size becomes the length without the terminator, and on a buffer too small it becomes
 * the length plus one and the buffer is left untouched.
 */
#include "platform/os/ComputerName.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>

namespace {

// The buffer starts zeroed and one byte is held back, so the result stays terminated even when the
// name is cut.
std::string HostName()
{
    char host[256] = {};
    gethostname(host, sizeof host - 1);
    return host;
}

TEST(ComputerName, IsTheShortHostNameInUpperCase)
{
    const std::string name = ComputerName();
    ASSERT_FALSE(name.empty());
    EXPECT_LE(name.size(), 15u);
    EXPECT_EQ(name.find('.'), std::string::npos);
    for (char c : name) EXPECT_FALSE(c >= 'a' && c <= 'z') << name;
    // Compared without case, it is the start of the host name.
    const std::string host = HostName();
    ASSERT_GE(host.size(), name.size());
    // Each character must equal the upper-cased host character at the same place, so a name cut at
    // 15 still matches the host name's start.
    for (size_t i = 0; i < name.size(); ++i) EXPECT_EQ(std::toupper(static_cast<unsigned char>(host[i])), name[i]);
}

TEST(ComputerName, BufferOfSixteenAndTooSmallBuffers)
{
    const std::string name = ComputerName();
    char buffer[16];
    std::uint32_t size = sizeof buffer;
    ASSERT_TRUE(GetComputerName(buffer, &size));
    EXPECT_EQ(size, name.size());
    EXPECT_EQ(std::string(buffer), name);

    // The sentinel 'x' shows the failed call wrote nothing into the one-byte buffer.
    char small[1] = {'x'};
    std::uint32_t smallSize = 1;
    EXPECT_FALSE(GetComputerName(small, &smallSize));
    EXPECT_EQ(smallSize, name.size() + 1);
    EXPECT_EQ(small[0], 'x');

    std::uint32_t exact = static_cast<std::uint32_t>(name.size());
    EXPECT_FALSE(GetComputerName(buffer, &exact));  // no room for the NUL
    // A null size pointer makes the call fail.
    EXPECT_FALSE(GetComputerName(buffer, nullptr));
}

}  // namespace
