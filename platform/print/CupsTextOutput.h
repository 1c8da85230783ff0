#pragma once

#include "platform/print/TextOutput.h"

#include <memory>

// The default CUPS destination as a text device: Open creates a job and starts its document,
// writes go to the job, Close ends the document so that the printer prints it. The text is
// Windows-1252 with lines ending in LF. A job whose write failed is cancelled on Close rather
// than printed in part.
class CupsTextOutput : public TextOutput {
public:
    // `server` is "host:port" of the print server, or empty for the system's own; `format`
    // the document's MIME type ("application/vnd.cups-raw" passes the bytes to the printer
    // unchanged, "text/plain" lets CUPS lay the text out on pages).
    CupsTextOutput(std::string jobTitle, std::string server, std::string format);
    ~CupsTextOutput() override;

    // The destination of the job while open; empty before.
    const std::string& Destination() const;
    int JobId() const;

protected:
    void DoOpen() override;
    void DoWrite(std::string_view bytes) override;
    void DoClose() override;

private:
    struct Job;
    std::string server_;
    std::string format_;
    std::unique_ptr<Job> job_;
};
