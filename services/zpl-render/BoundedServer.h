#pragma once

#include "services/zpl-render/ConnectionLimits.h"

#include <httplib.h>

// The HTTP server of the service, with what one client may hold of it bounded by
// ConnectionLimits, so that clients that send slowly neither keep a worker long nor take
// every one of them.
class BoundedServer : public httplib::Server {
public:
    explicit BoundedServer(ConnectionLimits limits);

    // Once bound: lets the system queue as many connections as it allows (the library's own
    // queue holds five, and a client past them waits a second to try again).
    void WidenBacklog();

private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits limits_;
};
