/*
 * Wraps the host's own database connection. The constructor logs on with the password from the
 * settings, SessionRows builds the rows handed to plug-ins, and WriteSessionRows stores them.
 * Handle lends the connection out; it is created on first use and freed with the session.
 */
#include "host/HostSession.h"

#include "platform/core/TextUtils.h"
#include "platform/data/TQuery.h"
#include "session/KorvaSession.h"
#include "session/KorvaSessionSql.h"

double HostSession::CompanyOf(const Rows& rows)
{
    double company = 1;
    for (const auto& [name, value] : rows) {
        // Only the first row named DEFAULT COMPANY (any case) counts: " 3 " gives 3, while a value
        // that does not convert gives 1.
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
    // The password is read from the settings only when the logon asks for it, and is not put in
    // the database parameters.
    database_.OnLogin = [this](TDatabase&, TStringList& login) {
        login.SetValue("PASSWORD", settings_.LoginPassword());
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
            // Every row matching the override's name in any case takes its value, so
            // ("language","2") replaces LANGUAGE; an unmatched name is appended after the
            // defaults.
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
    KorvaSession::SetUp("KorvaHost", settings_.Value(LibrarySettings::RolePassword), company);
}

void HostSession::WriteSessionRows(const Rows& rows)
{
    // Deleting first keeps rows of an earlier hand-over that are absent now from lingering.
    TQuery removal("KorvaHost");
    removal.SQL().Assign(KorvaSessionSql::ApagaParametrosSessao());
    removal.ExecSQL();
    TQuery insert("KorvaHost");
    insert.SQL().Assign(KorvaSessionSql::GravaParametroSessao());
    int order = 0;
    for (const auto& [name, value] : rows) {
        insert.ParamByName("name").SetAsString("*BDE*" + name);
        insert.ParamByName("valor").SetAsString(value);
        // ordem runs 1, 2, 3 in the rows' order.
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
