/*
 * Lays out the plug-in's search window: four buttons and a result edit. Each button calls a method
 * that opens one of the library's search dialogs over the companies table. The method then writes
 * the accepted value, "<null>", or a comma-joined list into EdResultado.
 */
#include "TF_PesquisaTeste.h"

#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/U_PesquisaGlobal2.h"
#include "framework/U_PesquisaGlobal5.h"
#include "platform/data/TQuery.h"
#include "platform/ui/TButton.h"
#include "platform/ui/TEdit.h"

#include <memory>
#include <string>

namespace {

constexpr const char* kEmpresas = "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA";
// Same as kEmpresas with a leading SEL column of 0, for the dialog that allows several rows to be
// marked.
constexpr const char* kMarcaveis = "SELECT 0 AS SEL, CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA";

// The caption drops the name's first two characters: "b_PesquisaGlobal" becomes "PesquisaGlobal".
TButton* Button(TWinControl* parent, std::string_view name, int top)
{
    auto* button = new TButton(parent, name);
    button->SetCaption(std::string(name.substr(2)));
    button->SetBounds(8, top, 200, 25);
    return button;
}

// A null result shows as "<null>", so it can be told apart from an empty string.
std::string Shown(const Variant& value)
{
    return value.IsNull() ? "<null>" : value.AsString();
}

}  // namespace

TF_PesquisaTeste::TF_PesquisaTeste(TComponent* owner) : TForm(owner, "F_PesquisaTeste")
{
    SetCaption("Pesquisas");
    SetClientWidth(320);
    SetClientHeight(170);
    b_PesquisaGlobal = Button(this, "b_PesquisaGlobal", 8);
    b_PesquisaGlobal2 = Button(this, "b_PesquisaGlobal2", 38);
    b_PesquisaGlobal5 = Button(this, "b_PesquisaGlobal5", 68);
    b_PesquisaGlobal5Report = Button(this, "b_PesquisaGlobal5Report", 98);
    EdResultado = new TEdit(this, "EdResultado");
    EdResultado->SetBounds(8, 136, 300, 21);
    b_PesquisaGlobal->OnClick = [this](TComponent*) { PesquisaGlobal(); };
    b_PesquisaGlobal2->OnClick = [this](TComponent*) { PesquisaGlobal2(); };
    b_PesquisaGlobal5->OnClick = [this](TComponent*) { PesquisaGlobal5(); };
    b_PesquisaGlobal5Report->OnClick = [this](TComponent*) { PesquisaGlobal5Report(); };
}

void TF_PesquisaTeste::PesquisaGlobal()
{
    // The WHERE clause uses the :WordSearch parameter. The edit gets the value Open returns, a
    // comma, then GetResults(2).
    F_PesquisaGlobal->Query->SQL().Assign(
        std::vector<std::string>{kEmpresas, "WHERE UPPER(RAZAO_SOCIAL) LIKE :WordSearch"});
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const std::string code = Shown(F_PesquisaGlobal->Open());
    EdResultado->SetText(code + "," + Shown(F_PesquisaGlobal->GetResults(2)));
}

void TF_PesquisaTeste::PesquisaGlobal2()
{
    EdResultado->SetText(Shown(F_PesquisaGlobal2->Open(kEmpresas, 1, 2, 1, pgWordSearch)));
}

void TF_PesquisaTeste::PesquisaGlobal5()
{
    EdResultado->SetText(Shown(F_PesquisaGlobal5->Open(kEmpresas, 1, 2, 1, pgWordSearch, "RAZAO_SOCIAL")));
}

void TF_PesquisaTeste::PesquisaGlobal5Report()
{
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql = kMarcaveis;
    F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
    const std::unique_ptr<TStringList> values = F_PesquisaGlobal5Report->Open();
    std::string text = values ? "" : "<none>";
    for (int i = 0; values && i < values->Count(); ++i) text += (i ? "," : "") + (*values)[i];
    EdResultado->SetText(text);
}
