/*
 * Fills column placeholders into ZPL label templates and does the letter-case-blind replacement
 * they need. FillLabelTemplate hands each column in turn to FillColumnPlaceholders, which calls
 * ReplaceAnyCase only after finding the placeholder in exact case. ReplaceAnyCase uses the
 * library's ASCII routine when both texts are plain ASCII; otherwise it decodes UTF-8 into
 * characters compared in upper case.
 */
#include "supplylabels/LabelPlaceholders.h"

#include "platform/core/CodePage.h"
#include "platform/core/TextUtils.h"
#include "supplylabels/HexParaTexto.h"

#include <QChar>

#include <algorithm>

namespace {

bool IsAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One character of a UTF-8 text: where it starts, how many bytes it takes, its upper case.
struct UpperChar {
    size_t start;
    size_t length;
    char32_t upper;
};

// Decodes `s` character by character; a malformed byte stands for itself as U+FFFD.
std::vector<UpperChar> UpperChars(std::string_view s)
{
    std::vector<UpperChar> chars;
    chars.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        if (lead < 0x80) {
            // ASCII letters are raised by subtracting 32: 'a' (97) becomes 'A' (65).
            chars.push_back({i, 1, static_cast<char32_t>(lead >= 'a' && lead <= 'z' ? lead - 32 : lead)});
            ++i;
            continue;
        }
        // The lead byte decides the length: 110xxxxx means two bytes, 1110xxxx three and 11110xxx
        // four. A stray continuation byte, or 0xF8 and above, gets 0.
        size_t length = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
        char32_t cp = length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (size_t k = 1; k < length; ++k) {
            const size_t at = i + k;
            if (at >= s.size() || (static_cast<unsigned char>(s[at]) & 0xC0) != 0x80) {
                length = 0;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[at]) & 0x3F);
        }
        // A bad lead byte or a missing continuation consumes only the lead byte, so decoding
        // resumes at the next byte.
        if (length == 0) {
            length = 1;
            cp = 0xFFFD;
        }
        chars.push_back({i, length, QChar::toUpper(cp)});
        i += length;
    }
    return chars;
}

std::string ReplaceAnyCaseUnicode(std::string_view text, std::string_view pattern, std::string_view replacement)
{
    const std::vector<UpperChar> hay = UpperChars(text);
    const std::vector<UpperChar> needle = UpperChars(pattern);
    const auto same = [](const UpperChar& a, const UpperChar& b) { return a.upper == b.upper; };
    std::string out;
    out.reserve(text.size());
    size_t copiedTo = 0;  // bytes of `text` already in `out`
    auto from = hay.begin();
    for (;;) {
        // Matches are found on upper-case characters but copied out by the byte offsets of the
        // original text.
        const auto hit = std::search(from, hay.end(), needle.begin(), needle.end(), same);
        if (hit == hay.end()) break;
        out.append(text.substr(copiedTo, hit->start - copiedTo));
        out.append(replacement);
        const auto last = hit + static_cast<std::ptrdiff_t>(needle.size()) - 1;
        copiedTo = last->start + last->length;
        // The next search starts after the match, so matches never overlap and the replacement is
        // never scanned.
        from = last + 1;
    }
    out.append(text.substr(copiedTo));
    return out;
}

}  // namespace

std::string ReplaceAnyCase(std::string_view text, std::string_view pattern, std::string_view replacement)
{
    if (pattern.empty()) return std::string(text);
    // In plain ASCII the upper case of a character is that of a to z.
    if (IsAscii(text) && IsAscii(pattern)) return ReplaceAllIgnoreCase(text, pattern, replacement);
    return ReplaceAnyCaseUnicode(text, pattern, replacement);
}

void FillColumnPlaceholders(std::string& text, std::string_view columnName, std::string_view value)
{
    std::string placeholder;
    // The 12 extra bytes cover the longer UNICODE form: ten for its opening and two for its
    // closing.
    placeholder.reserve(columnName.size() + 12);
    placeholder.append("<<").append(columnName).append(">>");
    // The plain form is filled first; "<<NOME>>" is not a substring of "<<UNICODE NOME>>", so the
    // UNICODE form survives this step.
    if (text.find(placeholder) != std::string::npos) text = ReplaceAnyCase(text, placeholder, value);

    placeholder.assign("<<UNICODE ").append(columnName).append(">>");
    if (text.find(placeholder) != std::string::npos) {
        text = ReplaceAnyCase(text, placeholder, HexParaTexto(Utf8ToCp1252(value)));
    }
}

std::string FillLabelTemplate(std::string_view labelTemplate, const std::vector<LabelColumn>& columns)
{
    std::string text(labelTemplate);
    for (const LabelColumn& column : columns) FillColumnPlaceholders(text, column.name, column.value);
    return text;
}
