/*
 * Builds a throwaway SQLite file in a fresh temporary folder and prepares it through oracle_bridge
 * so that it takes the KORVA objects. It then seeds users, tables, routines and company rows.
 * Tests read and write the file on the fixture's own connection through Run, Rows and Value.
 * WriteSettings points a settings file at the same database file. The destructor closes the
 * connection before it removes the folder.
 */
#include "KorvaTestDatabase.h"

#include "platform/data/sqlite/BridgeExecutor.h"
#include "platform/data/sqlite/OracleBridge.h"
#include "platform/data/sqlite/SystemObjects.h"
#include "platform/data/sqlite/UserStore.h"
#include "platform/image/TBitmap.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

using oracle_bridge::BridgeExecutor;

namespace {

// Company 1's logo: a 6×4 bitmap in one colour, except that the top-left pixel differs, saved as
// bytes.
Bytes LogoBitmap()
{
    TBitmap logo(6, 4);
    logo.Fill(MakePixel(200, 30, 40));
    logo.SetPixel(0, 0, MakePixel(0, 0, 255));
    return logo.SaveToBytes();
}

}  // namespace

KorvaTestDatabase::KorvaTestDatabase()
{
    // mkdtemp replaces the trailing XXXXXX in place, so after the call the pattern holds the path
    // of the folder it created. A null result means no folder was made.
    std::string pattern = (std::filesystem::temp_directory_path() / "korva-host-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    path_ = folder_ + "/korva.db";
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot create " + path_);
    // Bridge setup and system objects must exist first, because CreateObjects inserts into
    // KORVA.KORVA_ROTINA, which it does not create.
    oracle_bridge::SetUpConnection(db_);
    oracle_bridge::SystemObjects::Create(db_);
    CreateObjects();
}

KorvaTestDatabase::~KorvaTestDatabase()
{
    // The connection is closed before remove_all. The error_code overload keeps a failed removal
    // from throwing out of the destructor.
    sqlite3_close_v2(db_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void KorvaTestDatabase::CreateObjects() const
{
    oracle_bridge::UserStore::SetUserPassword(db_, kUser, kPassword);
    oracle_bridge::UserStore::SetRolePassword(db_, "KORVA_USER", kRolePassword);
    // Creates the session, company and log tables and two sequences. Registers three routines
    // whose bodies the bridge runs, each logging an event with its session id. Inserts companies
    // 2, 4 and 12 without logos; company 4 also has no name.
    BridgeExecutor::RunScript(db_, R"(
        CREATE TABLE KORVA.KORVA_SESSION (NAME VARCHAR2(100), C_VALUE VARCHAR2(4000), N_VALUE NUMBER);
        CREATE TABLE KORVA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER PRIMARY KEY, RAZAO_SOCIAL VARCHAR2(100), LOGOTIPO BLOB);
        CREATE TABLE KORVA.LOG_SESSAO (ID NUMBER PRIMARY KEY, SESSAO NUMBER, EVENTO VARCHAR2(40), VALOR NUMBER);
        CREATE SEQUENCE KORVA.SQ_LOG_SESSAO;
        CREATE SEQUENCE KORVA_PCP.SQ_TESTE;
        INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA.PKG_KORVA.SET_EMPRESA', 'PROCEDURE', 'P_EMPRESA',
            'BEGIN DBMS_SESSION.SET_CONTEXT(''KORVA'', ''EMPRESA'', :P_EMPRESA);
             INSERT INTO KORVA.LOG_SESSAO VALUES (KORVA.SQ_LOG_SESSAO.NEXTVAL, SYS_CONTEXT(''USERENV'', ''SESSIONID''), ''SET_EMPRESA'', :P_EMPRESA); END;');
        INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA.PKG_KORVA.GET_EMPRESA', 'FUNCTION', NULL,
            'SELECT SYS_CONTEXT(''KORVA'', ''EMPRESA'') FROM DUAL');
        INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA.SET_NLS_PARAMETERS', 'PROCEDURE', NULL,
            'BEGIN INSERT INTO KORVA.LOG_SESSAO VALUES (KORVA.SQ_LOG_SESSAO.NEXTVAL, SYS_CONTEXT(''USERENV'', ''SESSIONID''), ''SET_NLS'', NULL); END;');
        INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Sem logotipo ltda');
        INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (4, NULL);
        INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (12, 'Filial doze')
    )");
    // Rows with a BLOB go through bound parameters. Company 1 gets a real bitmap and a non-ASCII
    // name. Company 3 gets four bytes that are not an image.
    Run("INSERT INTO KORVA_FIS.EMPRESA VALUES (1, :nome, :logo)",
        {{"nome", std::string("Frigorífico São João ltda")}, {"logo", LogoBitmap()}});
    Run("INSERT INTO KORVA_FIS.EMPRESA VALUES (3, 'Logo quebrado', :logo)", {{"logo", Bytes{'n', 'o', 'p', 'e'}}});
}

std::string KorvaTestDatabase::WriteSettings(const std::vector<std::pair<std::string, std::string>>& changes) const
{
    // The four default lines. Each change overwrites a line of the same name in place or is
    // appended. For example, {{"SERVER NAME","x"},{"EXTRA","1"}} writes SERVER NAME=x first and
    // EXTRA=1 last.
    std::vector<std::pair<std::string, std::string>> lines{
        {"SERVER NAME", path_}, {"USER NAME", kUser}, {"PASSWORD", kPassword}, {"ROLE PASSWORD", kRolePassword}};
    for (const auto& change : changes) {
        bool replaced = false;
        for (auto& line : lines) {
            if (line.first == change.first) {
                line.second = change.second;
                replaced = true;
            }
        }
        if (!replaced)
            lines.push_back(change);
    }
    const std::string file = folder_ + "/settings.conf";
    // Every call truncates and rewrites the same settings.conf, so the latest call wins.
    std::ofstream out(file, std::ios::trunc);
    out << "# test settings\n";
    for (const auto& [name, value] : lines)
        out << name << "=" << value << "\n";
    return file;
}

void KorvaTestDatabase::Run(const std::string& sql, const std::vector<std::pair<std::string, Variant>>& params) const
{
    BridgeExecutor::Run(db_, sql, params);
}

std::vector<std::vector<Variant>> KorvaTestDatabase::Rows(const std::string& sql) const
{
    return BridgeExecutor::Run(db_, sql).rows;
}

Variant KorvaTestDatabase::Value(const std::string& sql) const
{
    const auto rows = Rows(sql);
    // An empty result gives a default Variant. Otherwise the result is the first column of the
    // first row.
    return rows.empty() ? Variant() : rows.front().front();
}

void KorvaTestDatabase::SetClockOffset(double days) const
{
    oracle_bridge::SystemObjects::SetServerClockOffset(db_, days);
}

void KorvaTestDatabase::AddSessionRow(const std::string& name, const Variant& value, double order) const
{
    Run("INSERT INTO KORVA.KORVA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, :c, :o)",
        {{"n", name}, {"c", value}, {"o", order}});
}

int KorvaTestDatabase::SessionRowCount() const
{
    return Value("SELECT COUNT(*) FROM KORVA.KORVA_SESSION").AsInteger();
}

std::vector<std::string> KorvaTestDatabase::Log() const
{
    std::vector<std::string> entries;
    // IDs come from SQ_LOG_SESSAO, so ordering by ID keeps the order in which the events were
    // logged. A NULL VALOR shows as nothing after "=", as in "SET_NLS=".
    for (const auto& row : Rows("SELECT EVENTO, VALOR FROM KORVA.LOG_SESSAO ORDER BY ID"))
        entries.push_back(row[0].AsString() + "=" + row[1].AsString());
    return entries;
}
