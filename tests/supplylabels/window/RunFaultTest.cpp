#include "RunFixture.h"

#include "framework/U_Datamodule_Library.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TGauge.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char** environ;

namespace {

// Another process (the sqlite3 shell) holding the write lock of a database file from its
// creation until Release(): it has the lock once its answer to the statement after BEGIN
// IMMEDIATE has arrived.
class WriteLockingProcess {
public:
    explicit WriteLockingProcess(const std::string& file)
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);
        char shell[] = "sqlite3";
        std::string path = file;
        char* argv[] = {shell, path.data(), nullptr};
        const bool started = posix_spawnp(&pid_, "sqlite3", &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        if (!started) pid_ = -1;
        const std::string lock = "BEGIN IMMEDIATE;\nSELECT 'locked';\n";
        if (!started || write(input_, lock.data(), lock.size()) != static_cast<ssize_t>(lock.size())) {
            ::close(out[0]);
            return;
        }
        std::string answer;
        char c;
        while (answer != "locked\n" && read(out[0], &c, 1) == 1) answer += c;
        ::close(out[0]);
        locked_ = answer == "locked\n";
    }
    ~WriteLockingProcess() { Release(); }
    WriteLockingProcess(const WriteLockingProcess&) = delete;
    WriteLockingProcess& operator=(const WriteLockingProcess&) = delete;

    bool Locked() const { return locked_; }
    // Ends the shell, which gives the lock back, and waits for it.
    void Release()
    {
        if (input_ >= 0) ::close(input_);
        input_ = -1;
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    bool locked_ = false;
};

// The library's connection waits this long for a lock, for as long as one lives.
class BusyTimeout {
public:
    explicit BusyTimeout(const char* ms) { Database().Params().SetValue("BUSY TIMEOUT", ms); }
    ~BusyTimeout()
    {
        Database().Close();
        Database().Params().SetValue("BUSY TIMEOUT", "");
    }
    BusyTimeout(const BusyTimeout&) = delete;
    BusyTimeout& operator=(const BusyTimeout&) = delete;

private:
    static TDatabase& Database() { return DataModule_Library->Database1; }
};

}  // namespace

// A port that takes no byte (a full device): every label of the run fails at its write with
// the message of that step, none of them counts as a use of the layout, and the run ends with
// the window ready for the next one, which prints where the port works.
TEST_F(RunTest, APortThatFailsAtEveryWriteRecordsNoUseAndLeavesTheWindowReady)
{
    auto& janela = AbreNaNota1001(1);
    const int usosAntes = Usos(1);
    ImprimeNaPortaQueFalha([](int) {}, "/dev/full");
    AguardaExecucao();

    EXPECT_EQ(MensagensDeEtiqueta(),
              std::vector<std::string>(3, "Erro ao Imprimir Etiqueta Problemas ao enviar dados para a impressora !"));
    EXPECT_EQ(Usos(1), usosAntes);
    EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!");
    EXPECT_TRUE(janela.b_executa->Enabled());
    EXPECT_TRUE(janela.B_Sair->Enabled());
    EXPECT_FALSE(janela.B_Cancela->Enabled());

    janela.ComboBox1->SetText(PortaDaEmpresa(1));
    Imprime();
    AguardaExecucao();
    EXPECT_EQ(Usos(1), usosAntes + 3);
    EXPECT_NE(Conteudo(PortaDaEmpresa(1)).find("^XZ"), std::string::npos);
}

// The database file locked by another process while the labels are sent: each label reaches
// its port, but its use cannot be recorded, which its message says; the run ends with the
// window ready, and once the lock is gone the next run records every label it prints.
TEST_F(RunTest, ADatabaseLockedByAnotherProcessFailsEachLabelsUseAndTheNextRunRecordsThem)
{
    const BusyTimeout espera("100");
    auto& janela = AbreNaNota1001(1);
    const int usosAntes = Usos(1);
    WriteLockingProcess outro(Banco());
    ASSERT_TRUE(outro.Locked()) << "the sqlite3 shell could not lock " << Banco();
    ImprimeNaPortaQueFalha([](int) {}, PortaDaEmpresa(1));
    AguardaExecucao();

    const std::vector<std::string> mensagens = MensagensDeEtiqueta();
    ASSERT_EQ(mensagens.size(), 3u);
    for (const std::string& m : mensagens)
        EXPECT_EQ(m.rfind("Erro ao Imprimir Etiqueta Database '" + Banco() + "' is locked by another connection", 0), 0u)
            << m;
    EXPECT_NE(Conteudo(PortaDaEmpresa(1)).find("Cód. 1003"), std::string::npos);
    EXPECT_EQ(janela.lblStatus->Caption(), "Processamento Concluído!");
    EXPECT_TRUE(janela.b_executa->Enabled());
    EXPECT_FALSE(janela.B_Cancela->Enabled());

    outro.Release();
    EXPECT_EQ(Usos(1), usosAntes);
    responder.Clear();
    Imprime();
    AguardaExecucao();
    EXPECT_TRUE(MensagensDeEtiqueta().empty());
    EXPECT_EQ(Usos(1), usosAntes + 3);
}
