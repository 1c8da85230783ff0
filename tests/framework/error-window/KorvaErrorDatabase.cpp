#include "KorvaErrorDatabase.h"

#include "platform/data/sqlite/BridgeExecutor.h"
#include "platform/data/sqlite/OracleBridge.h"
#include "platform/data/sqlite/SystemObjects.h"
#include "platform/data/sqlite/UserStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

using oracle_bridge::BridgeExecutor;

namespace {

const char* const kUser = "KORVA_TESTE";
const char* const kPassword = "senha-de-teste-do-erro";

const char* const kSchema = R"(
    CREATE TABLE KORVA.ERRO_TEXTO (CODIGO VARCHAR2(30), TEXTO VARCHAR2(2000));
    CREATE TABLE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA NUMBER, DATA DATE, CHAVE NUMBER,
        ESPECIE VARCHAR2(40), DOCUMENTO VARCHAR2(40), DESCRICAO_ERRO VARCHAR2(4000));
    CREATE TABLE KORVA_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA NUMBER, DATA DATE, CHAVE NUMBER,
        ESPECIE VARCHAR2(40), DOCUMENTO VARCHAR2(40), DESCRICAO_ERRO VARCHAR2(4000));
    CREATE TABLE KORVA_FIS.CHAMADA_T (ORDEM NUMBER, ROTINA VARCHAR2(20));
    CREATE SEQUENCE KORVA_FIS.SQ_CHAMADA_T;
    INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA.PKG_ERRO.MENSAGEM_ERRO', 'FUNCTION', 'P_MENSAGEM',
        'SELECT NVL(MIN(TEXTO), ''Erro não catalogado: '' || :P_MENSAGEM) FROM KORVA.ERRO_TEXTO
          WHERE INSTR(:P_MENSAGEM, CODIGO) > 0');
    INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA', 'PROCEDURE',
        NULL, 'BEGIN
          INSERT INTO KORVA_FIS.CHAMADA_T VALUES (KORVA_FIS.SQ_CHAMADA_T.NEXTVAL, ''grava'');
          INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO SELECT * FROM KORVA_FIS.INCONSISTENCIA_PENDENTE;
        END;');
    INSERT INTO KORVA.KORVA_ROTINA VALUES ('KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA', 'PROCEDURE',
        NULL, 'BEGIN
          INSERT INTO KORVA_FIS.CHAMADA_T VALUES (KORVA_FIS.SQ_CHAMADA_T.NEXTVAL, ''zera'');
          DELETE FROM KORVA_FIS.INCONSISTENCIA_PENDENTE;
        END;');
)";

std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

}  // namespace

KorvaErrorDatabase::KorvaErrorDatabase()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korva-erro-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    path_ = folder_ + "/korva.db";
    if (sqlite3_open_v2(path_.c_str(), &raw_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path_);
    oracle_bridge::SetUpConnection(raw_);
    oracle_bridge::SystemObjects::Create(raw_);
    oracle_bridge::UserStore::SetUserPassword(raw_, kUser, kPassword);
    Script(kSchema);

    database_ = std::make_unique<TDatabase>("Data_Base");
    database_->Params().Add("SERVER NAME=" + path_);
    database_->Params().Add(std::string("USER NAME=") + kUser);
    database_->Params().Add(std::string("PASSWORD=") + kPassword);
    database_->Params().Add("BUSY TIMEOUT=2000");
}

KorvaErrorDatabase::~KorvaErrorDatabase()
{
    database_.reset();
    sqlite3_close_v2(raw_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void KorvaErrorDatabase::Script(const std::string& script) const
{
    BridgeExecutor::RunScript(raw_, script);
}

std::string KorvaErrorDatabase::Text(const std::string& sql) const
{
    const BridgeExecutor::Result result = BridgeExecutor::Run(raw_, sql);
    return result.rows.empty() ? std::string() : result.rows.front().front().AsString();
}

int KorvaErrorDatabase::Count(const std::string& table) const
{
    return std::stoi(Text("SELECT COUNT(*) FROM " + table));
}

void KorvaErrorDatabase::AddPending(int empresa, const std::string& data, int chave, const std::string& especie,
                                    const std::string& documento, const std::string& descricao) const
{
    BridgeExecutor::Run(raw_,
                        "INSERT INTO KORVA_FIS.INCONSISTENCIA_PENDENTE VALUES (:EMPRESA, TO_DATE(:DATA, 'DD/MM/YYYY'), "
                        ":CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO)",
                        {{"EMPRESA", Variant(empresa)},
                         {"DATA", Variant(data)},
                         {"CHAVE", Variant(chave)},
                         {"ESPECIE", Variant(especie)},
                         {"DOCUMENTO", Variant(documento)},
                         {"DESCRICAO", Variant(descricao)}});
}

void KorvaErrorDatabase::AddText(const std::string& codigo, const std::string& texto) const
{
    BridgeExecutor::Run(raw_, "INSERT INTO KORVA.ERRO_TEXTO VALUES (:CODIGO, :TEXTO)",
                        {{"CODIGO", Variant(codigo)}, {"TEXTO", Variant(texto)}});
}

std::string KorvaErrorDatabase::Calls() const
{
    std::string calls;
    for (const auto& row : BridgeExecutor::Run(raw_, "SELECT ROTINA FROM KORVA_FIS.CHAMADA_T ORDER BY ORDEM").rows)
        calls += (calls.empty() ? "" : " ") + row.front().AsString();
    return calls;
}

void KorvaErrorDatabase::DropRoutine(const std::string& name) const
{
    Script("DELETE FROM KORVA.KORVA_ROTINA WHERE NOME = " + Quoted(name));
}
