#pragma once

#include "platform/core/Variant.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScriptedResponder.h"
#include "supplylabels/U_EtiquetaCodigoBarraSuprimentos.h"
#include "support/WorkingFolderGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

// Each test gets a fresh demo database (scale 1) in a folder of its own, which is also the
// working folder while the test runs, with Database1 pointed at it; the session company is 1
// unless the test sets another. Message boxes go to `responder`.
class LabelWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window made as the export makes it: created, then handed to the application object.
    static TF_EtiquetaCodigoBarraSuprimentos* NovaJanela();
    // Creates the window as the export does, shows it without waiting and activates it.
    TF_EtiquetaCodigoBarraSuprimentos& Abre();
    TF_EtiquetaCodigoBarraSuprimentos& Janela() { return *janela_; }
    // Creates the window and shows it modally as the export does (server clock check
    // included); `passo` runs from the window's modal loop. Returns once the window is gone.
    void AbreModal(const std::function<void(TF_EtiquetaCodigoBarraSuprimentos&)>& passo);

    // Makes the company current in the session (before Abre, for the window to see it).
    static void EmpresaDaSessao(int empresa);
    // A value read through Data_Base; Null when no row.
    static Variant Valor(const std::string& sql);
    // Layout uses recorded so far.
    static int Usos(int idLayout);

    // Types the text into the field and moves the focus away, so the field's exit handler runs
    // as it does for the user.
    void DigitaESai(TWinControl* campo, const std::string& texto);
    // Real mouse clicks on a button or check box of the active window.
    void Clica(QWidget* widget);
    // Makes the window the active one again.
    void Ativa();
    // Confirms "Confirma a emissão de etiquetas?" and presses "&Etiquetas".
    void Imprime();
    // Waits for the latest run to end, serving its synchronised calls.
    void AguardaExecucao();

    const std::string& Pasta() const { return pasta_; }
    const std::string& Banco() const { return banco_; }
    std::string PortaDaEmpresa(int empresa) const;
    std::string PortaInexistente() const { return pasta_ + "/sem-pasta/porta.prn"; }
    static std::string Conteudo(const std::string& arquivo);

    ScriptedResponder responder;

private:
    DialogService::Scope scope_{responder};
    std::string pasta_;
    std::string banco_;
    std::optional<WorkingFolderGuard> pastaDeTrabalho_;
    TF_EtiquetaCodigoBarraSuprimentos* janela_ = nullptr;
};

// The texts of the two status panels.
std::vector<std::string> Paineis(TF_EtiquetaCodigoBarraSuprimentos& janela);
