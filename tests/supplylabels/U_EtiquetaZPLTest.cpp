/*
 * Tests ImprimeEtiquetaZPL against a LabelDatabase. It loads a ZPL layout by id and checks its SQL
 * and the template of the chosen resolution. It then binds the parameter list to the SQL's named
 * parameters, fills the template once per row, sends each label through the given text devices and
 * records one layout use per label sent. LabelEngineTest sets the station name, three items for
 * material 10 and a parameter list for that material. MemoryTextDevices captures each output
 * opened, so the tests compare the texts sent. The resolution comes from the Resolucao argument,
 * or else from the station's stored code for company 1.
 */
#include "LabelDatabase.h"
#include "PrintTestSupport.h"
#include "support/EnvironmentGuard.h"
#include "support/MessageOf.h"

#include "platform/core/Exceptions.h"
#include "platform/core/TDateTime.h"
#include "platform/os/Environment.h"
#include "platform/print/MemoryTextDevices.h"
#include "supplylabels/U_EtiquetaZPL.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

const std::string kStation = "ESTACAO-TESTE";
const std::string kItemsSql =
    "SELECT NOME, SEQ FROM ITEM_ETIQUETA WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL ORDER BY SEQ";

void Add(TParametrosEtiquetaList& list, const std::string& nome, const Variant& valor, TFieldType tipo = ftFloat)
{
    list.Add(new TParametrosEtiqueta{nome, valor, tipo});
}

// The texts sent, one per output opened, in order.
std::vector<std::string> Sent(const MemoryTextDevices& devices)
{
    std::vector<std::string> texts;
    // Gives one text per record, so an output that was made but never written still appears, as an
    // empty text.
    for (const auto& record : devices.Records()) texts.push_back(record.bytes);
    return texts;
}

// Devices whose outputs fail to open from the n-th one on.
class FailingFromOpen : public MemoryTextDevices {
public:
    explicit FailingFromOpen(int n) : n_(n) {}

protected:
    std::unique_ptr<TextOutput> MakeFileOutput(const std::string& name, TextEncoding encoding) override
    {
        // At the n-th output made, sets an open failure before the output is built; with n = 3 the
        // first two labels go out and the third fails to open.
        if (++made_ == n_) FailAt(PortStep::Open, "the port went away");
        return MemoryTextDevices::MakeFileOutput(name, encoding);
    }

private:
    int n_;
    int made_ = 0;
};

class LabelEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The station name comes from ClientName and is matched against the ESTACAO of the stored
        // resolution rows.
        station_.Set(kStation);
        db_.AddItem(10, 1, "A");
        db_.AddItem(10, 2, "B");
        db_.AddItem(10, 3, "C");
        Add(material_, "CODIGO_MATERIAL", 10);
    }
    void AddLayout(double id, const std::string& sql = kItemsSql)
    {
        // Each resolution's template ends in its own dpi marker, so the text sent shows which one
        // was chosen.
        db_.AddLayout(id, sql, "^XA<<NOME>>@203^XZ", "^XA<<NOME>>@300^XZ", "^XA<<NOME>>@600^XZ");
    }
    bool Print(double id, const std::string& resolucao = {}, const std::string& comandoSql = {})
    {
        // Port "ZEBRA" goes to devices_, so nothing reaches a real device.
        return ImprimeEtiquetaZPL(material_, "ZEBRA", comandoSql, resolucao, id, devices_);
    }

    EnvironmentGuard station_{"ClientName"};
    LabelDatabase db_;
    TParametrosEtiquetaList material_;
    MemoryTextDevices devices_;
};

struct ResolutionCase {
    const char* name;
    std::vector<std::pair<int, std::string>> rows;  // (company, code) of this station
    std::string passed;                             // the Resolucao argument
    std::string dpi;                                // the template printed; empty: none
};

void PrintTo(const ResolutionCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResolutionTest : public LabelEngineTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ResolutionTest, PicksTheTemplateOfTheStationsResolution)
{
    for (const auto& [empresa, codigo] : GetParam().rows) db_.SetResolution(empresa, kStation, codigo);
    // A row for another station that must never be picked, even with code 3.
    db_.SetResolution(1, "OUTRA-ESTACAO", "3");
    AddLayout(15);
    EXPECT_TRUE(Print(15, GetParam().passed));
    if (GetParam().dpi.empty()) {
        // When no template is chosen, each label is an empty text, and an empty text opens no
        // port.
        EXPECT_TRUE(devices_.Records().empty()) << "an empty text opens no port";
    } else {
        const std::string at = "@" + GetParam().dpi + "^XZ\r\n";
        EXPECT_EQ(Sent(devices_), (std::vector<std::string>{"^XAA" + at, "^XAB" + at, "^XAC" + at}));
    }
    // Three uses in every case, one per row of material 10, even when nothing was sent.
    EXPECT_EQ(db_.UsesOf(15), 3);
}

// Only company 1's row counts, matching the session company. Codes "1", "2" and "3" choose 203,
// 300 and 600 dpi, while any other text, even "02" or " 2", chooses none. A passed code is taken
// before the stored one, so "3" over a stored "2" prints at 600 dpi.
INSTANTIATE_TEST_SUITE_P(
    Codes, ResolutionTest,
    ::testing::Values(ResolutionCase{"no_row", {}, "", "203"},
                      ResolutionCase{"row_of_another_company", {{2, "3"}}, "", "203"},
                      ResolutionCase{"code_1", {{1, "1"}}, "", "203"},
                      ResolutionCase{"code_2", {{1, "2"}}, "", "300"},
                      ResolutionCase{"code_3", {{1, "3"}, {2, "2"}}, "", "600"},
                      ResolutionCase{"other_code", {{1, "4"}}, "", ""},
                      ResolutionCase{"leading_zero", {{1, "02"}}, "", ""},
                      ResolutionCase{"blank_before", {{1, " 2"}}, "", ""},
                      ResolutionCase{"passed_code_wins", {{1, "2"}}, "3", "600"},
                      ResolutionCase{"passed_code_unknown", {}, "9", ""}),
    [](const ::testing::TestParamInfo<ResolutionCase>& info) { return std::string(info.param.name); });

struct LayoutCheckCase {
    const char* name;
    double stored;   // the id of the stored layout
    double printed;  // the id asked for
    std::string sql, zpl203, zpl300, zpl600;
    int novoLayout;
    std::string resolucao;
    std::string message;
};

void PrintTo(const LayoutCheckCase& c, std::ostream* os)
{
    *os << c.name;
}

class LayoutCheckTest : public LabelEngineTest, public ::testing::WithParamInterface<LayoutCheckCase> {};

TEST_P(LayoutCheckTest, RaisesItsMessageBeforeAnythingIsPrinted)
{
    const LayoutCheckCase& c = GetParam();
    db_.AddLayout(c.stored, c.sql, c.zpl203, c.zpl300, c.zpl600, c.novoLayout);
    // An override SQL is always passed, so each message comes from the stored layout's checks; the
    // empty records and zero uses show that the checks run before any printing.
    EXPECT_EQ(MessageOf([&] { Print(c.printed, c.resolucao, kItemsSql); }), c.message);
    EXPECT_TRUE(devices_.Records().empty());
    EXPECT_EQ(db_.UsesOf(c.stored), 0);
}

const std::string kZpl = "^XA<<NOME>>^XZ";

// An id that is not stored and a layout with NOVO_LAYOUT 0 both read as not found, and so does
// 15.5 stored with NOVO_LAYOUT 2, its id shown as 15.5. A blank stored SQL is refused even with an
// override, and the SQL is checked before the templates.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutCheckTest,
    ::testing::Values(
        LayoutCheckCase{"no_such_id", 99, 15, kItemsSql, kZpl, kZpl, kZpl, 1, "",
                        "Layout Etiqueta (15) não localizado. Por favor verifique."},
        LayoutCheckCase{"not_a_zpl_layout", 15, 15, kItemsSql, kZpl, kZpl, kZpl, 0, "",
                        "Layout Etiqueta (15) não localizado. Por favor verifique."},
        LayoutCheckCase{"fractional_id", 15.5, 15.5, kItemsSql, kZpl, kZpl, kZpl, 2, "",
                        "Layout Etiqueta (15.5) não localizado. Por favor verifique."},
        LayoutCheckCase{"blank_sql_despite_override", 15, 15, " \r\n ", kZpl, kZpl, kZpl, 1, "",
                        "O campo Comando SQL do Layout Etiqueta (15) está vazio. Por favor verifique."},
        LayoutCheckCase{"sql_checked_before_template", 15, 15, "", "", "", "", 1, "",
                        "O campo Comando SQL do Layout Etiqueta (15) está vazio. Por favor verifique."},
        LayoutCheckCase{"blank_203", 15, 15, kItemsSql, "  ", kZpl, kZpl, 1, "1",
                        "O campo Código ZPL 203 dpi do Layout Etiqueta (15) está vazio. Por favor verifique."},
        LayoutCheckCase{"blank_300_beside_a_203", 15, 15, kItemsSql, kZpl, "\r\n", kZpl, 1, "2",
                        "O campo Código ZPL 300 dpi do Layout Etiqueta (15) está vazio. Por favor verifique."},
        LayoutCheckCase{"blank_600", 15, 15, kItemsSql, kZpl, kZpl, "", 1, "3",
                        "O campo Código ZPL 600 dpi do Layout Etiqueta (15) está vazio. Por favor verifique."}),
    [](const ::testing::TestParamInfo<LayoutCheckCase>& info) { return std::string(info.param.name); });

TEST_F(LabelEngineTest, TheOverrideReplacesTheStoredSql)
{
    db_.AddLayout(15, "SELECT 'ARMAZENADO' NOME FROM DUAL", kZpl);
    // The SQL passed in runs instead of the stored one, so its single row gives a single label.
    EXPECT_TRUE(Print(15, "", "SELECT 'SUBSTITUTO' NOME FROM DUAL"));
    EXPECT_EQ(Sent(devices_), std::vector<std::string>{"^XASUBSTITUTO^XZ\r\n"});
}

TEST_F(LabelEngineTest, AParameterWithoutEntryStopsTheCallBeforeAnyBinding)
{
    AddLayout(15, "SELECT NOME FROM ITEM_ETIQUETA WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND LOTE = :LOTE");
    // Every named parameter of the SQL needs an entry in the list; LOTE has none, so the call
    // stops before binding, printing or recording anything.
    EXPECT_EQ(MessageOf([&] { Print(15); }),
              "Parâmetro (LOTE) informado no SQL do Layout de Etiqueta (15) não previsto na Rotina de Impressão");
    EXPECT_TRUE(devices_.Records().empty());
    EXPECT_EQ(db_.UsesOf(15), 0);
}

TEST_F(LabelEngineTest, EntriesMatchParametersRegardlessOfCase)
{
    AddLayout(15, "SELECT NOME FROM ITEM_ETIQUETA WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL AND SEQ = :Seq");
    TParametrosEtiquetaList list;
    Add(list, "NAO_USADO", "x", ftString);
    Add(list, "codigo_material", 10);
    Add(list, "SEQ", 2, ftInteger);
    // Names match regardless of case, so "codigo_material" binds :CODIGO_MATERIAL and "SEQ" binds
    // :Seq; the unused NAO_USADO entry is ignored, and SEQ 2 leaves only B, at 203 dpi.
    EXPECT_TRUE(ImprimeEtiquetaZPL(list, "ZEBRA", "", "1", 15, devices_));
    EXPECT_EQ(Sent(devices_), std::vector<std::string>{"^XAB@203^XZ\r\n"});
}

TEST_F(LabelEngineTest, AValueThatCannotTakeItsTypeNamesParameterValueAndTypeNumber)
{
    AddLayout(15);
    TParametrosEtiquetaList list;
    Add(list, "CODIGO_MATERIAL", "abc", ftFloat);
    // "abc" cannot be read as a float, so the message names the entry, its value and the number of
    // its field type.
    EXPECT_EQ(MessageOf([&] { ImprimeEtiquetaZPL(list, "ZEBRA", "", "", 15, devices_); }),
              "Atenção Problemas no parâmetro CODIGO_MATERIAL com valor abc e tipo de dados 6");
    EXPECT_EQ(db_.UsesOf(15), 0);
}

TEST_F(LabelEngineTest, NoRowsPrintNothingAndRecordNoUse)
{
    AddLayout(15);
    TParametrosEtiquetaList list;
    Add(list, "CODIGO_MATERIAL", 20);
    // Material 20 has no items, so the call still returns true but opens nothing and records no
    // use.
    EXPECT_TRUE(ImprimeEtiquetaZPL(list, "ZEBRA", "", "", 15, devices_));
    EXPECT_TRUE(devices_.Records().empty());
    EXPECT_EQ(db_.UsesOf(15), 0);
}

TEST_F(LabelEngineTest, AFilePortHoldsTheLastOfThreeLabelsAndEachUseIsRecorded)
{
    AddLayout(15);
    const std::string port = db_.File("zebra.prn");
    // Without devices the call writes to the real file; each label replaces the one before, so
    // only C remains, yet three uses are recorded.
    EXPECT_TRUE(ImprimeEtiquetaZPL(material_, port, "", "", 15));
    EXPECT_EQ(ReadBytes(port), "^XAC@203^XZ\r\n");
    EXPECT_EQ(db_.UsesOf(15), 3);
}

TEST_F(LabelEngineTest, AFailingRowKeepsTheEarlierLabelsWithTheirUseAndRecordsNoneForItself)
{
    AddLayout(15);
    // The third output fails to open: A and B go out with their uses, and the third record exists
    // but was never opened, so no use is recorded for it.
    FailingFromOpen devices(3);
    EXPECT_EQ(MessageOf([&] { ImprimeEtiquetaZPL(material_, "ZEBRA", "", "", 15, devices); }),
              "Problemas ao abrir a porta ZEBRA da impressora !");
    const auto records = devices.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].bytes, "^XAA@203^XZ\r\n");
    EXPECT_EQ(records[1].bytes, "^XAB@203^XZ\r\n");
    EXPECT_EQ(records[2].opens, 0);
    EXPECT_EQ(db_.UsesOf(15), 2);
}

TEST_F(LabelEngineTest, FieldsFillInTheirTextForms)
{
    // PESO 1.5 and 2.0 print as 1.5 and 2. A whole-day date prints without a time, while the
    // second item's added 8.5 hours shows as 08:30:00. HEX "41004200" fills <<UNICODE HEX>> with
    // "AB", and an empty HEX fills both of its placeholders with nothing.
    db_.AddItem(30, 1, "Peça", 1.5, TDateTime(46016.0), "41004200");
    db_.AddItem(30, 2, "", 2.0, TDateTime(46016.0 + 8.5 / 24));
    db_.AddLayout(15, "SELECT NOME, PESO, VALIDADE, HEX FROM ITEM_ETIQUETA WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL ORDER BY SEQ",
                  "[<<NOME>>|<<PESO>>|<<VALIDADE>>|<<UNICODE HEX>>|<<HEX>>]");
    TParametrosEtiquetaList list;
    Add(list, "CODIGO_MATERIAL", 30);
    EXPECT_TRUE(ImprimeEtiquetaZPL(list, "ZEBRA", "", "", 15, devices_));
    EXPECT_EQ(Sent(devices_), (std::vector<std::string>{"[Peça|1.5|25/12/2025|AB|41004200]\r\n",
                                                        "[|2|25/12/2025 08:30:00||]\r\n"}));
}

// Names are compared upper-cased with their accents kept, so "CÓDIGO_MATERIAL" finds the second
// entry and "acao" finds none. Add returns each entry's index, and Get throws EListError outside 0
// to Count() - 1.
TEST(TParametrosEtiquetaList, FindsTheFirstEntryWhoseNameMatchesInUpperCase)
{
    TParametrosEtiquetaList list;
    EXPECT_EQ(list.GetParam("X"), nullptr);
    EXPECT_EQ(list.Add(new TParametrosEtiqueta{"codigo_material", 1, ftFloat}), 0);
    EXPECT_EQ(list.Add(new TParametrosEtiqueta{"Código_Material", 2, ftFloat}), 1);
    EXPECT_EQ(list.Add(std::make_unique<TParametrosEtiqueta>(TParametrosEtiqueta{"ação", 3, ftInteger})), 2);
    EXPECT_EQ(list.GetParam("CODIGO_MATERIAL"), list.Get(0));
    EXPECT_EQ(list.GetParam("CÓDIGO_MATERIAL"), list.Get(1));
    EXPECT_EQ(list.Params("AÇÃO"), list[2]);
    EXPECT_EQ(list.GetParam("acao"), nullptr);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_THROW(list.Get(3), EListError);
    EXPECT_THROW(list.Get(-1), EListError);
}

}  // namespace
