#include "host/HostSession.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TQuery.h"

double HostSession::CompanyOf(const Rows& rows)
{
    double company = 1;
    for (const auto& [name, value] : rows) {
        if (SameText(name, "DEFAULT COMPANY"))
            return TryStrToFloat(Trim(value), company) ? company : 1;
    }
    return 1;
}

HostSession::HostSession(const std::string& databaseFile, const std::string& user, LibrarySettings settings)
    : settings_(std::move(settings)), database_("KorvaHost")
{
    database_.Params().SetValue("SERVER NAME", databaseFile);
    database_.Params().SetValue("USER NAME", user);
    database_.OnLogin = [this](TDatabase&, TStringList& login) {
        login.SetValue("PASSWORD", settings_.Value(LibrarySettings::Password));
    };
    database_.Open();
}

HostSession::~HostSession()
{
    FreeHostHandle(handle_);
}

HostSession::Rows HostSession::SessionRows(const std::string& databaseFile, const std::string& user, const Rows& overrides)
{
    Rows rows{{"LANGUAGE", "1"}, {"DEFAULT COMPANY", "1"}, {"SERVER NAME", databaseFile}, {"USER NAME", user}};
    for (const auto& [name, value] : overrides) {
        bool replaced = false;
        for (auto& row : rows) {
            if (SameText(row.first, name)) {
                row.second = value;
                replaced = true;
            }
        }
        if (!replaced)
            rows.emplace_back(name, value);
    }
    return rows;
}

void HostSession::SetUpSession(double company)
{
    const std::string rolePassword = settings_.Value(LibrarySettings::RolePassword);
    TQuery query("KorvaHost");
    query.SQL().Add("SET ROLE KORVA_USER IDENTIFIED BY " + rolePassword);
    try {
        query.ExecSQL();
    } catch (Exception& error) {
        error.SetMessage(ReplaceAll(error.Message(), rolePassword, "********"));
        throw;
    }
    query.SQL().Clear();
    query.SQL().Add("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    query.ExecSQL();
    query.SQL().Clear();
    query.SQL().Add("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
    query.ParamByName("empresa").SetAsFloat(company);
    query.ExecSQL();
}

void HostSession::WriteSessionRows(const Rows& rows)
{
    TQuery removal("KorvaHost");
    removal.SQL().Add("DELETE FROM KORVA.KORVA_SESSION WHERE NAME LIKE '*BDE*%'");
    removal.ExecSQL();
    TQuery insert("KorvaHost");
    insert.SQL().Add("INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:name, :valor, :ordem)");
    int order = 0;
    for (const auto& [name, value] : rows) {
        insert.ParamByName("name").SetAsString("*BDE*" + name);
        insert.ParamByName("valor").SetAsString(value);
        insert.ParamByName("ordem").SetAsFloat(++order);
        insert.ExecSQL();
    }
}

void* HostSession::Handle()
{
    if (handle_ == nullptr)
        handle_ = database_.CreateHostHandle();
    return handle_;
}
