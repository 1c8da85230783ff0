/*
 * Sets up the test database. The constructor makes a unique temporary folder, creates the demo
 * database file in it and configures the "Data_Base" connection with the shipped login. It then
 * adds a call-log table and sequence and rewrites two package routines so each logs a tag before
 * running. Exec, Text and Count each open a fresh TQuery on "Data_Base" by name, so the connection
 * must be in place before any of them, which is why the logging setup comes last. The destructor
 * drops the connection before deleting the folder.
 */
#include "KorvaErrorDatabase.h"

#include "database/KorvaDatabase.h"
#include "platform/core/TDateTime.h"
#include "platform/core/TextUtils.h"
#include "platform/data/TQuery.h"

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace {

const char* const kPackage = "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.";

void Prepare(TQuery& query, const std::string& sql, const KorvaErrorDatabase::Params& params)
{
    query.SQL().SetText(sql);
    for (const auto& [name, value] : params)
        query.ParamByName(name).SetValue(value);
}

}  // namespace

KorvaErrorDatabase::KorvaErrorDatabase()
{
    // mkdtemp replaces the trailing XXXXXX in place and creates the folder, so the string must be
    // writable and keep exactly that ending.
    std::string pattern = (std::filesystem::temp_directory_path() / "korva-erro-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    path_ = folder_ + "/korva.db";
    KorvaDatabase::CreateDemo(path_);
    const DatabaseCredentials login = DatabaseCredentials::Shipped();
    database_ = std::make_unique<TDatabase>("Data_Base");
    database_->Params().Add("SERVER NAME=" + path_);
    database_->Params().Add("USER NAME=" + login.user);
    database_->Params().Add("PASSWORD=" + login.password);

    // The table and sequence must exist before LogCalls makes the routines insert into them.
    Exec("CREATE TABLE KORVA.CHAMADA_T (ORDEM NUMBER, ROTINA VARCHAR2(20))");
    Exec("CREATE SEQUENCE KORVA.SQ_CHAMADA_T");
    LogCalls("GRAVA_INCONSISTENCIA", "grava");
    LogCalls("ZERA_INCONSISTENCIA", "zera");
}

KorvaErrorDatabase::~KorvaErrorDatabase()
{
    // The connection goes first so the database file is released before the folder is deleted; the
    // error-code overload reports failure instead of throwing, and that failure is ignored.
    database_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// The routine's own block, with the logging insert ahead of its statements.
void KorvaErrorDatabase::LogCalls(const std::string& routine, const std::string& tag) const
{
    const std::string name = kPackage + routine;
    std::string body = Trim(Text("SELECT CORPO FROM KORVA.KORVA_ROTINA WHERE NOME = :NOME", {{"NOME", Variant(name)}}));
    // The size test sits before the last substring, so a body shorter than 4 characters never
    // reaches it; 9 is the length of BEGIN and END; together, and both comparisons ignore case.
    if (UpperCase(body.substr(0, 5)) != "BEGIN" || body.size() < 9 || UpperCase(body.substr(body.size() - 4)) != "END;")
        throw std::runtime_error(name + " is no BEGIN ... END; block");
    // Keeps what lies between the markers: "BEGIN X; END;" has 13 characters, and substr(5, 4)
    // gives " X; ".
    body = body.substr(5, body.size() - 9);
    // The tag goes inside a quoted literal, so it must hold no quote; running this twice on one
    // routine would insert two log rows per call.
    Exec("UPDATE KORVA.KORVA_ROTINA SET CORPO = :CORPO WHERE NOME = :NOME",
         {{"CORPO", Variant("BEGIN INSERT INTO KORVA.CHAMADA_T VALUES (KORVA.SQ_CHAMADA_T.NEXTVAL, '" + tag + "');" +
                            body + " END;")},
          {"NOME", Variant(name)}});
}

void KorvaErrorDatabase::Exec(const std::string& sql, const Params& params) const
{
    TQuery query("Data_Base");
    Prepare(query, sql, params);
    query.ExecSQL();
}

std::string KorvaErrorDatabase::Text(const std::string& sql, const Params& params) const
{
    TQuery query("Data_Base");
    Prepare(query, sql, params);
    query.Open();
    // An empty result gives an empty string; only the first column of the first row is read.
    return query.Eof() ? std::string() : query.Fields(0).AsString();
}

int KorvaErrorDatabase::Count(const std::string& table) const
{
    return std::stoi(Text("SELECT COUNT(*) FROM " + table));
}

void KorvaErrorDatabase::AddText(const std::string& tecnico, const std::string& usuario) const
{
    // The new ID is one below the current minimum, so the text has a lower ID than every existing
    // one.
    Exec("INSERT INTO KORVA.MENSAGEM_ERRO SELECT MIN(ID_MENSAGEM_ERRO) - 1, :TECNICO, :USUARIO FROM KORVA.MENSAGEM_ERRO",
         {{"TECNICO", Variant(tecnico)}, {"USUARIO", Variant(usuario)}});
}

void KorvaErrorDatabase::AddPending(int empresa, const std::string& data, int chave, const std::string& especie,
                                    const std::string& documento, const std::string& descricao) const
{
    Exec("INSERT INTO KORVA_FIS.INCONSISTENCIA_PENDENTE VALUES (:EMPRESA, :DATA, :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO)",
         {{"EMPRESA", Variant(empresa)},
          {"DATA", Variant(StrToDate(data))},
          {"CHAVE", Variant(chave)},
          {"ESPECIE", Variant(especie)},
          {"DOCUMENTO", Variant(documento)},
          {"DESCRICAO", Variant(descricao)}});
}

std::string KorvaErrorDatabase::Calls() const
{
    TQuery query("Data_Base");
    query.SQL().SetText("SELECT ROTINA FROM KORVA.CHAMADA_T ORDER BY ORDEM");
    query.Open();
    std::string calls;
    for (; !query.Eof(); query.Next())
        calls += (calls.empty() ? "" : " ") + query.Fields(0).AsString();
    return calls;
}

void KorvaErrorDatabase::DropRoutine(const std::string& name) const
{
    Exec("DELETE FROM KORVA.KORVA_ROTINA WHERE NOME = :NOME", {{"NOME", Variant(name)}});
}

void KorvaErrorDatabase::SetCompany(int empresa) const
{
    Exec("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:EMPRESA); END;", {{"EMPRESA", Variant(static_cast<double>(empresa))}});
}

void KorvaErrorDatabase::SetServerClockOffset(double days) const
{
    KorvaDatabase::SetServerClockOffset(path_, days);
}
