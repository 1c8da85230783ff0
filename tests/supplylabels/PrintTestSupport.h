#pragma once

#include <string>

// The whole contents of a file, or nothing when it cannot be read.
std::string ReadBytes(const std::string& path);
bool FileExists(const std::string& path);

// The CUPS test queue of scripts/test: a default raw queue that appends every job to a file.
class CupsTestQueue {
public:
    CupsTestQueue();
    // What is missing for the queue, or the empty text when it is there.
    const std::string& Missing() const { return missing_; }
    // Whether a missing queue must fail the test (KORVA_REQUIRE_CUPS=1) rather than skip it.
    static bool Required();
    // Waits (up to a minute) until the queue's file holds `bytes`; the backend appends each
    // job when the scheduler runs it.
    bool EventuallyHolds(const std::string& bytes) const;
    // How often `bytes` occurs in the queue's file.
    int Occurrences(const std::string& bytes) const;

private:
    std::string output_;
    std::string missing_;
};

// A text no other test or run prints: the process id and the clock.
std::string UniqueMarker(const std::string& prefix);
