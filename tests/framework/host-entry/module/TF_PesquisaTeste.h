#pragma once

#include "platform/ui/TForm.h"

class TButton;
class TEdit;

// The search window of the test plug-in: one button per search dialog of the library, each
// opening its dialog over the companies in word-search style; the value accepted (or "<null>",
// "<none>") goes into EdResultado, a list of values joined by commas.
class TF_PesquisaTeste : public TForm {
public:
    explicit TF_PesquisaTeste(TComponent* owner);

    const char* ClassName() const override { return "TF_PesquisaTeste"; }

    TButton* b_PesquisaGlobal;
    TButton* b_PesquisaGlobal2;
    TButton* b_PesquisaGlobal5;
    TButton* b_PesquisaGlobal5Report;
    TEdit* EdResultado;

private:
    void PesquisaGlobal();
    void PesquisaGlobal2();
    void PesquisaGlobal5();
    void PesquisaGlobal5Report();
};
