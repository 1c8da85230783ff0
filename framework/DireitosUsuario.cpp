/*
 * Runs the user-rights statement on a query of its own and reads the three integer columns of its
 * first row into deny flags, each set only by the value 1.
 */
#include "framework/DireitosUsuario.h"

#include "framework/FrameworkSql.h"
#include "platform/data/TField.h"
#include "platform/data/TQuery.h"

TDireitosUsuario LeDireitosUsuario()
{
    TQuery query("Data_Base");
    query.SQL().Add(FrameworkSql::DireitosUsuario());
    query.Open();
    TDireitosUsuario direitos;
    direitos.NO_Insert = query.FieldByName("NO_INSERT").AsInteger() == 1;
    direitos.NO_Update = query.FieldByName("NO_UPDATE").AsInteger() == 1;
    direitos.NO_Delete = query.FieldByName("NO_DELETE").AsInteger() == 1;
    return direitos;
}
