#pragma once

#include "platform/print/TextDevices.h"

#include <map>
#include <string>

// The machine's own ports, files and default printer.
//
// Windows port words stand for devices: LPT1 to LPT9, COM1 to COM9, PRN (LPT1), AUX (COM1)
// and NUL, in any letter case and with or without a trailing ':'. Each opens the path that
// SetPortPath gave it, else the one in the environment variable KORVA_PORT_<WORD> (upper
// case, PRN and AUX under their own words), else /dev/lp<n-1>, /dev/ttyS<n-1> or /dev/null.
// A network share (\\server\printer) opens only when SetPortPath maps it; otherwise opening
// it fails, naming the share. A port word or share opens an existing device (or file) only:
// a missing one fails at opening, and nothing is created in its place. Every other name is a
// file path, relative to the working folder, created when missing.
class SystemTextDevices : public TextDevices {
public:
    // `printServer` is "host:port" of a CUPS server, empty for the system's own.
    explicit SystemTextDevices(std::string printServer = {});

    // The path opened for a port word or share (matched without regard to letter case).
    void SetPortPath(const std::string& port, const std::string& path);
    // The path that a name opens; the name itself when it is a plain file path, and the empty
    // text for a share that nothing maps.
    std::string ResolvePath(const std::string& name) const;

    // The print jobs' document format; raw by default, so a label printer gets its bytes.
    void SetPrinterDocumentFormat(std::string mimeType) { printerFormat_ = std::move(mimeType); }

protected:
    std::unique_ptr<TextOutput> MakeFileOutput(const std::string& name, TextEncoding encoding) override;
    std::unique_ptr<TextOutput> MakePrinterOutput(const std::string& jobTitle) override;

private:
    std::string printServer_;
    std::string printerFormat_;
    std::map<std::string, std::string> portPaths_;  // keys in upper case, no trailing ':'
};
