/*
 * Replaces the HTTP library's per-connection loop so that each connection is read through a
 * ClientStream bounded by ConnectionLimits, and sizes the library's worker pool from the same
 * limits.
 */
#include "services/zpl-render/BoundedServer.h"

#include "services/zpl-render/ClientStream.h"

#include <sys/socket.h>
#include <unistd.h>

BoundedServer::BoundedServer(ConnectionLimits limits) : limits_(limits)
{
    const std::size_t workers = limits_.workers;
    // The count is captured by value, so the pool factory does not depend on this object.
    new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
}

void BoundedServer::WidenBacklog()
{
    const socket_t listening = svr_sock_;
    if (listening != INVALID_SOCKET) ::listen(listening, SOMAXCONN);
}

bool BoundedServer::process_and_close_socket(socket_t sock)
{
    ClientStream stream(sock, svr_sock_, limits_.idle, limits_.writeTimeout);
    bool served = false;
    // Each pass serves one request, with at most keep_alive_max_count_ passes per connection;
    // count == 1 marks the last request the connection may carry.
    for (std::size_t count = keep_alive_max_count_; count > 0; --count) {
        // A new connection has as long to start its request as a read has to get a byte.
        if (!stream.WaitForRequest(count == keep_alive_max_count_ ? limits_.idle : limits_.keepAlive)) break;
        stream.StartRequest(ClientStream::Clock::now() + limits_.receiveTime);
        bool closed = false;
        served = process_request(stream, count == 1, closed, nullptr);
        // A failed request, or process_request reporting the connection closed, ends the loop.
        if (!served || closed) break;
    }
    shutdown(sock, SHUT_RDWR);
    close(sock);
    return served;
}
