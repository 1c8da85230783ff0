/*
 * Checks four helpers of the supply-label module with table-driven and single tests. HexParaTexto
 * decodes UTF-16 little-endian byte pairs. RetornaNomeEstacao takes the station name from the
 * client-name environment variable or falls back to the computer name.
 * AtualizaDataUtilizacaoLayout records a layout's use. Each station case runs under a ClientName
 * object that restores the environment afterwards, and each layout test builds its own
 * LabelDatabase.
 */
#include "LabelDatabase.h"
#include "support/EnvironmentGuard.h"

#include "platform/core/Exceptions.h"
#include "platform/os/ComputerName.h"
#include "platform/os/Environment.h"
#include "supplylabels/U_KORVA.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// One decoding case: the hex digits given to HexParaTexto and the UTF-8 text expected back.
struct HexCase {
    std::string hex;
    std::string text;
};

// Lets gtest name each parameterised case by its hex input instead of printing the struct's raw
// bytes.
void PrintTo(const HexCase& c, std::ostream* os)
{
    *os << '"' << c.hex << '"';
}

class HexParaTextoTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexParaTextoTest, DecodesUtf16LittleEndianPairs)
{
    // Two hex digits make a byte, and two bytes, low one first, make one UTF-16 unit: "41004200"
    // gives 0x0041 and 0x0042, so "AB".
    EXPECT_EQ(HexParaTexto(GetParam().hex), GetParam().text);
}

// The last case shows that a zero unit stays in the result as an embedded NUL rather than ending
// the text, which is why its expected string is built with an explicit length of 2.
INSTANTIATE_TEST_SUITE_P(
    Digits, HexParaTextoTest,
    ::testing::Values(HexCase{"41004200", "AB"},
                      HexCase{"410042", "A"},              // a last single byte is dropped
                      HexCase{"4100420", "A"},             // an odd last digit too
                      HexCase{"4100ZZ4200", "A"},          // decoding stops at the first bad pair
                      HexCase{"41 0042", ""},              // a blank is no digit
                      HexCase{"", ""},
                      HexCase{"4", ""},
                      HexCase{"e900ac20", "é€"},           // lower-case digits, two bytes each
                      HexCase{"3DD800DE", "\xF0\x9F\x98\x80"},  // a surrogate pair
                      HexCase{"3DD84100", "\xEF\xBF\xBD" "A"},  // a lone surrogate half
                      HexCase{"41000000", std::string("A\0", 2)}));

// Sets "ClientName" for one test, or removes it (CLIENTNAME too), and puts both back afterwards.
class ClientName {
public:
    explicit ClientName(const std::optional<std::string>& value)
    {
        // Both spellings are removed first, so the test sees at most the one value it asks for,
        // stored under the mixed-case name; std::nullopt leaves the variable unset.
        upper_.Remove();
        exact_.Remove();
        if (value) exact_.Set(*value);
    }

private:
    // Members are built before the constructor body runs, so both guards hold their variables
    // before Remove and Set change them.
    EnvironmentGuard upper_{"CLIENTNAME"};
    EnvironmentGuard exact_{"ClientName"};
};

// One station case: the value to put in ClientName, or none to leave it unset, and the name
// expected back.
struct StationCase {
    std::optional<std::string> clientName;
    std::optional<std::string> expected;  // nothing: the computer name
};

void PrintTo(const StationCase& c, std::ostream* os)
{
    *os << (c.clientName ? "\"" + *c.clientName + "\"" : std::string("not set"));
}

class RetornaNomeEstacaoTest : public ::testing::TestWithParam<StationCase> {};

TEST_P(RetornaNomeEstacaoTest, KeepsAUsableClientNameElseTakesTheComputerName)
{
    const ClientName env(GetParam().clientName);
    // An empty expectation is replaced by ComputerName(), read during the test, so the case holds
    // on any machine.
    EXPECT_EQ(RetornaNomeEstacao(), GetParam().expected.value_or(ComputerName()));
}

// The computer name is expected for: unset, blank, "Console" in its exact case, "MS Sans Serif",
// three characters or fewer after trimming, a '?', or the two trailing bytes shown. Kept values
// come back upper-cased with their blanks intact, while the accented letters of "estação-2" stay
// as they are.
INSTANTIATE_TEST_SUITE_P(
    Values, RetornaNomeEstacaoTest,
    ::testing::Values(StationCase{std::nullopt, std::nullopt},
                      StationCase{"", std::nullopt},
                      StationCase{"   ", std::nullopt},
                      StationCase{"Console", std::nullopt},
                      StationCase{" Console ", std::nullopt},
                      StationCase{"MS Sans Serif", std::nullopt},
                      StationCase{"abc", std::nullopt},
                      StationCase{" abc  ", std::nullopt},  // three characters once trimmed
                      StationCase{"pc?01", std::nullopt},
                      StationCase{"pc-01\xC3\xBF", std::nullopt},
                      StationCase{"console", std::string("CONSOLE")},
                      StationCase{"abcd", std::string("ABCD")},
                      StationCase{" pc-01 ", std::string(" PC-01 ")},
                      StationCase{"estação-2", std::string("ESTAçãO-2")}));

TEST(RetornaNomeEstacao, ReadsTheVariableRegardlessOfTheCaseOfItsName)
{
    const ClientName none(std::nullopt);
    // The variable is set only under the upper-case name, after the guard removed both spellings.
    SetEnvironmentVariable("CLIENTNAME", "posto-7");
    EXPECT_EQ(RetornaNomeEstacao(), "POSTO-7");
}

TEST(AtualizaDataUtilizacaoLayout, RecordsTheUseOfTheLayoutItIsGiven)
{
    LabelDatabase db;
    db.AddLayout(15, "SELECT 1 X FROM DUAL", "^XA^XZ");
    db.AddLayout(16, "SELECT 1 X FROM DUAL", "^XA^XZ");
    // The database name is given in two spellings and both calls count: layout 15 gets two uses
    // and layout 16 none, so 16's DATA_UTILIZACAO stays null.
    AtualizaDataUtilizacaoLayout("data_base", 15);
    AtualizaDataUtilizacaoLayout("Data_Base", 15);
    EXPECT_EQ(db.UsesOf(15), 2);
    EXPECT_EQ(db.UsesOf(16), 0);
    EXPECT_FALSE(db.Value("SELECT DATA_UTILIZACAO FROM KORVA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 15").IsNull());
    EXPECT_TRUE(db.Value("SELECT DATA_UTILIZACAO FROM KORVA_VEN.LAYOUT_EXP WHERE ID_LAYOUT_EXP = 16").IsNull());
}

TEST(AtualizaDataUtilizacaoLayout, PassesDatabaseFailuresOn)
{
    LabelDatabase db;
    // Removing the routine's row from KORVA.KORVA_ROTINA makes the update fail. The EDatabaseError
    // must reach the caller both for Data_Base and for another database name.
    db.Run("DELETE FROM KORVA.KORVA_ROTINA WHERE NOME = 'KORVA_VEN.PKG_LAYOUT_EXP.SETAR_DATA_UTILIZACAO'");
    EXPECT_THROW(AtualizaDataUtilizacaoLayout("Data_Base", 15), EDatabaseError);
    EXPECT_THROW(AtualizaDataUtilizacaoLayout("Outra_Base", 15), EDatabaseError);
}

}  // namespace
