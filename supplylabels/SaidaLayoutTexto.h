#pragma once

#include <memory>
#include <string>

class ArquivosTrabalho;
class TextDevices;
class TextOutput;

// Where the lines of one older text layout go, chosen by the port text P (compared exactly,
// letter case included) and the chosen printer's batch command:
//   P "PRN"                       the working file etiqueta.txt; then the command
//                                 "command.com /c Type etiqueta.txt > PRN" is started;
//   P "TSPRN"                     the default printer, as one plain-text print job;
//   any other P, with a command   etiqueta.txt; then etiqueta.bat is written with two lines,
//                                 the command exactly as stored and "Type etiqueta.txt > " + P,
//                                 and "command.com /c etiqueta.bat" is started;
//   any other P, without          P itself, opened as a file (a port word, a share, a path).
// Lines are Windows-1252 and end in CR LF, on the printer in LF. Commands are started without
// waiting and nobody looks at how they end; ArquivosTrabalho keeps them and the working files.
// Failures of the output raise EPortError naming the step.
class SaidaLayoutTexto {
public:
    SaidaLayoutTexto(std::string porta, std::string comandoLote, TextDevices& dispositivos,
                     ArquivosTrabalho& arquivos);
    // An output still open is closed, its failure dropped.
    ~SaidaLayoutTexto();
    SaidaLayoutTexto(const SaidaLayoutTexto&) = delete;
    SaidaLayoutTexto& operator=(const SaidaLayoutTexto&) = delete;

    // Opens the output, a file created anew; a working file is first waited for until the
    // command still reading it is over.
    void Abre();
    void EscreveLinha(const std::string& linha);
    // Closes the output; for "TSPRN" this ends the print job.
    void Fecha();
    // For a record line whose statement failed: closes the output, dropping a failure to do
    // so, and deletes etiqueta.txt.
    void Descarta();
    // After Fecha: writes the batch file and starts the command, where the output calls for
    // them.
    void Conclui();

private:
    bool ParaArquivoTexto() const;
    void EscreveLote();

    std::string porta_;
    std::string comandoLote_;
    TextDevices& dispositivos_;
    ArquivosTrabalho& arquivos_;
    std::unique_ptr<TextOutput> saida_;
};
