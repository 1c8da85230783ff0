/*
 * Keeps in memory, under one mutex, a record for each output it makes: its kind, name and
 * encoding, the bytes written since the last open, the counts of opens and closes, and the step
 * that failed. Outputs share their record with the device list, so Records and LastBytes still see
 * it after the output is gone. Failures set with FailAt make the matching step throw EPortError,
 * for one name, or for every name when the name is empty.
 */
#include "platform/print/MemoryTextDevices.h"

// An output whose steps change its record under the devices' lock.
class MemoryTextDevices::Output : public TextOutput {
public:
    Output(MemoryTextDevices& devices, std::shared_ptr<Record> record, std::string lineEnd)
        : TextOutput(record->name, record->encoding, std::move(lineEnd)), devices_(devices), record_(std::move(record))
    {
    }
    ~Output() override { CloseQuietly(); }

protected:
    void DoOpen() override
    {
        const std::lock_guard lock(devices_.mutex_);
        devices_.Check(PortStep::Open, *record_);
        // Each open starts the bytes over, as a truncated file would, so a record holds only what
        // its last open wrote.
        record_->bytes.clear();
        ++record_->opens;
        record_->open = true;
    }
    void DoWrite(std::string_view bytes) override
    {
        const std::lock_guard lock(devices_.mutex_);
        devices_.Check(PortStep::Write, *record_);
        record_->bytes.append(bytes);
    }
    void DoClose() override
    {
        const std::lock_guard lock(devices_.mutex_);
        // The close is counted and the record marked closed before the check, so a close that
        // fails still counts.
        record_->open = false;
        ++record_->closes;
        devices_.Check(PortStep::Close, *record_);
    }

private:
    MemoryTextDevices& devices_;
    std::shared_ptr<Record> record_;
};

void MemoryTextDevices::FailAt(PortStep step, std::string message, std::string name)
{
    const std::lock_guard lock(mutex_);
    failures_.push_back(Failure{step, std::move(message), std::move(name)});
}

void MemoryTextDevices::ClearFailures()
{
    const std::lock_guard lock(mutex_);
    failures_.clear();
}

std::vector<MemoryTextDevices::Record> MemoryTextDevices::Records() const
{
    const std::lock_guard lock(mutex_);
    std::vector<Record> out;
    // Copies are returned so that callers can read them without holding the lock.
    for (const auto& r : records_) out.push_back(*r);
    return out;
}

std::optional<std::string> MemoryTextDevices::LastBytes(const std::string& name) const
{
    const std::lock_guard lock(mutex_);
    // Searching from the back finds the newest output of that name.
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        if ((*it)->name == name) return (*it)->bytes;
    }
    return std::nullopt;
}

void MemoryTextDevices::Check(PortStep step, Record& record) const
{
    for (const Failure& f : failures_) {
        if (f.step == step && (f.name.empty() || f.name == record.name)) {
            record.failedAt = step;
            throw EPortError(step, f.message);
        }
    }
}

std::unique_ptr<TextOutput> MemoryTextDevices::Make(Kind kind, const std::string& name, TextEncoding encoding)
{
    auto record = std::make_shared<Record>();
    record->kind = kind;
    record->name = name;
    record->encoding = encoding;
    {
        const std::lock_guard lock(mutex_);
        records_.push_back(record);
        // The record is listed before the Assign check, so a failed assignment is still recorded
        // with failedAt set.
        Check(PortStep::Assign, *record);
    }
    return std::make_unique<Output>(*this, std::move(record), kind == Kind::Printer ? "\n" : "\r\n");
}

std::unique_ptr<TextOutput> MemoryTextDevices::MakeFileOutput(const std::string& name, TextEncoding encoding)
{
    return Make(Kind::File, name, encoding);
}

std::unique_ptr<TextOutput> MemoryTextDevices::MakePrinterOutput(const std::string& jobTitle)
{
    return Make(Kind::Printer, jobTitle, TextEncoding::Windows1252);
}
