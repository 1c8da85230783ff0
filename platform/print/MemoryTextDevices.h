#pragma once

#include "platform/print/EPortError.h"
#include "platform/print/TextDevices.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Text devices that write to memory, for tests of code that prints. Every assigned output
// leaves a record of what happened to it; a failure can be set up for any step.
class MemoryTextDevices : public TextDevices {
public:
    enum class Kind { File, Printer };

    struct Record {
        Kind kind = Kind::File;
        std::string name;          // the port or file name, or the job title
        TextEncoding encoding = TextEncoding::Utf8;
        std::string bytes;         // what was written since the last open
        int opens = 0;
        int closes = 0;
        bool open = false;
        std::optional<PortStep> failedAt;
    };

    // From now on, the step fails with this message for outputs whose name is `name` (every
    // output when `name` is empty); Assign fails in AssignFile and AssignPrinter.
    void FailAt(PortStep step, std::string message = "simulated failure", std::string name = {});
    void ClearFailures();

    // Copies of the records, in the order the outputs were assigned.
    std::vector<Record> Records() const;
    // The bytes of the last output with this name, or nothing.
    std::optional<std::string> LastBytes(const std::string& name) const;

    class Output;

protected:
    std::unique_ptr<TextOutput> MakeFileOutput(const std::string& name, TextEncoding encoding) override;
    std::unique_ptr<TextOutput> MakePrinterOutput(const std::string& jobTitle) override;

private:
    struct Failure {
        PortStep step;
        std::string message;
        std::string name;
    };
    friend class Output;

    std::unique_ptr<TextOutput> Make(Kind kind, const std::string& name, TextEncoding encoding);
    // Raises the failure set up for this step and name, if any, and records it.
    void Check(PortStep step, Record& record) const;

    mutable std::mutex mutex_;
    std::vector<Failure> failures_;
    std::vector<std::shared_ptr<Record>> records_;
};
