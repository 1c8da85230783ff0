/*
 * Exercises TQuery against the test database. It covers how SQL lines are joined and sent, BOF/EOF
 * navigation, empty results and the field kind chosen for each column. It also covers parameter
 * binding for every kind, the messages for bad or unbound statements, Locate matching and
 * duplicate column naming. Each test builds its own query on the database alias, and DataTest's
 * helpers seed and inspect data around it.
 */
#include "DataTestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/data/TQuery.h"

#include <gtest/gtest.h>

namespace {

class QueryTest : public DataTest {};

TEST_F(QueryTest, SqlLinesAreSentJoinedWithCrLfAndAChangeClosesTheQuery)
{
    // The alias is given in lower case here and still opens, so database names match in any case.
    TQuery q("data_base");
    q.SQL().Add("SELECT ID, DESCRICAO");
    q.SQL().Add("  FROM PACOTE -- a comment ends at the line break");
    q.SQL().Add(" ORDER BY ID");
    // Every line, the last too, ends in CR LF, so a -- comment ends with its line and does not
    // swallow the ORDER BY.
    EXPECT_EQ(q.Text(), "SELECT ID, DESCRICAO\r\n  FROM PACOTE -- a comment ends at the line break\r\n ORDER BY ID\r\n");
    q.Open();
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.FieldByName("descricao").AsString(), "UM");
    // Any edit to the SQL list, even adding an empty line, closes the query and drops its fields.
    q.SQL().Add("");
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(q.FieldCount(), 0);
}

TEST_F(QueryTest, NavigationFollowsBofEofRules)
{
    TQuery q("Data_Base");
    q.SQL().Add("SELECT ID FROM PACOTE ORDER BY ID");
    q.Open();
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.RecNo(), 1);
    std::vector<int> seen;
    while (!q.Eof()) {
        seen.push_back(q.Fields(0).AsInteger());
        q.Next();
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // Next on the last record sets Eof but leaves the record where it is; Prior from there clears
    // Eof.
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);  // stays on the last record
    q.Prior();
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);
    EXPECT_FALSE(q.Eof());
    q.First();
    q.Prior();
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    q.Last();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    EXPECT_EQ(q.RecordCount(), 3);
    // From the last of three rows, MoveBy(-5) can move only two, and it returns the distance
    // actually moved.
    EXPECT_EQ(q.MoveBy(-5), -2);
    EXPECT_TRUE(q.Bof());
    q.SetRecNo(2);
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);
    // Fields(n) throws EListError past the last column, while FieldByName of an unknown name
    // raises a database error naming it.
    EXPECT_THROW(q.Fields(1), EListError);
    EXPECT_TRUE(RaisesDbError([&] { q.FieldByName("NOPE"); }, "Field 'NOPE' not found"));
}

TEST_F(QueryTest, EmptyResultHasNoCurrentRecord)
{
    TQuery q("Data_Base");
    q.SQL().Add("SELECT ID, DESCRICAO FROM PACOTE WHERE 1 = 0");
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Bof());
    EXPECT_TRUE(q.Eof());
    // With no rows, RecNo is 0 and the fields still exist: reading them gives Null or an empty
    // string.
    EXPECT_EQ(q.RecNo(), 0);
    EXPECT_TRUE(q.FieldByName("ID").IsNull());
    EXPECT_EQ(q.FieldByName("DESCRICAO").AsString(), "");
    EXPECT_EQ(q.RecordCount(), 0);
}

struct KindCase {
    const char* expression;
    TFieldType type;
    const char* className;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.expression;
}

class FieldKindTest : public DataTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(FieldKindTest, ColumnKindFollowsDeclarationOrValues)
{
    // Gives row 1 a number in CRIADO, text in ARQUIVO and bytes in LOGO before its columns are
    // typed.
    RawExec(file_, "UPDATE PACOTE SET CRIADO = 45000.5, ARQUIVO = 'texto', LOGO = X'0102' WHERE ID = 1");
    TQuery q("Data_Base");
    q.SQL().Add(std::string("SELECT ") + GetParam().expression + " X FROM PACOTE P WHERE P.ID = 1");
    q.Open();
    EXPECT_EQ(q.Fields(0).DataType(), GetParam().type) << GetParam().expression;
    EXPECT_STREQ(q.Fields(0).ClassName(), GetParam().className) << GetParam().expression;
}

// ID comes back as ftFloat, COUNT OVER as ftInteger and a product with 0.5 as ftFloat. A
// concatenation and a bare NULL come back as ftString, and a table prefix does not change the
// kind.
INSTANTIATE_TEST_SUITE_P(Columns, FieldKindTest,
                         ::testing::Values(KindCase{"ID", ftFloat, "TFloatField"},
                                           KindCase{"DESCRICAO", ftString, "TStringField"},
                                           KindCase{"CRIADO", ftDateTime, "TDateTimeField"},
                                           KindCase{"ARQUIVO", ftMemo, "TMemoField"},
                                           KindCase{"LOGO", ftBlob, "TBlobField"},
                                           KindCase{"COUNT(1) OVER ()", ftInteger, "TIntegerField"},
                                           KindCase{"ID * 0.5", ftFloat, "TFloatField"},
                                           KindCase{"DESCRICAO || 'X'", ftString, "TStringField"},
                                           KindCase{"NULL", ftString, "TStringField"},
                                           KindCase{"P.ID", ftFloat, "TFloatField"}),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return "Column" + std::to_string(info.index); });

TEST_F(QueryTest, ValuesComeBackInTheFieldsKind)
{
    RawExec(file_, "UPDATE PACOTE SET CRIADO = 45000.5, ARQUIVO = 'linha1' || char(13, 10) || 'linha2', LOGO = X'00FF'"
                   " WHERE ID = 2");
    TQuery q("Data_Base");
    q.SQL().Add("SELECT ID, DESCRICAO, CRIADO, ARQUIVO, LOGO, 2.5 * ID METADE FROM PACOTE WHERE ID = 2");
    q.Open();
    // ID reads as a Double Variant, yet AsString prints 2 with no decimals.
    EXPECT_EQ(q.FieldByName("ID").Value().Type(), VarType::Double);
    EXPECT_EQ(q.FieldByName("ID").AsString(), "2");
    EXPECT_EQ(q.FieldByName("CRIADO").AsDateTime(), TDateTime(45000.5));
    // The day count 45000.5 reads back as a date-time and prints day first with its time.
    EXPECT_EQ(q.FieldByName("CRIADO").AsString(), "15/03/2023 12:00:00");
    // The CR LF stored by char(13, 10) survives in the memo text.
    EXPECT_EQ(q.FieldByName("ARQUIVO").AsString(), "linha1\r\nlinha2");
    EXPECT_EQ(q.FieldByName("LOGO").AsBytes(), (Bytes{0x00, 0xFF}));
    EXPECT_TRUE(q.FieldByName("LOGO").IsBlob());
    EXPECT_EQ(q.FieldByName("METADE").AsString(), "5");
    EXPECT_EQ(q.FieldByName("DESCRICAO").Size(), 100);
}

TEST_F(QueryTest, ParametersBindEveryKindByName)
{
    TQuery ins("Data_Base");
    ins.SQL().Add("INSERT INTO PACOTE (ID, DESCRICAO, CRIADO, ARQUIVO, LOGO) VALUES (:ID, :DESC, :DATA, :TXT, :BIN)");
    ins.ParamByName("ID").SetAsFloat(10);
    // Parameter names match in any case, and quotes inside a bound string need no escaping.
    ins.ParamByName("desc").SetAsString("Razão 'Social'");
    ins.ParamByName("DATA").SetAsDateTime(EncodeDate(2024, 12, 14));
    ins.ParamByName("TXT").SetAsMemo("abc");
    ins.ParamByName("BIN").SetAsBlob(Bytes{1, 2, 3});
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);
    // CRIADO * 1.0 shows the stored day count, so the date went in as a number, not text.
    EXPECT_EQ(Value("SELECT CRIADO * 1.0 FROM PACOTE WHERE ID = 10"), "45640.0");

    TQuery q("Data_Base");
    // :ID appears twice, and both uses take the one bound value.
    q.SQL().Add("SELECT DESCRICAO, CRIADO, LOGO FROM PACOTE WHERE ID = :ID AND CRIADO = :D AND :ID = ID");
    q.ParamByName("ID").SetAsInteger(10);
    q.ParamByName("D").SetAsDate(EncodeDate(2024, 12, 14));
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(q.Fields(0).AsString(), "Razão 'Social'");
    EXPECT_EQ(q.Fields(1).AsDateTime(), EncodeDate(2024, 12, 14));
    EXPECT_EQ(q.Fields(2).AsBytes(), (Bytes{1, 2, 3}));
}

TEST_F(QueryTest, NullAndEmptyBytesStayApart)
{
    TQuery ins("Data_Base");
    ins.SQL().Add("INSERT INTO PACOTE (ID, DESCRICAO, CRIADO, LOGO) VALUES (:ID, 'X', :DATA, :BIN)");
    ins.ParamByName("ID").SetAsFloat(11);
    // Setting only the type is enough for ExecSQL to send DATA as NULL, while an empty byte array
    // goes in as a zero-length blob, which typeof tells apart from NULL.
    ins.ParamByName("DATA").SetDataType(ftDateTime);
    ins.ParamByName("BIN").SetAsBlob(Bytes{});
    ins.ExecSQL();
    EXPECT_EQ(Value("SELECT typeof(CRIADO) || ' ' || typeof(LOGO) FROM PACOTE WHERE ID = 11"), "null blob");
}

TEST_F(QueryTest, UnboundParameterFailsBeforeTheStatementRuns)
{
    TQuery q("Data_Base");
    q.SQL().Add("DELETE FROM PACOTE WHERE ID = :ID OR DESCRICAO = :D");
    q.ParamByName("ID").SetAsInteger(1);
    // The missing value is found before anything runs, so none of the three rows is deleted.
    EXPECT_TRUE(RaisesDbError([&] { q.ExecSQL(); }, "No value for parameter 'D'"));
    EXPECT_EQ(Count("PACOTE"), 3);
}

TEST_F(QueryTest, BadStatementsRaiseNamingTheCause)
{
    TQuery q("Data_Base");
    // With no SQL, Open raises before reaching the database; after the syntax error below, the
    // query stays closed.
    EXPECT_TRUE(RaisesDbError([&] { q.Open(); }, "No SQL statement available"));
    q.SQL().Add("SELEC ID FROM PACOTE");
    EXPECT_TRUE(RaisesDbError([&] { q.Open(); }, "syntax error"));
    EXPECT_FALSE(q.Active());
    q.SQL().Clear();
    q.SQL().Add("SELECT * FROM NAO_EXISTE");
    EXPECT_TRUE(RaisesDbError([&] { q.Open(); }, "NAO_EXISTE"));
    TQuery other("Outra_Base");
    other.SQL().Add("SELECT 1 FROM PACOTE");
    // An unknown alias raises an error that names it.
    EXPECT_TRUE(RaisesDbError([&] { other.Open(); }, "Outra_Base"));
}

TEST_F(QueryTest, OpenRefusesAStatementWithoutRowsBeforeRunningIt)
{
    TQuery q("Data_Base");
    q.SQL().Add("DELETE FROM PACOTE");
    // Open refuses a statement that returns no rows before running it, so the table keeps its
    // three rows.
    EXPECT_TRUE(RaisesDbError([&] { q.Open(); }, "returns no result set"));
    EXPECT_EQ(Count("PACOTE"), 3);
}

TEST_F(QueryTest, LocateComparesInTheFieldsKind)
{
    TQuery q("Data_Base");
    q.SQL().Add("SELECT ID, DESCRICAO FROM PACOTE ORDER BY ID");
    int scrolls = 0;
    // AfterScroll fires once on Open and once per successful Locate; a failed Locate leaves the
    // record and fires nothing.
    q.AfterScroll = [&](TDataSet&) { ++scrolls; };
    q.Open();
    EXPECT_EQ(scrolls, 1);
    EXPECT_TRUE(q.Locate("ID", Variant(3)));
    EXPECT_EQ(q.FieldByName("DESCRICAO").AsString(), "TRES");
    EXPECT_EQ(scrolls, 2);
    // The string "2" matches the numeric ID because it is compared in the field's kind.
    EXPECT_TRUE(q.Locate("id", Variant("2")));
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_FALSE(q.Locate("ID", Variant(99)));
    EXPECT_EQ(q.RecNo(), 2);
    EXPECT_EQ(scrolls, 3);
    // By default "tr" matches nothing; with both options set it finds TRES.
    EXPECT_FALSE(q.Locate("DESCRICAO", Variant("tr")));
    EXPECT_TRUE(q.Locate("DESCRICAO", Variant("tr"), TLocateOptions{true, true}));
    EXPECT_EQ(q.RecNo(), 3);
    // Several fields are separated by semicolons and take one value each, in order.
    EXPECT_TRUE(q.Locate("ID;DESCRICAO", {Variant(1.0), Variant("UM")}));
    EXPECT_EQ(q.RecNo(), 1);
}

TEST_F(QueryTest, DuplicateColumnNamesGetASuffix)
{
    TQuery q("Data_Base");
    q.SQL().Add("SELECT P.ID, Q.ID FROM PACOTE P, PACOTE Q WHERE P.ID = 1 AND Q.ID = 2");
    q.Open();
    // A second column with an existing name gets _1 appended.
    EXPECT_EQ(q.Fields(1).FieldName(), "ID_1");
    EXPECT_EQ(q.FieldByName("ID_1").AsInteger(), 2);
}

}  // namespace
