/*
 * Builds each statement as a one-element list of lines for a query's SQL text. Only SetRole takes
 * an argument, and it puts the password straight into the text; the other statements use named
 * parameters or none.
 */
#include "session/KorvaSessionSql.h"

std::vector<std::string> KorvaSessionSql::SetRole(std::string_view rolePassword)
{
    return {"SET ROLE KORVA_USER IDENTIFIED BY " + std::string(rolePassword)};
}

std::vector<std::string> KorvaSessionSql::SetNlsParameters()
{
    return {"BEGIN KORVA.SET_NLS_PARAMETERS; END;"};
}

std::vector<std::string> KorvaSessionSql::SetEmpresa()
{
    return {"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"};
}

std::vector<std::string> KorvaSessionSql::ApagaParametrosSessao()
{
    return {"DELETE FROM KORVA.KORVA_SESSION WHERE NAME LIKE '*BDE*%'"};
}

std::vector<std::string> KorvaSessionSql::GravaParametroSessao()
{
    return {"INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:name, :valor, :ordem)"};
}
