// korva-host: the stand-in for the KORVA host program (see README.md, "korva-host").

#include "host/HostOptions.h"
#include "host/KorvaHost.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Qt would take options of its own from the command line ("-plugin" among them), so it
    // gets only the program name; every option is the host's.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::fputs(HostOptions::Usage().c_str(), stdout);
        return 0;
    }
    std::string error;
    std::optional<HostOptions> options = HostOptions::Parse(arguments, error);
    if (!options) {
        std::fprintf(stderr, "korva-host: %s\n%s", error.c_str(), HostOptions::Usage().c_str());
        return 2;
    }
    KorvaHost host(std::move(*options));
    return host.Run();
}
