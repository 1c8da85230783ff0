/*
 * Builds the library's data module. The constructor creates the language dispatcher and the grid
 * localizer, gives Database1 its driver and the design-time parameters, and wires the login,
 * after-connect and create handlers before it publishes the module in the global pointer. On
 * create, the localizer loads its translation file from the executable's folder when that file is
 * there. At login, empty user name and password entries are filled from the library settings.
 * After connecting, the session is set up with the role password and the default company read from
 * Database1's parameters.
 */
#include "framework/U_Datamodule_Library.h"

#include "platform/core/TextUtils.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TcxLocalizer.h"
#include "platform/ui/TsiLangDispatcher.h"
#include "session/KorvaSession.h"
#include "session/LibrarySettings.h"

#include <filesystem>
#include <system_error>

TDataModule_Library* DataModule_Library = nullptr;

namespace {

constexpr const char* kTranslationFile = "traducaodevexpress.ini";

// The value of "DEFAULT COMPANY" as a number; 1 when absent or not a number.
double DefaultCompany(const TStringList& params)
{
    double company = 1;
    // Example: "DEFAULT COMPANY= 3 " trims to "3" and gives 3, while a missing entry or a value
    // such as "abc" gives 1.
    if (params.IndexOfName("DEFAULT COMPANY") < 0 || !TryStrToFloat(Trim(params.Values("DEFAULT COMPANY")), company))
        return 1;
    return company;
}

}  // namespace

TDataModule_Library::TDataModule_Library(TComponent* owner)
    : TDataModule(owner, "DataModule_Library"), Database1("Data_Base")
{
    siLangDispatcher_Main = new TsiLangDispatcher(this, "siLangDispatcher_Main");
    cxLocalizer = new TcxLocalizer(this, "cxLocalizer");
    Database1.SetDriverName("ORACLE");
    Database1.Params() = DesignTimeParams();
    Database1.AfterConnect = [this](TDatabase& database) { Database1AfterConnect(database); };
    Database1.OnLogin = [this](TDatabase&, TStringList& login) { Database1Login(login); };
    OnCreate = [this](TComponent* sender) { DataModuleCreate(sender); };
    // Set last, once the handlers are wired; the destructor clears it only while it still points
    // here, so a newer module's pointer is kept.
    DataModule_Library = this;
}

TDataModule_Library::~TDataModule_Library()
{
    if (DataModule_Library == this)
        DataModule_Library = nullptr;
}

TStringList TDataModule_Library::DesignTimeParams()
{
    const LibrarySettings& settings = LibrarySettings::Current();
    return TStringList{
        "SERVER NAME=" + settings.DatabaseFile(),
        "NET PROTOCOL=TNS",
        "OPEN MODE=READ/WRITE",
        "SCHEMA CACHE SIZE=8",
        "LANGDRIVER=BLLT1PT0",
        "SQLQRYMODE=SERVER",
        "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
        "SCHEMA CACHE TIME=-1",
        "MAX ROWS=-1",
        "BATCH COUNT=200",
        "ENABLE SCHEMA CACHE=FALSE",
        "SCHEMA CACHE DIR=",
        "ENABLE BCD=FALSE",
        "ENABLE INTEGERS=FALSE",
        "LIST SYNONYMS=NONE",
        "ROWSET SIZE=20",
        "BLOBS TO CACHE=6144",
        "BLOB SIZE=8192",
        "USER NAME=" + settings.Value(LibrarySettings::UserName),
        "DEFAULT COMPANY=1",
    };
}

void TDataModule_Library::DataModuleCreate(TComponent*)
{
    std::filesystem::path exe(Application().ExeName());
    const std::string path = (exe.parent_path() / kTranslationFile).string();
    std::error_code error;
    // A missing file, or an error while checking for it, returns without raising and leaves the
    // localizer inactive.
    if (!std::filesystem::exists(path, error))
        return;
    cxLocalizer->LoadFromFile(path);
    cxLocalizer->SetLanguageIndex(1);
    cxLocalizer->SetActive(true);
}

void TDataModule_Library::Database1Login(TStringList& login) const
{
    const LibrarySettings& settings = LibrarySettings::Current();
    // Only empty entries are filled, so values already in the login list win over the settings.
    if (login.Values("USER NAME").empty())
        login.SetValue("USER NAME", settings.Value(LibrarySettings::UserName));
    if (login.Values("PASSWORD").empty())
        login.SetValue("PASSWORD", settings.LoginPassword());
}

void TDataModule_Library::Database1AfterConnect(TDatabase& Sender)
{
    KorvaSession::SetUp("Data_Base", LibrarySettings::Current().Value(LibrarySettings::RolePassword),
                        DefaultCompany(Sender.Params()));
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    KorvaSession::SetEmpresa("Data_Base", codigo_empresa);
}
