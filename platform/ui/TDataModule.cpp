/*
 * Runs OnCreate and OnDestroy through the application's dispatcher, so a handler's exception is
 * reported there instead of reaching whoever creates or frees the module.
 */
#include "platform/ui/TDataModule.h"

#include "platform/ui/TApplication.h"

TDataModule::TDataModule(TComponent* owner, std::string_view name)
    : QObject(owner ? owner->Object() : nullptr), TComponent(owner)
{
    SetName(name);
}

void TDataModule::AfterConstruction()
{
    Application().Dispatch(this, [this] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TDataModule::BeforeDestruction()
{
    Application().Dispatch(this, [this] {
        if (OnDestroy)
            OnDestroy(this);
    });
    TComponent::BeforeDestruction();
}
