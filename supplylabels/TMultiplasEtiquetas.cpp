/*
 * Runs a label print job on a worker thread and keeps a registry of live runs so they can all be
 * stopped at exit. The constructor and destructor add and remove the object in that registry.
 * Execute runs Executa and turns failures into an idle window. Executa walks the materials and
 * calls the window's Gera_Etiqueta, reaching controls only through Synchronize.
 */
#include "supplylabels/TMultiplasEtiquetas.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/TGauge.h"
#include "platform/ui/TSpinEdit.h"
#include "platform/ui/TStatusBar.h"
#include "supplylabels/U_EtiquetaCodigoBarraSuprimentos.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The runs whose objects exist; made and freed on the user-interface thread only.
std::vector<TMultiplasEtiquetas*>& Execucoes()
{
    static std::vector<TMultiplasEtiquetas*> execucoes;
    return execucoes;
}

}  // namespace

TMultiplasEtiquetas::TMultiplasEtiquetas(TF_EtiquetaCodigoBarraSuprimentos* janela) : janela_(*janela)
{
    Execucoes().push_back(this);
}

TMultiplasEtiquetas::~TMultiplasEtiquetas()
{
    auto& execucoes = Execucoes();
    execucoes.erase(std::remove(execucoes.begin(), execucoes.end(), this), execucoes.end());
}

void TMultiplasEtiquetas::EncerraTodas()
{
    // A copy is walked so that a run leaving the registry while its window stops it cannot disturb
    // the loop.
    const std::vector<TMultiplasEtiquetas*> vivas = Execucoes();
    for (TMultiplasEtiquetas* execucao : vivas) {
        if (!execucao->Finished())
            execucao->janela_.EncerraExecucao();
    }
}

void TMultiplasEtiquetas::Execute()
{
    try {
        Executa();
    } catch (const EAbort&) {
        Synchronize([this] { janela_.MostraRepouso("Processo Cancelado"); });
    } catch (const std::exception& erro) {
        // The message is copied out of the exception before the synchronised call shows it.
        const std::string mensagem = erro.what();
        Synchronize([this, &mensagem] {
            janela_.MostraRepouso("Processo Cancelado");
            MessageDlg(mensagem, TMsgDlgType::mtError, mbOK);
        });
    }
}

void TMultiplasEtiquetas::Executa()
{
    // Called before any label, so the gauge moves once and the counts show the full total.
    Progresso();
    cont = 0;
    TQuery& materiais = janela_.Q_Material;
    materiais.Close();
    materiais.Open();
    materiais.First();
    while (!materiais.Eof()) {
        // A box value above 0 replaces every material's own quantity: a box of 3 and two materials
        // give 6 labels. A box value of 0 uses QUANTIDADE.
        const int caixa = QuantidadeDaCaixa();
        janela_.vQuantidade = caixa > 0 ? caixa : materiais.FieldByName("QUANTIDADE").AsInteger();
        janela_.vCodigoMaterial = materiais.FieldByName("CODIGO_MATERIAL").AsInteger();
        const int etiquetas = janela_.vQuantidade;
        for (int i = 0; i < etiquetas; ++i) {
            // Checked before each label; leaving here skips the completion message.
            if (Terminated())
                return;
            janela_.Gera_Etiqueta();
            ++cont;
            Progresso();
        }
        materiais.Next();
    }
    Synchronize([this] { janela_.MostraRepouso("Processamento Concluído!"); });
}

int TMultiplasEtiquetas::QuantidadeDaCaixa()
{
    int valor = 0;
    Synchronize([this, &valor] { valor = janela_.ed_quantidade->Value(); });
    return valor;
}

void TMultiplasEtiquetas::Progresso()
{
    Synchronize([this] { AtualizaProgresso(); });
}

void TMultiplasEtiquetas::AtualizaProgresso()
{
    janela_.Gauge1->SetProgress(janela_.Gauge1->Progress() + 1);
    janela_.BarEtiquetas->Panels(0).SetText("Quantidade de Etiquetas à Imprimir: " +
                                            IntToStr(janela_.vTotalQuantidade - cont));
    janela_.BarEtiquetas->Panels(1).SetText("Quantidade de Etiquetas Impressas : " + IntToStr(cont));
}
