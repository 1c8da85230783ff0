#include "LabelDatabase.h"

#include "platform/data/sqlite/BridgeExecutor.h"
#include "platform/data/sqlite/OracleBridge.h"
#include "platform/data/sqlite/SystemObjects.h"
#include "platform/data/sqlite/UserStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

using oracle_bridge::BridgeExecutor;

namespace {

const char* const kUser = "korva_etiqueta";
const char* const kPassword = "etiqueta-teste-1";

// A bridged connection to the file for the test's own statements.
class Connection {
public:
    explicit Connection(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db_);
            throw std::runtime_error("cannot open " + path);
        }
        oracle_bridge::SetUpConnection(db_);
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* Db() const { return db_; }

    void Raw(const char* sql) const
    {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error != nullptr ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(message);
        }
    }

private:
    sqlite3* db_ = nullptr;
};

const char* const kSchema = R"(
    CREATE TABLE KORVA_VEN.LAYOUT_EXP (ID_LAYOUT_EXP NUMBER PRIMARY KEY, DESCRICAO VARCHAR2(100), SQL CLOB,
        ATIVO NUMBER, NOVO_LAYOUT NUMBER, LAYOUT_ETIQUETA CLOB, LAYOUT_ETIQUETA_300dpi CLOB,
        LAYOUT_ETIQUETA_600dpi CLOB, PREFIXO VARCHAR2(20), EXTENSAO VARCHAR2(10), TIPO VARCHAR2(10),
        DATA_UTILIZACAO DATE);
    CREATE TABLE KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA NUMBER, ESTACAO VARCHAR2(60),
        RESOLUCAO_IMPRESSORA_ZEBRA VARCHAR2(2));
    CREATE TABLE KORVA.ITEM_ETIQUETA (CODIGO_MATERIAL NUMBER, SEQ NUMBER, NOME VARCHAR2(100), PESO NUMBER,
        VALIDADE DATE, HEX VARCHAR2(200), LOTE VARCHAR2(20));
    INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA.PKG_KORVA.GET_EMPRESA', 'FUNCTION', NULL,
        'SELECT SYS_CONTEXT(''KORVA'', ''EMPRESA'') FROM DUAL');
    INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA.PKG_KORVA.SET_EMPRESA', 'PROCEDURE', 'P_EMPRESA',
        'BEGIN DBMS_SESSION.SET_CONTEXT(''KORVA'', ''EMPRESA'', :P_EMPRESA); END;');
    INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO', 'PROCEDURE',
        'P_ID_LAYOUT_EXP', 'BEGIN UPDATE KORVA_VEN.LAYOUT_EXP SET DATA_UTILIZACAO = SYSDATE
        WHERE ID_LAYOUT_EXP = :P_ID_LAYOUT_EXP; END;')
)";

// Every recorded use date, logged beside the layout table.
const char* const kUseLog = R"(
    CREATE TABLE USO_LAYOUT_TESTE (ID_LAYOUT_EXP);
    CREATE TRIGGER USO_LAYOUT_TESTE_LOG AFTER UPDATE OF DATA_UTILIZACAO ON "KORVA_VEN.LAYOUT_EXP"
    BEGIN INSERT INTO USO_LAYOUT_TESTE VALUES (NEW.ID_LAYOUT_EXP); END;
)";

}  // namespace

LabelDatabase::LabelDatabase()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korva-labels-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    path_ = folder_ + "/korva.db";
    {
        const Connection c(path_);
        c.Raw("PRAGMA journal_mode=WAL");
        oracle_bridge::SystemObjects::Create(c.Db());
        oracle_bridge::UserStore::SetUserPassword(c.Db(), kUser, kPassword);
        BridgeExecutor::RunScript(c.Db(), kSchema);
        c.Raw(kUseLog);
    }
    database_ = std::make_unique<TDatabase>("Data_Base");
    database_->Params().Add("SERVER NAME=" + path_);
    database_->Params().Add(std::string("USER NAME=") + kUser);
    database_->Params().Add(std::string("PASSWORD=") + kPassword);
    database_->AfterConnect = [](TDatabase& db) { db.Execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"); };
}

LabelDatabase::~LabelDatabase()
{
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
    Run("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA VALUES (:empresa, :estacao, :codigo)",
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
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(c.Db(), "SELECT COUNT(*) FROM USO_LAYOUT_TESTE WHERE ID_LAYOUT_EXP = ?", -1, &st, nullptr);
    sqlite3_bind_double(st, 1, idLayout);
    const int uses = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return uses;
}
