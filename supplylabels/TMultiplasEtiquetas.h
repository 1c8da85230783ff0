#pragma once

#include "platform/thread/TThread.h"

class TF_EtiquetaCodigoBarraSuprimentos;

// One print run of the supply-label window, on a thread of its own that starts when the
// object is made. It walks the window's Q_Material, calls the window's Gera_Etiqueta once per
// wanted label and shows the progress after each one; it reaches the window's controls only
// through synchronised calls: per material one that reads the quantity box and the inputs of
// its first label, and per label one that shows the progress and reads the inputs of the
// next. The stop request is looked at before each label: once set, the run ends there and
// shows nothing more.
//
// A run that fails (an exception out of a label generation, or out of re-opening the material
// query) ends at that point and puts the window back to idle, showing the failure's message in
// an error box unless it was a silent abort. The object never frees itself: the window keeps
// it until the thread has ended.
class TMultiplasEtiquetas : public TThread {
public:
    explicit TMultiplasEtiquetas(TF_EtiquetaCodigoBarraSuprimentos* janela);
    ~TMultiplasEtiquetas() override;

    // Label generations finished in this run; written by the worker only.
    int cont = 0;

    // On the user-interface thread: stops every run still alive, of every window, and waits
    // for each to end. The library's exit calls it before the data module goes.
    static void EncerraTodas();

protected:
    void Execute() override;
    // The gauge one step on (held at its maximum) and the two counts; on the UI thread.
    virtual void AtualizaProgresso();

private:
    // The run itself; what it raises ends the run.
    void Executa();
    void Progresso();

    TF_EtiquetaCodigoBarraSuprimentos& janela_;
};
