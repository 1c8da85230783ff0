/*
 * Builds a fresh KORVA database file in a temporary folder, adds two companies and an item table,
 * and sets up a TDatabase for the code under test. Each helper for the test's own statements opens
 * a short-lived bridged SQLite connection to the same file. It runs Oracle SQL through
 * BridgeExecutor and closes the connection on return, so it shares no session with the TDatabase.
 */
#include "LabelDatabase.h"

#include "database/KorvaDatabase.h"
#include "platform/data/sqlite/BridgeExecutor.h"
#include "platform/data/sqlite/OracleBridge.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

using oracle_bridge::BridgeExecutor;

namespace {

// A bridged connection to the file for the test's own statements.
class Connection {
public:
    explicit Connection(const std::string& path)
    {
        // A failed open can still hand back a handle, so it is closed before throwing; closing a
        // null handle does nothing.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db_);
            throw std::runtime_error("cannot open " + path);
        }
        // Prepares the connection for the bridge before any statement runs on it.
        oracle_bridge::SetUpConnection(db_);
    }
    // Closing in the destructor makes each helper's connection last only for its own call.
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* Db() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// What the tests add to a new KORVA database: two companies and a table of label items.
const char* const kTestRows = R"(
    INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Um');
    INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'Frigorífico Dois');
    CREATE TABLE KORVA.ITEM_ETIQUETA (CODIGO_MATERIAL NUMBER, SEQ NUMBER, NOME VARCHAR2(100), PESO NUMBER,
        VALIDADE DATE, HEX VARCHAR2(200), LOTE VARCHAR2(20))
)";

}  // namespace

LabelDatabase::LabelDatabase()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korva-labels-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place and returns null on failure, in which case the
    // constructor throws before creating any file.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    path_ = folder_ + "/korva.db";
    KorvaDatabase::Create(path_);
    Script(kTestRows);
    const DatabaseCredentials login = DatabaseCredentials::Shipped();
    database_ = std::make_unique<TDatabase>("Data_Base");
    database_->Params().Add("SERVER NAME=" + path_);
    database_->Params().Add("USER NAME=" + login.user);
    database_->Params().Add("PASSWORD=" + login.password);
    // Runs on every connect, making company 1 the session company of the code under test.
    database_->AfterConnect = [](TDatabase& db) { db.Execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"); };
}

LabelDatabase::~LabelDatabase()
{
    // Released first, so its connection closes before the folder and the file inside it are
    // removed.
    database_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void LabelDatabase::Script(const std::string& oracleScript) const
{
    const Connection c(path_);
    BridgeExecutor::RunScript(c.Db(), oracleScript);
}

void LabelDatabase::Run(const std::string& oracleSql, const std::vector<std::pair<std::string, Variant>>& params) const
{
    const Connection c(path_);
    BridgeExecutor::Run(c.Db(), oracleSql, params);
}

Variant LabelDatabase::Value(const std::string& oracleSql) const
{
    const Connection c(path_);
    const auto result = BridgeExecutor::Run(c.Db(), oracleSql);
    // Returns the first column of the first row, or an empty Variant when the query returns no
    // rows.
    return result.rows.empty() ? Variant() : result.rows.front().front();
}

void LabelDatabase::AddLayout(double id, const std::string& sql, const std::string& zpl203, const std::string& zpl300,
                              const std::string& zpl600, int novoLayout) const
{
    Run("INSERT INTO KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP, DESCRICAO, SQL, ATIVO, NOVO_LAYOUT, LAYOUT_ETIQUETA,"
        " LAYOUT_ETIQUETA_300dpi, LAYOUT_ETIQUETA_600dpi) VALUES (:id, :descricao, :sql, 1, :novo, :z203, :z300, :z600)",
        {{"id", id}, {"descricao", "Layout " + std::to_string(id)}, {"sql", sql}, {"novo", novoLayout},
         {"z203", zpl203}, {"z300", zpl300}, {"z600", zpl600}});
}

void LabelDatabase::SetResolution(int empresa, const std::string& estacao, const std::string& codigo) const
{
    Run("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, RESOLUCAO_IMPRESSORA_ZEBRA)"
        " VALUES (:empresa, :estacao, :codigo)",
        {{"empresa", empresa}, {"estacao", estacao}, {"codigo", codigo}});
}

void LabelDatabase::AddItem(int codigoMaterial, int seq, const std::string& nome, const Variant& peso,
                            const Variant& validade, const std::string& hex) const
{
    Run("INSERT INTO KORVA.ITEM_ETIQUETA (CODIGO_MATERIAL, SEQ, NOME, PESO, VALIDADE, HEX)"
        " VALUES (:codigo, :seq, :nome, :peso, :validade, :hex)",
        {{"codigo", codigoMaterial}, {"seq", seq}, {"nome", nome}, {"peso", peso}, {"validade", validade},
         {"hex", hex}});
}

int LabelDatabase::UsesOf(double idLayout) const
{
    const Connection c(path_);
    const auto result = BridgeExecutor::Run(
        c.Db(), "SELECT COUNT(*) FROM KORVA_VEN.LAYOUT_EXP_UTILIZACAO WHERE ID_LAYOUT_EXP = :ID", {{"ID", idLayout}});
    // COUNT(*) yields exactly one row, so the first row always exists.
    return result.rows.front().front().AsInteger();
}
