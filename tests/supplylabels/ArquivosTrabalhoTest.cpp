#include "PrintTestSupport.h"
#include "support/TempFolder.h"
#include "support/WorkingFolderGuard.h"

#include "supplylabels/ArquivosTrabalho.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A temporary working folder holding both working files; removed with what it holds.
class ArquivosTrabalhoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = NewTempFolder("korva-working");
        inFolder_.emplace(folder_);
        Escreve();
    }
    void TearDown() override
    {
        // No command of a test outlives it: released, it ends before its folder goes.
        if (presos_ > 0) {
            Solta();
            for (int i = 0; i < 2000 && !Fim(); ++i) std::this_thread::sleep_for(10ms);
        }
        inFolder_.reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    static void Escreve()
    {
        std::ofstream(ArquivosTrabalho::kTexto) << "N\r\n";
        std::ofstream(ArquivosTrabalho::kLote) << "Type etiqueta.txt > PRN\r\n";
    }
    bool Existem() const
    {
        return fs::exists(folder_ + "/etiqueta.txt") && fs::exists(folder_ + "/etiqueta.bat");
    }
    bool Sumiram() const
    {
        return !fs::exists(folder_ + "/etiqueta.txt") && !fs::exists(folder_ + "/etiqueta.bat");
    }
    // Waits, within a bound far above what the removal needs, until both files are gone.
    bool SomemLogo() const
    {
        for (int i = 0; i < 2000 && !Sumiram(); ++i) std::this_thread::sleep_for(10ms);
        return Sumiram();
    }
    // A command that runs until the test lets it go, and then leaves a mark.
    std::string Preso()
    {
        ++presos_;
        return "while [ ! -f solta ]; do sleep 0.01; done; echo > fim";
    }
    void Solta() const { std::ofstream(folder_ + "/solta") << ""; }
    bool Fim() const { return fs::exists(folder_ + "/fim"); }

    std::string folder_;
    std::optional<WorkingFolderGuard> inFolder_;
    int presos_ = 0;
};

TEST_F(ArquivosTrabalhoTest, WithoutACommandRunningTheFilesGoAtOnce)
{
    ArquivosTrabalho arquivos;
    arquivos.Remove();
    EXPECT_TRUE(Sumiram());
    // A missing file is no error; etiqueta.txt alone leaves the batch file.
    Escreve();
    arquivos.RemoveTexto();
    EXPECT_FALSE(fs::exists("etiqueta.txt"));
    EXPECT_TRUE(fs::exists("etiqueta.bat"));
    arquivos.Remove();
    arquivos.Remove();
    EXPECT_TRUE(Sumiram());
}

TEST_F(ArquivosTrabalhoTest, TheFilesStayUntilTheCommandHasEndedWithoutTheCallerWaiting)
{
    ArquivosTrabalho arquivos;
    arquivos.IniciaComando(Preso(), {});
    arquivos.Remove();
    // The working folder changes meanwhile: the removal still reaches the files it was for.
    const std::string outra = folder_ + "/outra";
    fs::create_directory(outra);
    {
        const WorkingFolderGuard emOutra(outra);
        EXPECT_TRUE(Existem());
        Solta();
        EXPECT_TRUE(SomemLogo());
    }
    EXPECT_TRUE(Fim());
    EXPECT_TRUE(arquivos.ComandoEncerrado());
}

TEST_F(ArquivosTrabalhoTest, AfterItsTimeIsUpACommandStillRunningNoLongerHoldsTheFiles)
{
    ArquivosTrabalho arquivos(200ms);
    arquivos.IniciaComando(Preso(), {});
    arquivos.Remove();
    EXPECT_TRUE(SomemLogo());
    EXPECT_FALSE(Fim());
    EXPECT_TRUE(arquivos.ComandoEncerrado());
}

TEST_F(ArquivosTrabalhoTest, WritingTheFilesAnewWaitsUntilTheCommandReadingThemHasEnded)
{
    ArquivosTrabalho arquivos;
    arquivos.IniciaComando(Preso(), {});
    arquivos.Remove();
    std::thread soltador([this] {
        std::this_thread::sleep_for(50ms);
        Solta();
    });
    arquivos.AguardaComando();
    soltador.join();
    // The command had ended, and what waited for it was removed, before the wait returned.
    EXPECT_TRUE(Fim());
    EXPECT_TRUE(Sumiram());
}

TEST_F(ArquivosTrabalhoTest, GoingAwayLeavesTheFilesOfACommandStillRunning)
{
    {
        ArquivosTrabalho arquivos;
        arquivos.IniciaComando(Preso(), {});
        arquivos.Remove();
    }
    EXPECT_TRUE(Existem());
}

}  // namespace
