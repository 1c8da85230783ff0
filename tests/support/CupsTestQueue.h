#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The CUPS test queue of scripts/test: the default raw queue, which appends every job to one
// file (KORVA_CUPS_OUTPUT, else the file of its korvafile: device). Other tests and runs may
// print to it meanwhile, so a test looks for its own marker in what is appended.
//
// A test that needs it starts with
//     const CupsTestQueue queue;
//     if (!queue.Missing().empty()) {
//         if (CupsTestQueue::Required()) FAIL() << "the CUPS test queue is required: " << queue.Missing();
//         GTEST_SKIP() << "no CUPS test queue: " << queue.Missing();
//     }
class CupsTestQueue {
public:
    CupsTestQueue();
    // What is missing for the queue, or the empty text when it is there.
    const std::string& Missing() const { return missing_; }
    // Whether a missing queue must fail the test (KORVA_REQUIRE_CUPS=1) rather than skip it.
    static bool Required();

    const std::string& OutputFile() const { return output_; }
    // The size of the queue's file now: jobs sent later are appended after it.
    std::uintmax_t Size() const;
    // Waits (up to a minute) until the queue's file holds `bytes`; the backend appends each
    // job when the scheduler runs it.
    bool EventuallyHolds(const std::string& bytes) const;
    // How often `bytes` occurs in the queue's file.
    int Occurrences(const std::string& bytes) const;
    // Waits (up to a minute) for a document appended after `from` that `matches`, each
    // document running from one `start` ("%PDF-" for a PDF job) to the next; returns it, or
    // the empty text when none came.
    std::string EventuallyAppends(std::uintmax_t from, const std::string& start,
                                  const std::function<bool(const std::string& document)>& matches) const;
    // The same for PDF jobs, each written to the file `copy` before `holds` looks at that
    // file; whether one held what it looks for (the last one tried stays in `copy`).
    bool EventuallyAppendsPdf(std::uintmax_t from, const std::string& copy, const std::function<bool()>& holds) const;

private:
    std::string output_;
    std::string missing_;
};

// A text no other test or run prints: the prefix, the process id and the clock.
std::string UniqueMarker(const std::string& prefix);
