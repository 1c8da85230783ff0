#pragma once

#include <chrono>
#include <cstddef>

// What one client connection may hold of the service: each request must arrive whole (line,
// headers and body) within `receiveTime`, a read waits at most `idle` for the next byte, and
// connections are served by `workers` threads.
struct ConnectionLimits {
    std::chrono::milliseconds receiveTime{10000};
    std::chrono::milliseconds idle{5000};
    std::chrono::milliseconds writeTimeout{5000};
    std::chrono::milliseconds keepAlive{5000};  // how long an idle connection is kept open
    std::size_t workers = 32;
};
