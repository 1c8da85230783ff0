#pragma once

#include "services/zpl-render/ZplCommand.h"

#include <cstddef>
#include <optional>
#include <string_view>

// Splits a ZPL stream into commands. A command's parameters run to the next '^' or '~';
// field data (^FD, ^FV) runs to the next '^' only, and a binary graphic field (^GFB, ^GFC)
// takes exactly its byte count, whatever bytes those are. Text before the first command is
// skipped, as are line ends inside parameters.
class ZplReader {
public:
    explicit ZplReader(std::string_view stream) : stream_(stream) {}

    // The next command, or nothing at the end of the stream.
    std::optional<ZplCommand> Next();

private:
    std::size_t ParamsEnd(const ZplCommand& command, std::size_t from) const;
    std::size_t BinaryGraphicEnd(std::size_t from) const;

    std::string_view stream_;
    std::size_t pos_ = 0;
};
