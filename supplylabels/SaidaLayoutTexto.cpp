/*
 * Sends the lines of an older text layout to a printer, a port or a working file, then starts a
 * shell command where the working file needs one. Calls go Abre, EscreveLinha for each line,
 * Fecha, then Conclui; Descarta takes the place of Fecha when a record line fails.
 * ParaArquivoTexto picks the working-file case in both Abre and Conclui, so the two agree.
 */
#include "supplylabels/SaidaLayoutTexto.h"

#include "platform/print/SystemTextDevices.h"
#include "platform/print/TextOutput.h"
#include "supplylabels/ArquivosTrabalho.h"

namespace {

// Where "Type etiqueta.txt > P" of a command writes: the machine's port words and shares as
// the label module's own port output opens them.
CommandScript::DevicePaths Caminhos(TextDevices& dispositivos)
{
    auto* sistema = dynamic_cast<SystemTextDevices*>(&dispositivos);
    // Any other device set gets empty paths.
    if (sistema == nullptr)
        return {};
    return [sistema](const std::string& destino) { return sistema->ResolvePath(destino); };
}

}  // namespace

SaidaLayoutTexto::SaidaLayoutTexto(std::string porta, std::string comandoLote, TextDevices& dispositivos,
                                   ArquivosTrabalho& arquivos)
    : porta_(std::move(porta)), comandoLote_(std::move(comandoLote)), dispositivos_(dispositivos), arquivos_(arquivos)
{
}

SaidaLayoutTexto::~SaidaLayoutTexto() = default;

bool SaidaLayoutTexto::ParaArquivoTexto() const
{
    // True for PRN, or for any port but TSPRN when a batch command is set.
    return porta_ == "PRN" || (porta_ != "TSPRN" && !comandoLote_.empty());
}

void SaidaLayoutTexto::Abre()
{
    if (porta_ == "TSPRN") {
        saida_ = dispositivos_.AssignPrinter();
    } else if (ParaArquivoTexto()) {
        // Waits until any command still reading the working file is over before the file is
        // created anew.
        arquivos_.AguardaComando();
        saida_ = dispositivos_.AssignFile(ArquivosTrabalho::kTexto, TextEncoding::Windows1252);
    } else {
        saida_ = dispositivos_.AssignFile(porta_, TextEncoding::Windows1252);
    }
    saida_->Open();
}

void SaidaLayoutTexto::EscreveLinha(const std::string& linha)
{
    saida_->WriteLine(linha);
}

void SaidaLayoutTexto::Fecha()
{
    if (saida_)
        saida_->Close();
}

void SaidaLayoutTexto::Descarta()
{
    try {
        Fecha();
    } catch (const std::exception&) {
        // The failure of the record line is the one that goes on.
    }
    // The working file is removed even when closing failed.
    arquivos_.RemoveTexto();
}

void SaidaLayoutTexto::Conclui()
{
    if (porta_ == "PRN") {
        // PRN needs no batch file; the working file is typed straight to it.
        arquivos_.IniciaComando("command.com /c Type etiqueta.txt > PRN", Caminhos(dispositivos_));
    } else if (ParaArquivoTexto()) {
        EscreveLote();
        arquivos_.IniciaComando("command.com /c etiqueta.bat", Caminhos(dispositivos_));
    }
}

void SaidaLayoutTexto::EscreveLote()
{
    const std::unique_ptr<TextOutput> lote = dispositivos_.AssignFile(ArquivosTrabalho::kLote, TextEncoding::Windows1252);
    lote->Open();
    lote->WriteLine(comandoLote_);
    lote->WriteLine("Type etiqueta.txt > " + porta_);
    lote->Close();
}
