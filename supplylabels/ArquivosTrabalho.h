#pragma once

#include "platform/os/CommandScript.h"
#include "platform/os/StartedCommand.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The working files of older text layouts, "etiqueta.txt" and "etiqueta.bat" in the process's
// working folder, and the command last started on them.
//
// The command runs on its own and nobody looks at how it ends. The files stay until it has
// read them: writing them anew waits until the command has ended (or its time is up), and
// removing them at the end of a label generation never waits: while the command still runs,
// a thread of this object removes them once it has ended, at the latest when its time is up.
// The time of a command runs from its start. Any thread may call this object; the library
// shares one, since the process has one working folder.
class ArquivosTrabalho {
public:
    static constexpr const char* kTexto = "etiqueta.txt";
    static constexpr const char* kLote = "etiqueta.bat";
    static constexpr std::chrono::milliseconds kTempoLimite{60000};

    explicit ArquivosTrabalho(std::chrono::milliseconds tempoLimite = kTempoLimite);
    // Stops the thread; the files of a command still running stay for a later removal.
    ~ArquivosTrabalho();
    ArquivosTrabalho(const ArquivosTrabalho&) = delete;
    ArquivosTrabalho& operator=(const ArquivosTrabalho&) = delete;

    // The library's own.
    static ArquivosTrabalho& DaBiblioteca();

    // Before the files are written anew: waits until the last command has ended or its time
    // is up, then removes what was waiting for it.
    void AguardaComando();
    // Starts a Windows command line through the command interpreter in the working folder,
    // without waiting for it and without looking at whether it started.
    void IniciaComando(const std::string& linha, const CommandScript::DevicePaths& dispositivos);
    // Removes both files of the working folder: now when no command runs, else later as above.
    // A missing file is no error.
    void Remove();
    // The same for "etiqueta.txt" alone.
    void RemoveTexto();

    // Whether the last command has ended or its time is up.
    bool ComandoEncerrado();

private:
    void RemoveArquivos(std::vector<std::string> nomes);
    bool Encerrado(std::unique_lock<std::mutex>& trava);
    void RemovePendentes(std::unique_lock<std::mutex>& trava);
    void Vigia();

    const std::chrono::milliseconds tempoLimite_;
    std::mutex mutex_;
    std::condition_variable sinal_;
    StartedCommand comando_;
    std::chrono::steady_clock::time_point limite_;
    std::vector<std::string> pendentes_;  // absolute paths, removed once the command is over
    bool parar_ = false;
    std::thread vigia_;
};
