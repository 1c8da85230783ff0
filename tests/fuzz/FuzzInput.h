#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// What the fuzz targets share: reading structured values out of libFuzzer's bytes, and
// failing a property so that libFuzzer keeps the input that broke it.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}

    bool Empty() const { return rest_.empty(); }
    // The next byte, 0 when none is left.
    std::uint8_t Byte()
    {
        if (rest_.empty()) return 0;
        const auto b = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    // A number from 0 to count - 1 (count > 0), from the next byte.
    std::size_t Pick(std::size_t count) { return Byte() % count; }
    // The text up to the next `separator` (taken away, not returned), or the rest.
    std::string_view Until(char separator)
    {
        const std::size_t at = rest_.find(separator);
        const std::string_view piece = rest_.substr(0, at);
        rest_.remove_prefix(at == std::string_view::npos ? rest_.size() : at + 1);
        return piece;
    }
    std::string_view Rest()
    {
        const std::string_view all = rest_;
        rest_ = {};
        return all;
    }

private:
    std::string_view rest_;
};

// A property that does not hold: says which and what, then aborts (libFuzzer's crash).
[[noreturn]] inline void FuzzFailure(const char* property, std::string_view detail = {})
{
    std::fprintf(stderr, "property broken: %s\n", property);
    std::fwrite(detail.data(), 1, detail.size(), stderr);
    std::fputc('\n', stderr);
    std::abort();
}

inline void FuzzCheck(bool holds, const char* property, std::string_view detail = {})
{
    if (!holds) FuzzFailure(property, detail);
}

// Whether `s` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
inline bool IsUtf8(std::string_view s)
{
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t more = 0;
        char32_t cp = lead;
        if (lead >= 0x80) {
            if ((lead & 0xE0) == 0xC0) more = 1, cp = lead & 0x1F;
            else if ((lead & 0xF0) == 0xE0) more = 2, cp = lead & 0x0F;
            else if ((lead & 0xF8) == 0xF0) more = 3, cp = lead & 0x07;
            else return false;
        }
        if (i + more >= s.size() && more > 0) return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (cp < kSmallest[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}
