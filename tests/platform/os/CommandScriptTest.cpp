#include "platform/os/CommandInterpreter.h"
#include "platform/os/CommandScript.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Port words stand for devices of their own; other names are paths as they stand; a share
// cannot be reached.
std::string Devices(const std::string& dest)
{
    if (dest == "LPT1") return "/dev/lp0";
    if (dest.rfind("\\\\", 0) == 0) return {};
    return dest;
}

TEST(CommandScript, WindowsCommandLinesAsShellScripts)
{
    struct Case {
        const char* line;
        const char* script;
    };
    const Case cases[] = {
        {"command.com /c Type etiqueta.txt > PRN", "lp -s -o raw -- 'etiqueta.txt'"},
        {"COMMAND.COM /C type etiqueta.txt >prn:", "lp -s -o raw -- 'etiqueta.txt'"},
        {"cmd.exe /c Type etiqueta.txt > LPT1", "cat -- 'etiqueta.txt' > '/dev/lp0'"},
        {"cmd /c Type \"a b.txt\" >> \"saida x.prn\"", "cat -- 'a b.txt' >> 'saida x.prn'"},
        {"command /c Type etiqueta.txt", "cat -- 'etiqueta.txt'"},
        // A port text that holds shell words stays one file name.
        {"command.com /c Type etiqueta.txt > COM9; rm -rf x", "cat -- 'etiqueta.txt' > 'COM9; rm -rf x'"},
        {"command.com /c Type etiqueta.txt > it's", "cat -- 'etiqueta.txt' > 'it'\\''s'"},
        {"command.com /c Type etiqueta.txt > \\\\srv\\zebra",
         "echo '\\\\srv\\zebra: the device cannot be reached' >&2; false"},
        {"command.com /c Type > PRN", "echo 'The syntax of the command is incorrect.' >&2; false"},
        {"command.com /c Type etiqueta.txt >", "echo 'The syntax of the command is incorrect.' >&2; false"},
        // Anything else is the site's own command, for the shell.
        {"command.com /c net use lpt1 \\\\srv\\zebra", "net use lpt1 \\\\srv\\zebra"},
        {"lpr -P zebra etiqueta.txt", "lpr -P zebra etiqueta.txt"},
        // The interpreter with nothing to carry out runs nothing.
        {"command.com", ""},
        {"command.com /k dir", ""},
        {"command.com /c   ", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandScript::For(c.line, Devices), c.script) << c.line;
}

TEST(CommandScript, ABatchFileLineByLine)
{
    TempFolder folder{"korva-script"};
    // Windows-1252 with CR LF, as the label module writes it: "ç" is one byte.
    folder.Write("etiqueta.bat", "REM fila do recebimento\r\n@echo pre\xe7o > log.txt\r\n\r\n:: x\r\n"
                                 "  Type etiqueta.txt > LPT1\r\nexit 3\r\n");
    EXPECT_EQ(CommandScript::For("command.com /c etiqueta.bat", Devices, folder.Path()),
              "echo preço > log.txt\ncat -- 'etiqueta.txt' > '/dev/lp0'\nexit 3");
    // A batch file names no further batch file for the interpreter; one that cannot be read
    // goes to the shell, which reports it.
    folder.Write("outro.bat", "etiqueta.bat\r\n");
    EXPECT_EQ(CommandScript::For("command.com /c outro.bat", Devices, folder.Path()), "etiqueta.bat");
    EXPECT_EQ(CommandScript::For("command.com /c falta.bat", Devices, folder.Path()), "falta.bat");
}

TEST(CommandScript, RunsTypeLinesAndTheSitesCommandWithoutWaiting)
{
    TempFolder folder{"korva-script"};
    const std::string port = folder.File("porta.prn");
    folder.Write("etiqueta.txt", "N\r\nA30,20,0,4,1,1,N,\"Bandeja\"\r\nP1\r\n");
    folder.Write("etiqueta.bat", "while [ ! -f go ]; do sleep 0.01; done; echo site > site.txt\r\nType etiqueta.txt > " +
                                     port + "\r\n");
    StartedCommand batch = CommandInterpreter::Run("command.com /c etiqueta.bat", Devices, folder.Path());
    ASSERT_TRUE(batch.Started());
    EXPECT_FALSE(batch.HasEnded());
    EXPECT_FALSE(fs::exists(port));
    folder.Write("go", "");
    ASSERT_TRUE(batch.WaitFor(20s));
    EXPECT_EQ(batch.ExitCode(), 0);
    EXPECT_EQ(folder.Read("site.txt"), "site\n");
    EXPECT_EQ(folder.Read("porta.prn"), folder.Read("etiqueta.txt"));

    // A Type line alone; a missing file fails the command, which nobody looks at.
    StartedCommand type = CommandInterpreter::Run("command.com /c Type etiqueta.txt >> " + port, Devices,
                                                  folder.Path());
    ASSERT_TRUE(type.WaitFor(20s));
    EXPECT_EQ(folder.Read("porta.prn"), folder.Read("etiqueta.txt") + folder.Read("etiqueta.txt"));
    StartedCommand missing = CommandInterpreter::Run("command.com /c Type falta.txt > x.prn", Devices,
                                                     folder.Path());
    ASSERT_TRUE(missing.WaitFor(20s));
    EXPECT_NE(missing.ExitCode(), 0);
    EXPECT_FALSE(CommandInterpreter::Run("command.com /c", Devices).Started());
}

}  // namespace
