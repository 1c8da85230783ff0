/*
 * Tests small rewrites, each applied alone through CheckRewrites. A bare DELETE gains FROM, and
 * Oracle's ^=, ~= and MINUS are respelled. Every divisor is wrapped in KORVA$DIVISOR and unquoted
 * words are folded to upper case. ReservedNames::Check refuses the bridge's own names.
 */
#include "RewriteCase.h"

#include "platform/data/sqlite/DeleteWithoutFrom.h"
#include "platform/data/sqlite/DivisorCheck.h"
#include "platform/data/sqlite/IdentifierFolding.h"
#include "platform/data/sqlite/OperatorSpelling.h"
#include "platform/data/sqlite/ReservedNames.h"

using namespace oracle_bridge;

namespace {

// The inserted FROM is upper case whatever the case of DELETE, and leading blanks are kept. A
// DELETE that already has FROM, and any other statement, is left unchanged.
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

// The wrapped operand is what follows '/', past a unary sign. It spans a dotted name, a call, a
// parenthesised group or a whole CASE, whose own divisions are wrapped too. Slashes inside strings
// and comments are left alone.
const RewriteCase kDivisorCases[] = {
    {"select a / b from t", "select a / KORVA$DIVISOR(b) from t"},
    {"select a/-b, a / +2 from t", "select a/-KORVA$DIVISOR(b), a / +KORVA$DIVISOR(2) from t"},
    {"select a / t . b * c from t", "select a / KORVA$DIVISOR(t . b) * c from t"},
    {"select a / nvl(b, 1) / (c - d) from t", "select a / KORVA$DIVISOR(nvl(b, 1)) / KORVA$DIVISOR((c - d)) from t"},
    {"select a / case when b / c > 1 then 2 end from t",
     "select a / KORVA$DIVISOR(case when b / KORVA$DIVISOR(c) > 1 then 2 end) from t"},
    {"update t set a = (b / :n) where c = 1", "update t set a = (b / KORVA$DIVISOR(:n)) where c = 1"},
    {"select 'a/b', x /* / */ from t", "select 'a/b', x /* / */ from t"},
};

TEST(DivisorCheck, EveryDivisorIsChecked)
{
    CheckRewrites(DivisorCheck::Apply, kDivisorCases);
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

// Check leaves accepted text unchanged. Calling a reserved function by its unquoted name fails
// with ORA-00904, and a quoted routine or a reserved table is refused as reserved. The same name
// inside a string passes.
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
