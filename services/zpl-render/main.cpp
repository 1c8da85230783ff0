// zpl-render: the stand-in ZPL rendering service. Listens on a loopback address until it is
// sent SIGINT or SIGTERM.

#include "services/zpl-render/ZplRenderServer.h"

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kDefaultPort = 9180;

// The usage on `out`; returns the exit status that goes with it.
int Usage(const char* program, std::FILE* out, int status)
{
    std::fprintf(out,
                 "usage: %s [--port N] [--host ADDRESS]\n"
                 "  --port N        port to listen on (default %d; 0 picks a free one)\n"
                 "  --host ADDRESS  loopback address to listen on (default 127.0.0.1)\n"
                 "  --help          prints this and exits\n",
                 program, kDefaultPort);
    return status;
}

bool ParsePort(const char* text, int& port)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 65535) return false;
    port = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    int port = kDefaultPort;
    std::string host = "127.0.0.1";
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return Usage(argv[0], stdout, 0);
        } else if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
            if (!ParsePort(argv[++i], port)) return Usage(argv[0], stderr, 2);
        } else if (std::strcmp(argv[i], "--host") == 0 && hasValue) {
            host = argv[++i];
        } else {
            return Usage(argv[0], stderr, 2);
        }
    }
    // Signals are taken by sigwait below; every thread started from here on has them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the font engine for label texts

    ZplRenderServer server;
    try {
        port = server.Start(host, port);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zpl-render: %s\n", e.what());
        return 1;
    }
    std::printf("zpl-render: listening on http://%s:%d\n", host.find(':') != std::string::npos ? ("[" + host + "]").c_str() : host.c_str(), port);
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}
