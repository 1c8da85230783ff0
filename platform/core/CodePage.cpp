#include "platform/core/CodePage.h"

#include "platform/core/Exceptions.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace {

struct IconvHandle {
    iconv_t cd;
    IconvHandle(const char* to, const char* from) : cd(iconv_open(to, from))
    {
        if (cd == reinterpret_cast<iconv_t>(-1)) throw EConvertError(std::string("No converter from ") + from + " to " + to);
    }
    ~IconvHandle() { iconv_close(cd); }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
};

size_t Utf8SequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Runs iconv over the whole input; `onInvalid` is told the offending position, appends what
// stands for it and returns how many input bytes to skip.
template <typename OnInvalid>
std::string Convert(const char* to, const char* from, std::string_view input, OnInvalid onInvalid)
{
    IconvHandle h(to, from);
    std::string out;
    out.reserve(input.size() * 2);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buf[4096];
    while (inLeft > 0) {
        char* o = buf;
        size_t oLeft = sizeof buf;
        const size_t r = iconv(h.cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, static_cast<size_t>(o - buf));
        if (r != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (a truncated sequence at the end): replace and go on.
        const size_t skip = onInvalid(static_cast<unsigned char>(*in), inLeft, out);
        in += skip;
        inLeft -= skip;
        iconv(h.cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8)
{
    return Convert("WINDOWS-1252", "UTF-8", utf8, [](unsigned char lead, size_t left, std::string& out) {
        out.push_back('?');
        const size_t len = Utf8SequenceLength(lead);
        return len <= left ? len : left;
    });
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    return Convert("UTF-8", "WINDOWS-1252", bytes, [](unsigned char byte, size_t, std::string& out) {
        // Undefined in the code page: the byte keeps its value as a C1 control character.
        out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
        out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
        return size_t{1};
    });
}
