#pragma once

#include "platform/print/TextOutput.h"

#include <cstddef>
#include <memory>
#include <string>

// Where text outputs come from: ports and files by name, and the default printer. Callers
// hold a TextDevices so that tests can hand them one that writes to memory.
class TextDevices {
public:
    // Names longer than this many characters (UTF-16 code units, as Windows counts) cannot be
    // assigned.
    static constexpr std::size_t MaxNameLength = 259;

    virtual ~TextDevices();

    // A port or file by name, written in `encoding` with lines ending in CR LF. Raises
    // EPortError (Assign) for a name longer than MaxNameLength; nothing is opened yet.
    std::unique_ptr<TextOutput> AssignFile(const std::string& name, TextEncoding encoding = TextEncoding::Utf8);
    // The default printer as a text device: one print job from Open to Close, the text in
    // Windows-1252, lines ending in LF. Opening raises EPortError (Open) when there is no
    // default printer.
    std::unique_ptr<TextOutput> AssignPrinter(const std::string& jobTitle = "KORVA");

protected:
    virtual std::unique_ptr<TextOutput> MakeFileOutput(const std::string& name, TextEncoding encoding) = 0;
    virtual std::unique_ptr<TextOutput> MakePrinterOutput(const std::string& jobTitle) = 0;
};
