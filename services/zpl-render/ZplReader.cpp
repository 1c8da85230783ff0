/*
 * Walks the stream from pos_, one command per call to Next: it skips to the next prefix, reads an
 * upper-cased two-letter code (one letter for ^A) and lets ParamsEnd decide where the parameters
 * stop. A binary graphic field is measured by its declared byte count in BinaryGraphicEnd, so its
 * bytes may contain '^' or '~', and its parameters keep their line ends, which every other command
 * loses. pos_ only moves forward, so each command is returned once.
 */
#include "services/zpl-render/ZplReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// The end of the text stands in for "not found", so callers can take the minimum of two positions
// without handling npos.
std::size_t Find(std::string_view text, char c, std::size_t from)
{
    const std::size_t at = text.find(c, from);
    return at == std::string_view::npos ? text.size() : at;
}

// The next '^' or '~' from `from` on, or the end.
std::size_t NextPrefix(std::string_view text, std::size_t from)
{
    return std::min(Find(text, '^', from), Find(text, '~', from));
}

std::string WithoutLineEnds(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Every CR and LF is dropped, wherever it stands.
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(Find(text, '\r', from), Find(text, '\n', from));
        out.append(text.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

}  // namespace

std::optional<ZplCommand> ZplReader::Next()
{
    pos_ = NextPrefix(stream_, pos_);
    if (pos_ >= stream_.size()) return std::nullopt;
    ZplCommand command;
    command.prefix = stream_[pos_++];
    // Near the end the code may be shorter than two letters, or empty for a lone prefix.
    const std::size_t codeLength = std::min<std::size_t>(2, stream_.size() - pos_);
    std::string code;
    for (std::size_t i = 0; i < codeLength; ++i) {
        code.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(stream_[pos_ + i]))));
    }
    // ^Afo,h,w: the font letter belongs to the parameters.
    const bool font = command.prefix == '^' && !code.empty() && code[0] == 'A';
    // For "^A0N,30" the code is "A" and the parameters "0N,30".
    if (font) code.resize(1);
    pos_ += code.size();
    command.code = std::move(code);
    const std::size_t end = ParamsEnd(command, pos_);
    const std::string_view raw = stream_.substr(pos_, end - pos_);
    const bool binary = command.Is('^', "GF") && !raw.empty() &&
                        (std::toupper(static_cast<unsigned char>(raw[0])) == 'B' ||
                         std::toupper(static_cast<unsigned char>(raw[0])) == 'C');
    command.params = binary ? std::string(raw) : WithoutLineEnds(raw);
    pos_ = end;
    return command;
}

std::size_t ZplReader::ParamsEnd(const ZplCommand& command, std::size_t from) const
{
    // Field data stops only at '^', so a '~' stays part of the text.
    if (command.Is('^', "FD") || command.Is('^', "FV")) return Find(stream_, '^', from);
    if (command.Is('^', "GF") && from < stream_.size()) {
        const char type = static_cast<char>(std::toupper(static_cast<unsigned char>(stream_[from])));
        if (type == 'B' || type == 'C') return BinaryGraphicEnd(from);
    }
    return NextPrefix(stream_, from);
}

// ^GFB,b,c,d,<b bytes>: the data starts after the fourth comma and is b bytes long.
std::size_t ZplReader::BinaryGraphicEnd(std::size_t from) const
{
    std::size_t commas = 0;
    std::size_t i = from;
    std::size_t countStart = 0;
    std::size_t countEnd = 0;
    // After the loop, i is just past the fourth comma, at the first data byte.
    for (; i < stream_.size() && commas < 4; ++i) {
        if (stream_[i] != ',') continue;
        ++commas;
        if (commas == 1) countStart = i + 1;
        if (commas == 2) countEnd = i;
    }
    // Without its four commas the field has no byte count to read (and no count's end).
    if (commas < 4) return NextPrefix(stream_, from);
    std::size_t count = 0;
    const auto parsed = std::from_chars(stream_.data() + countStart, stream_.data() + countEnd, count);
    if (parsed.ec != std::errc()) return NextPrefix(stream_, from);
    // For "B,4,4,1,XXXX^FS" the count is 4 and the data ends right before "^FS"; a count reaching
    // past the stream stops at its end.
    return std::min(stream_.size(), i + count);
}
