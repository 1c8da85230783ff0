/*
 * Sets up a KORVA session on a database that is already open, using one query object that is
 * reloaded with each statement in turn: the role, then the session settings, then the current
 * company. Only the role statement's failure is caught, so that the password can be masked before
 * the error goes on.
 */
#include "session/KorvaSession.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TQuery.h"
#include "session/KorvaSessionSql.h"

void KorvaSession::SetUp(const std::string& databaseName, const std::string& rolePassword, double company)
{
    TQuery query(databaseName);
    query.SQL().Assign(KorvaSessionSql::SetRole(rolePassword));
    try {
        query.ExecSQL();
    } catch (Exception& error) {
        // The statement carries the role password: keep it out of whatever reports the failure.
        error.SetMessage(Masked(error.Message(), rolePassword));
        // Rethrows the same exception object, now masked, so the caller still gets its original
        // type.
        throw;
    }
    query.SQL().Assign(KorvaSessionSql::SetNlsParameters());
    query.ExecSQL();
    query.SQL().Assign(KorvaSessionSql::SetEmpresa());
    query.ParamByName("empresa").SetAsFloat(company);
    query.ExecSQL();
}

void KorvaSession::SetEmpresa(const std::string& databaseName, double company)
{
    TQuery query(databaseName);
    query.SQL().Assign(KorvaSessionSql::SetEmpresa());
    query.ParamByName("empresa").SetAsFloat(company);
    query.ExecSQL();
}

std::string KorvaSession::Masked(std::string_view text, std::string_view secret)
{
    return ReplaceAll(text, secret, "********");
}
