// What the modules read back from the demo database beyond rows of text: field kinds, dates,
// long layout texts, logons and role passwords.

#include "DemoDatabaseFixture.h"

#include "platform/core/TDateTime.h"

#include <cmath>

namespace {

// Adds nothing to DemoDatabaseTest; the tests use its database connection and its Exec, Value and
// DbErrorOf helpers.
class ReadBackTest : public DemoDatabaseTest {};

TEST_F(ReadBackTest, ServerDateIsADateTimeFieldReadToTheSecond)
{
    TQuery q("Data_Base");
    q.SQL().Add("SELECT SYSDATE \"Data\" FROM DUAL");
    q.Open();
    TField& data = q.FieldByName("Data");
    EXPECT_STREQ(data.ClassName(), "TDateTimeField");
    // The tolerance is 2 / 86400 of a day, that is two seconds.
    EXPECT_NEAR(data.AsDateTime().Val, Now().Val, 2.0 / 86400);
    q.Close();
    // The new offset is seen at the next Open, with no reconnect. -0.25 of a day puts the server
    // clock six hours back.
    KorvaDatabase::SetServerClockOffset(file_, -0.25);
    q.Open();
    EXPECT_NEAR(q.FieldByName("Data").AsDateTime().Val, Now().Val - 0.25, 2.0 / 86400);
}

TEST_F(ReadBackTest, DeclaredTypesGiveTheFieldKinds)
{
    TQuery q("Data_Base");
    q.SQL().Add("SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.LOGOTIPO, A.ARQUIVO, N.DATA_ENTRADA, COUNT(1) OVER() N");
    q.SQL().Add("  FROM KORVA_FIS.EMPRESA E, KORVA_PCP.ARQUIVOS_GRF A, KORVA_MAT.NOTA_ENTRADA N");
    q.SQL().Add(" WHERE E.CODIGO_EMPRESA = 1 AND A.ID_ARQUIVOS_GRF = 1 AND N.SEQUENCIAL_NOTA_ENTRADA = 1");
    q.Open();
    const char* kinds[] = {"TFloatField", "TStringField", "TBlobField", "TMemoField", "TDateTimeField"};
    // Only the first five columns are checked; the COUNT(1) OVER() column N is fetched but not
    // checked.
    for (int c = 0; c < 5; ++c) EXPECT_STREQ(q.Fields(c).ClassName(), kinds[c]) << q.Fields(c).FieldName();
    // The text field reports a size of 100.
    EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL").Size(), 100);
}

TEST_F(ReadBackTest, ZplLayoutHasItsSqlAndATemplatePerResolution)
{
    TQuery q("Data_Base");
    // The select writes the 300dpi and 600dpi columns in lower case, yet the fields are found
    // below as 300DPI and 600DPI.
    for (const char* l : {"SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi ",
                          "  FROM KORVA_VEN.LAYOUT_EXP L ", " WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP ", "   AND L.NOVO_LAYOUT = 1 "})
        q.SQL().Add(l);
    q.ParamByName("ID_LAYOUT_EXP").SetAsFloat(1);
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_NE(q.FieldByName("SQL").AsString().find(":CODIGO_MATERIAL"), std::string::npos);
    const std::pair<const char*, const char*> templates[] = {
        {"LAYOUT_ETIQUETA", "^PW800"}, {"LAYOUT_ETIQUETA_300DPI", "^PW1200"}, {"LAYOUT_ETIQUETA_600DPI", "^PW2400"}};
    for (const auto& [field, width] : templates) {
        const std::string zpl = q.FieldByName(field).AsString();
        // rfind from position 0 returns 0 only when the template starts with ^XA.
        EXPECT_EQ(zpl.rfind("^XA", 0), 0u) << field;
        // Each resolution's template must carry its own ^PW value.
        EXPECT_NE(zpl.find(width), std::string::npos) << field;
        EXPECT_NE(zpl.find("<<NOME>>"), std::string::npos) << field;
        EXPECT_NE(zpl.find("<<CODIGO_BARRAS>>"), std::string::npos) << field;
    }
}

TEST_F(ReadBackTest, LayoutSqlFillsTheLabelColumns)
{
    // Company 1 is set first, so that the EMPRESA column of the layout's SQL is filled from that
    // company.
    Exec({"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;"}, {{"empresa", 1.0}});
    TQuery layout("Data_Base");
    layout.SQL().Add("SELECT SQL FROM KORVA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 1");
    layout.Open();
    TQuery q("Data_Base");
    q.SQL().Add(layout.Fields(0).AsString());
    // The layout's SQL must declare exactly one parameter, which is CODIGO_MATERIAL.
    ASSERT_EQ(q.ParamCount(), 1);
    q.ParamByName("CODIGO_MATERIAL").SetAsFloat(1001);
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Bandeja de isopor nº 5 (22x15 cm)");
    EXPECT_EQ(q.FieldByName("CODIGO_BARRAS").AsString(), "7890000010016");
    EXPECT_EQ(q.FieldByName("EMPRESA").AsString(), "Frigorífico São João Ltda.");
    // Only the first 10 characters of EMISSAO are compared, which is the date part matched against
    // today's date text.
    EXPECT_EQ(q.FieldByName("EMISSAO").AsString().substr(0, 10), DateToStr(Now()));
}

TEST_F(ReadBackTest, CompanyLayoutsAsTheLabelWindowReadsThem)
{
    struct Case {
        const char* company;
        std::vector<std::string> rows;  // ID_LAYOUT_EXP, ATIVO, NOVO_LAYOUT, whether SQL is null
    };
    // Company 2 has two layouts and company 3 has none, so company 3 must return no rows at all.
    const Case cases[] = {
        {"1", {"1|1|1|sql"}}, {"2", {"4|1|0|sql", "5|1|0|sql"}}, {"4", {"2|0|1|sql"}}, {"5", {"3|1|1|null"}}, {"3", {}},
    };
    for (const Case& c : cases) {
        TQuery q("Data_Base");
        // The two empty lines at the end are sent too, just as the module writes them.
        for (const char* l : {"SELECT /*PRG#7786*/ L.ID_LAYOUT_EXP,", "       L.DESCRICAO,", "       L.PREFIXO,", "       L.EXTENSAO,",
                              "       L.TIPO,", "       L.SQL,", "       L.ATIVO,", "   L.NOVO_LAYOUT",
                              "  FROM KORVA_MAT.PARAMETRO_MATERIAIS P,", "       KORVA_VEN.LAYOUT_EXP L",
                              " WHERE P.ID_LAYOUT_ETQ_MATERIAL = L.ID_LAYOUT_EXP", "   AND P.CODIGO_EMPRESA         = :CODIGO_EMPRESA",
                              "", ""})
            q.SQL().Add(l);
        // The company code is bound as text, not as a number.
        q.ParamByName("CODIGO_EMPRESA").SetAsString(c.company);
        q.Open();
        std::vector<std::string> rows;
        for (; !q.Eof(); q.Next())
            rows.push_back(q.FieldByName("ID_LAYOUT_EXP").AsString() + "|" + q.FieldByName("ATIVO").AsString() + "|" +
                           q.FieldByName("NOVO_LAYOUT").AsString() + "|" + (q.FieldByName("SQL").IsNull() ? "null" : "sql"));
        EXPECT_EQ(rows, c.rows) << "company " << c.company;
    }
}

TEST_F(ReadBackTest, TheRolePasswordIsCheckedAndNeverEchoed)
{
    // The correct role password must be accepted first. Only after that is the wrong one tried.
    const DatabaseCredentials login = DatabaseCredentials::Shipped();
    Exec({"SET ROLE " + login.role + " IDENTIFIED BY " + login.rolePassword});
    const std::string wrong = login.rolePassword + "X";
    const std::string message = DbErrorOf([&] { Exec({"SET ROLE " + login.role + " IDENTIFIED BY " + wrong}); });
    EXPECT_NE(message.find("ORA-01979"), std::string::npos) << message;
    // The error has to be ORA-01979, and its message must never contain the wrong password that
    // was tried.
    EXPECT_EQ(message.find(wrong), std::string::npos) << message;
}

TEST_F(ReadBackTest, AWrongLoginIsRefused)
{
    // The wrong password is set only on the connection parameters before Open. The refusal has to
    // carry ORA-01017, without repeating that password anywhere.
    db_->Params().SetValue("PASSWORD", "senha-errada");
    const std::string message = DbErrorOf([&] { db_->Open(); });
    EXPECT_NE(message.find("ORA-01017"), std::string::npos) << message;
    EXPECT_EQ(message.find("senha-errada"), std::string::npos) << message;
}

TEST_F(ReadBackTest, SequenceFailuresNameTheSequence)
{
    // Value runs the NEXTVAL query, and the error it raises must name the full schema.sequence.
    const std::string message =
        DbErrorOf([&] { Value("SELECT KORVA_PCP.SQ_NAO_EXISTE.NEXTVAL SEQUENCIAL FROM DUAL"); });
    EXPECT_NE(message.find("KORVA_PCP.SQ_NAO_EXISTE"), std::string::npos) << message;
}

}  // namespace
