#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/SqlNode.h"
#include "platform/data/sqlite/SqlTokenizer.h"

#include <gtest/gtest.h>

using namespace oracle_bridge;

namespace {

// Kinds as letters, to keep the table readable: W word, Q quoted identifier, S string,
// N number, P parameter, Y symbol, _ space, C comment.
std::string Kinds(std::string_view sql)
{
    std::string out;
    for (const SqlToken& t : SqlTokenizer::Tokenize(sql)) {
        static const char kLetters[] = "WQSNPY_C";
        out += kLetters[static_cast<int>(t.kind)];
    }
    return out;
}

struct KindCase {
    const char* sql;
    const char* kinds;
};

const KindCase kKindCases[] = {
    {"select a from dual", "W_W_W_W"},
    {"'it''s' \"Razão Social\"", "S_Q"},
    {":empresa :1 :OLD_ID", "P_P_P"},
    {"x := 1", "W_Y_N"},                       // := is no parameter marker
    {"a||b<=c<>d!=e^=f", "WYWYWYWYWYW"},       // two-character operators
    {"1.5 .5 1E10 12", "N_N_N_N"},
    {"a.b.c", "WYWYW"},
    {"/*PRG#7786*/x -- note\ny", "CW_C_W"},
    {"SELECT/*c*/1", "WCN"},
    {"':x' ':=' -- :y", "S_S_C"},               // no marker inside strings and comments
    {"N'texto'", "S"},
    {"KORVA$SEQ", "W"},
    {"\r\n \t", "_"},
};

TEST(SqlTokenizer, KindsOfTokens)
{
    for (const KindCase& c : kKindCases) EXPECT_EQ(Kinds(c.sql), c.kinds) << c.sql;
}

TEST(SqlTokenizer, PrintingGivesTheTextBack)
{
    const char* sql = "SELECT /*PRG#7786*/ N.SEQUENCIAL_NOTA_ENTRADA,\r\n  COUNT(1) OVER() NOTAS -- x\r\n"
                      "  FROM KORVA_MAT.NOTA_ENTRADA N WHERE a = 'it''s' AND b = :B";
    EXPECT_EQ(PrintSql(ParseSql(sql)), sql);
}

TEST(SqlTokenizer, NationalStringLosesItsPrefix)
{
    EXPECT_EQ(PrintSql(ParseSql("x = N'é'")), "x = 'é'");
}

struct ErrorCase {
    const char* sql;
    const char* message;
};

const ErrorCase kErrorCases[] = {
    {"select 'abc from dual", "ORA-01756"},
    {"select \"abc from dual", "ORA-01740"},
    {"select \"\" from dual", "ORA-01741"},
    {"select 1 /* open", "ORA-01742"},
    {"select (1 from dual", "ORA-00907"},
    {"select 1) from dual", "ORA-00933"},
    // SQLite would read both as the start of a quoted name.
    {"select `a`, 1 from dual", "ORA-00911"},
    {"select [a] from dual", "ORA-00911"},
};

TEST(SqlTokenizer, MalformedTextIsRefusedNamingTheCause)
{
    for (const ErrorCase& c : kErrorCases) {
        try {
            ParseSql(c.sql);
            ADD_FAILURE() << "accepted: " << c.sql;
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.sql << " -> " << e.what();
        }
    }
}

}  // namespace
