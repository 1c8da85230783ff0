#include "RewriteCase.h"

#include "platform/data/sqlite/DeleteWithoutFrom.h"
#include "platform/data/sqlite/IdentifierFolding.h"
#include "platform/data/sqlite/OperatorSpelling.h"
#include "platform/data/sqlite/ReservedNames.h"

using namespace oracle_bridge;

namespace {

const RewriteCase kDeleteCases[] = {
    {"delete korva.korva_session where name like '*BDE*%'", "delete FROM korva.korva_session where name like '*BDE*%'"},
    {"  DELETE KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO", "  DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO"},
    {"DELETE FROM t WHERE a = 1", "DELETE FROM t WHERE a = 1"},
    {"select 1 from t", "select 1 from t"},
};

TEST(DeleteWithoutFrom, FromIsAdded)
{
    CheckRewrites(DeleteWithoutFrom::Apply, kDeleteCases);
}

const RewriteCase kOperatorCases[] = {
    {"where a ^= 1 and b ~= 2 and c != 3", "where a <> 1 and b <> 2 and c != 3"},
    {"select a from t minus select a from u", "select a from t EXCEPT select a from u"},
};

TEST(OperatorSpelling, OracleSpellings)
{
    CheckRewrites(OperatorSpelling::Apply, kOperatorCases);
}

const RewriteCase kFoldingCases[] = {
    {"select razao_social nome from t where codigo_empresa=:empresa",
     "SELECT RAZAO_SOCIAL NOME FROM T WHERE CODIGO_EMPRESA=:empresa"},
    {"select x \"Razão Social\", 'abc' from t", "SELECT X \"Razão Social\", 'abc' FROM T"},
    {"select código from t", "SELECT CÓDIGO FROM T"},
    {"select rpad(' ',2) conector", "SELECT RPAD(' ',2) CONECTOR"},
};

TEST(IdentifierFolding, UnquotedWordsFoldToUpperCase)
{
    CheckRewrites(IdentifierFolding::Apply, kFoldingCases);
}

const RewriteCase kReservedCases[] = {
    {"select korva$sysdate() from dual", nullptr, "ORA-00904"},
    {"select \"KORVA$SET_ROLE\"('X', 'Y')", nullptr, "reserved"},
    {"select * from korva$user", nullptr, "reserved"},
    {"select 'korva$user' from dual", "select 'korva$user' from dual"},
};

TEST(ReservedNames, TheBridgesOwnNamesAreRefused)
{
    CheckRewrites(ReservedNames::Check, kReservedCases);
}

}  // namespace
