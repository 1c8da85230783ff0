#pragma once

#include "platform/print/TextOutput.h"

// A port or file opened for writing: truncated on open, others may read it, and each write
// goes straight to it. `path` is what the system opens; the output's name stays the name the
// caller gave (a port word such as LPT1 may stand for a device path). A file is created when
// missing; a device (FileKind::Device) must exist, so a missing one fails at opening.
enum class FileKind { File, Device };

class FileTextOutput : public TextOutput {
public:
    FileTextOutput(std::string name, std::string path, TextEncoding encoding, FileKind kind = FileKind::File);
    ~FileTextOutput() override;

    const std::string& Path() const { return path_; }

protected:
    void DoOpen() override;
    void DoWrite(std::string_view bytes) override;
    void DoClose() override;

private:
    std::string path_;
    FileKind kind_;
    int fd_ = -1;
};
