#include "supplylabels/ArquivosTrabalho.h"

#include "platform/os/CommandInterpreter.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kPasso{10};

// The file's path in the working folder as it is now, so that a removal done later still
// reaches it after the folder has changed.
std::string NaPastaAtual(const char* nome)
{
    std::error_code erro;
    const fs::path pasta = fs::current_path(erro);
    return erro ? std::string(nome) : (pasta / nome).string();
}

}  // namespace

ArquivosTrabalho::ArquivosTrabalho(std::chrono::milliseconds tempoLimite) : tempoLimite_(tempoLimite)
{
    // The interpreter's own records of dropped commands are made before this object is done,
    // so they outlive it: its command may be handed to them when it goes.
    CommandInterpreter::CollectEnded();
}

ArquivosTrabalho::~ArquivosTrabalho()
{
    {
        const std::lock_guard trava(mutex_);
        parar_ = true;
    }
    sinal_.notify_all();
    if (vigia_.joinable())
        vigia_.join();
    std::unique_lock trava(mutex_);
    if (Encerrado(trava))
        RemovePendentes(trava);
}

ArquivosTrabalho& ArquivosTrabalho::DaBiblioteca()
{
    static ArquivosTrabalho arquivos;
    return arquivos;
}

bool ArquivosTrabalho::Encerrado(std::unique_lock<std::mutex>&)
{
    return comando_.HasEnded() || std::chrono::steady_clock::now() >= limite_;
}

bool ArquivosTrabalho::ComandoEncerrado()
{
    std::unique_lock trava(mutex_);
    return Encerrado(trava);
}

void ArquivosTrabalho::RemovePendentes(std::unique_lock<std::mutex>&)
{
    std::error_code ignorado;
    for (const std::string& caminho : pendentes_)
        fs::remove(caminho, ignorado);
    pendentes_.clear();
}

void ArquivosTrabalho::AguardaComando()
{
    std::unique_lock trava(mutex_);
    while (!Encerrado(trava))
        sinal_.wait_for(trava, kPasso);
    RemovePendentes(trava);
}

void ArquivosTrabalho::IniciaComando(const std::string& linha, const CommandScript::DevicePaths& dispositivos)
{
    const std::lock_guard trava(mutex_);
    comando_ = CommandInterpreter::Run(linha, dispositivos);
    limite_ = std::chrono::steady_clock::now() + tempoLimite_;
}

void ArquivosTrabalho::Remove()
{
    RemoveArquivos({NaPastaAtual(kTexto), NaPastaAtual(kLote)});
}

void ArquivosTrabalho::RemoveTexto()
{
    RemoveArquivos({NaPastaAtual(kTexto)});
}

void ArquivosTrabalho::RemoveArquivos(std::vector<std::string> nomes)
{
    std::unique_lock trava(mutex_);
    for (std::string& nome : nomes)
        if (std::find(pendentes_.begin(), pendentes_.end(), nome) == pendentes_.end())
            pendentes_.push_back(std::move(nome));
    if (Encerrado(trava)) {
        RemovePendentes(trava);
        return;
    }
    if (!vigia_.joinable())
        vigia_ = std::thread([this] { Vigia(); });
    trava.unlock();
    sinal_.notify_all();
}

// Removes what waits for a command once that command is over; ends only with the object.
void ArquivosTrabalho::Vigia()
{
    std::unique_lock trava(mutex_);
    while (!parar_) {
        if (pendentes_.empty()) {
            sinal_.wait(trava);
            continue;
        }
        if (Encerrado(trava))
            RemovePendentes(trava);
        else
            sinal_.wait_for(trava, kPasso);
    }
}
