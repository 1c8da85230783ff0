/*
 * Checks the length of a port or file name before the derived class makes the output; printer job
 * titles are not checked.
 */
#include "platform/print/TextDevices.h"

#include "platform/print/EPortError.h"

namespace {

// Length in UTF-16 code units: characters beyond U+FFFF count twice.
std::size_t Utf16Length(const std::string& utf8)
{
    std::size_t units = 0;
    for (unsigned char c : utf8) {
        // Continuation bytes are skipped, so each character counts once at its lead byte; a
        // four-byte lead (U+10000 and up) counts 2, as a surrogate pair.
        if ((c & 0xC0) == 0x80) continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace

TextDevices::~TextDevices() = default;

std::unique_ptr<TextOutput> TextDevices::AssignFile(const std::string& name, TextEncoding encoding)
{
    if (Utf16Length(name) > MaxNameLength) {
        throw EPortError(PortStep::Assign, "The name " + name.substr(0, 40) + "... is longer than " +
                                               std::to_string(MaxNameLength) + " characters");
    }
    return MakeFileOutput(name, encoding);
}

std::unique_ptr<TextOutput> TextDevices::AssignPrinter(const std::string& jobTitle)
{
    return MakePrinterOutput(jobTitle);
}
