/*
 * Sets up the module window of the test plug-in with its caption and size. Its create, show and
 * destroy handlers append to one process-wide event list. The create and show handlers raise
 * EDatabaseError when their environment variable is set.
 */
#include "TF_JanelaTeste.h"

#include "platform/core/Exceptions.h"

#include <cstdlib>

TF_JanelaTeste::TF_JanelaTeste(TComponent* owner) : TForm(owner, "F_JanelaTeste")
{
    SetCaption("Janela de teste");
    SetClientWidth(320);
    SetClientHeight(120);
    OnCreate = [this](TComponent* sender) { FormCreate(sender); };
    OnShow = [](TComponent*) {
        Events().push_back("shown");
        if (std::getenv("KORVA_TEST_SHOW_FAILS"))
            throw EDatabaseError("Falha ao mostrar a janela de teste");
    };
    OnDestroy = [](TComponent*) { Events().push_back("destroyed"); };
}

std::vector<std::string>& TF_JanelaTeste::Events()
{
    // A function-local static, so every window and every test in the process shares one list.
    static std::vector<std::string> events;
    return events;
}

void TF_JanelaTeste::FormCreate(TComponent*)
{
    Events().push_back("created");
    if (std::getenv("KORVA_TEST_CREATE_FAILS"))
        throw EDatabaseError("Falha ao criar a janela de teste");
}
