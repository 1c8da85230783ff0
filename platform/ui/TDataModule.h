#pragma once

#include "platform/ui/TComponent.h"
#include "platform/ui/UiTypes.h"

#include <QObject>

#include <string_view>

// A container of non-visual components (a library's connection, language switch, localizer).
// Made with `TDataModule::Create<T>(owner, ...)`, which runs OnCreate once T's constructor is
// done; an exception there is reported through the application's dispatcher and the module
// still exists. Free runs OnDestroy, then frees what the module owns.
class TDataModule : public QObject, public TComponent {
public:
    explicit TDataModule(TComponent* owner, std::string_view name = {});

    template <class T, class... Args>
    static T* Create(TComponent* owner, Args&&... args)
    {
        T* module = new T(owner, std::forward<Args>(args)...);
        static_cast<TDataModule*>(module)->AfterConstruction();
        return module;
    }

    const char* ClassName() const override { return "TDataModule"; }
    QObject* Object() override { return this; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

protected:
    void AfterConstruction();
    void BeforeDestruction() override;
};
