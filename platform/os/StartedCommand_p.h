#pragma once

#include "platform/os/StartedCommand.h"

#include <sys/types.h>

#include <optional>

// What a handle knows of its process.
struct StartedCommand::State {
    pid_t pid = 0;
    bool ended = false;
    std::optional<int> exitCode;

    // Collects the process when it has ended; never blocks. Returns whether it has ended.
    bool TryCollect();
};
