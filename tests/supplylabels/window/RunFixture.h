#pragma once

#include "LabelWindowFixture.h"

#include "platform/ui/TComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TGauge.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TSpinEdit.h"

#include <functional>
#include <string>
#include <vector>

// What the window showed while one label was being generated.
struct Passo {
    int gauge;
    std::vector<std::string> paineis;
    std::string status;
    bool sair, executa, cancela;
};

inline Passo Estado(TF_EtiquetaCodigoBarraSuprimentos& janela)
{
    return {janela.Gauge1->Progress(), Paineis(janela), janela.lblStatus->Caption(), janela.B_Sair->Enabled(),
            janela.b_executa->Enabled(), janela.B_Cancela->Enabled()};
}

inline std::vector<std::string> PaineisDe(int aImprimir, int impressas)
{
    return {"Quantidade de Etiquetas à Imprimir: " + std::to_string(aImprimir),
            "Quantidade de Etiquetas Impressas : " + std::to_string(impressas)};
}

inline std::string ErroDePorta(const std::string& porta)
{
    return "Erro ao Imprimir Etiqueta Problemas ao abrir a porta " + porta + " da impressora !";
}

class RunTest : public LabelWindowTest {
protected:
    // The window on note 1001 (items of 2.7, 5 and 1 units of materials 1001 to 1003).
    TF_EtiquetaCodigoBarraSuprimentos& AbreNaNota1001(int quantidade)
    {
        auto& janela = Abre();
        DigitaESai(janela.EdNotaEntrada, "1001");
        DigitaESai(janela.ed_quantidade, std::to_string(quantidade));
        return janela;
    }

    // Starts a run in which every label fails at its port (by default one that cannot be
    // opened), which shows one message per label: `aCada` runs on the user-interface thread
    // while that label is being generated.
    void ImprimeNaPortaQueFalha(std::function<void(int etiqueta)> aCada, const std::string& porta = {})
    {
        Janela().ComboBox1->SetText(porta.empty() ? PortaInexistente() : porta);
        contador_ = 0;
        for (int i = 0; i < 400; ++i) {
            responder.AnswerWith([this, aCada](const DialogMessage& mensagem) {
                if (mensagem.text == "Confirma a emissão de etiquetas?") {
                    if (aoConfirmar)
                        aoConfirmar();
                    return mrYes;
                }
                if (mensagem.text.rfind("Erro ao Imprimir Etiqueta", 0) == 0)
                    aCada(++contador_);
                return mrOk;
            });
        }
        Clica(Janela().b_executa);
    }

    std::vector<std::string> MensagensDeEtiqueta() const
    {
        std::vector<std::string> textos;
        for (const DialogMessage& m : responder.Messages())
            if (m.text.rfind("Erro ao Imprimir Etiqueta", 0) == 0)
                textos.push_back(m.text);
        return textos;
    }

    // Runs when a later run is confirmed, on the user-interface thread.
    std::function<void()> aoConfirmar;
    int contador_ = 0;
};

