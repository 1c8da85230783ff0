#pragma once

#include "platform/core/TStringList.h"
#include "platform/data/TDatabase.h"
#include "platform/ui/TDataModule.h"

#include <string>

class TcxLocalizer;
class TsiLangDispatcher;

// The one non-visual container of the library. It owns `Database1` (database name
// "Data_Base"), on which every statement of the library runs, the language switch of the
// translated windows and the grid texts' localizer. Created at library start, owned by the
// library's application object, freed by LibExit (or at unload).
//
// Database1 starts unattached with the design-time parameters. While it holds no host handle,
// the first statement makes it open a connection of its own from its parameter list, then
// Database1AfterConnect enables the role, the session settings and the company once. The
// login of such a connection comes from the parameter list, and where that has no "USER NAME"
// or "PASSWORD", from the library's settings file: the password never enters the list.
class TDataModule_Library : public TDataModule {
public:
    explicit TDataModule_Library(TComponent* owner);
    // Closes the data sets on Database1 and disconnects it; a host handle stays open.
    ~TDataModule_Library() override;

    const char* ClassName() const override { return "TDataModule_Library"; }

    // The parameter list Database1 holds until DBSync replaces it.
    static TStringList DesignTimeParams();

    void DataModuleCreate(TComponent* Sender);
    void Database1AfterConnect(TDatabase& Sender);
    // Makes the company current in the session; a failure leaves as an exception.
    void SetEmpresa(double codigo_empresa);

    TsiLangDispatcher* siLangDispatcher_Main = nullptr;
    TDatabase Database1;
    TcxLocalizer* cxLocalizer = nullptr;

private:
    void Database1Login(TStringList& loginParams) const;
};

// The library's data module while it exists; null before library start and once freed.
extern TDataModule_Library* DataModule_Library;
