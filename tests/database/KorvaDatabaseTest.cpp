// Creating the stand-in database and its demo data.

#include "database/KorvaDatabase.h"
#include "platform/core/Exceptions.h"
#include "platform/data/sqlite/BridgeExecutor.h"
#include "platform/data/sqlite/OracleBridge.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>

using oracle_bridge::BridgeExecutor;

namespace {

// Each test gets its own temporary folder and a database path inside it. The file is only created
// by the test's own calls.
class KorvaDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korva-database-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ + "/korva.db";
    }
    void TearDown() override
    {
        // The session is closed only if one was opened. Tests that close db_ themselves reset it
        // to null so it is not closed a second time.
        if (db_) sqlite3_close_v2(db_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A session on the file, logged on with the shipped login.
    sqlite3* Session()
    {
        // The session opens lazily and read-write without the create flag, so a missing file fails
        // instead of being created. Later calls reuse the same session.
        if (!db_) {
            EXPECT_EQ(sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            oracle_bridge::SetUpConnection(db_);
            const DatabaseCredentials login = DatabaseCredentials::Shipped();
            oracle_bridge::Logon(db_, login.user, login.password);
        }
        return db_;
    }
    std::string Text(const std::string& sql)
    {
        const auto r = BridgeExecutor::Run(Session(), sql);
        // Returns the first column of the first row, or empty text when the query returns no rows.
        return r.rows.empty() ? std::string() : r.rows.front().front().AsString();
    }

    std::string folder_, file_;
    sqlite3* db_ = nullptr;
};

TEST_F(KorvaDatabaseTest, AnExistingFileIsNeverOverwritten)
{
    KorvaDatabase::Create(file_);
    EXPECT_EQ(Text("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA"), "0");
    // The session is closed and dropped before the second Create, so that call meets the file with
    // no connection open. The final Text reopens it.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    try {
        KorvaDatabase::Create(file_);
        ADD_FAILURE() << "created over an existing file";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("already exists"), std::string::npos) << e.what();
    }
    // The ten routines come from the first Create; finding them still there shows that the refused
    // second Create left the file as it was.
    EXPECT_EQ(Text("SELECT COUNT(*) FROM KORVA.KORVA_ROTINA"), "10");
}

TEST_F(KorvaDatabaseTest, AFailedCreationLeavesNoFile)
{
    // The folders in this path do not exist, so creation must fail without leaving a file behind.
    const std::string inMissingFolder = folder_ + "/nao/existe/korva.db";
    EXPECT_THROW(KorvaDatabase::Create(inMissingFolder), EDatabaseError);
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder));
    const std::string settings = folder_ + "/sem-senha.conf";
    // This settings file has a user but no password line, and reading it must raise EInOutError.
    std::ofstream(settings) << "USER NAME=KORVA\n";
    EXPECT_THROW(DatabaseCredentials::FromSettingsFile(settings), EInOutError);
    // FillDemo on a file that Create never made must raise and must not create the file.
    EXPECT_THROW(KorvaDatabase::FillDemo(folder_ + "/outro.db"), EDatabaseError);
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/outro.db"));
}

TEST_F(KorvaDatabaseTest, DemoDataIsBelievable)
{
    KorvaDatabase::CreateDemo(file_);
    // These are the row counts at scale 1; the materials, notes and items among them grow with
    // scale.
    const std::pair<const char*, const char*> counts[] = {
        {"KORVA_FIS.EMPRESA", "5"},          {"KORVA_MAT.FORNECEDOR", "6"}, {"KORVA_MAT.MATERIAL", "12"},
        {"KORVA_MAT.NOTA_ENTRADA", "10"},    {"KORVA_MAT.ITEM_ENTRADA", "18"}, {"KORVA_MAT.IMPRESSORA", "3"},
        {"KORVA_VEN.LAYOUT_EXP", "5"},       {"KORVA_PCP.PACOTE_GRF", "5"}, {"KORVA_PCP.ARQUIVOS_GRF", "9"},
        {"KORVA_MAT.PARAMETRO_MATERIAIS", "5"},
    };
    for (const auto& [table, n] : counts) EXPECT_EQ(Text(std::string("SELECT COUNT(*) FROM ") + table), n) << table;
    // accented names; every company but one has a logo
    EXPECT_EQ(Text("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 4"), "Açougue e Distribuidora Ribeirão Ltda.");
    // Only one company lacks a logo, which matches the four bitmaps read in
    // LogosAreWindowsBitmaps.
    EXPECT_EQ(Text("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE LOGOTIPO IS NULL"), "1");
    // one note number for two notes of different suppliers; fractional quantities
    EXPECT_EQ(Text("SELECT COUNT(DISTINCT CODIGO_FORNECEDOR) FROM KORVA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = 2040"), "2");
    EXPECT_EQ(Text("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE QUANTIDADE <> TRUNC(QUANTIDADE)"), "5");
    // a company without a materials-parameter row
    EXPECT_EQ(Text("SELECT COUNT(*) FROM KORVA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 3"), "0");
    // The demo makes a ports folder for the database. Printer 1's port must be a file directly
    // inside it, compared as an absolute path.
    EXPECT_TRUE(std::filesystem::is_directory(KorvaDatabase::PortsFolder(file_)));
    const std::string port = Text("SELECT PORTA FROM KORVA_MAT.IMPRESSORA WHERE ID_IMPRESSORA = 1");
    EXPECT_EQ(std::filesystem::path(port).parent_path(), std::filesystem::absolute(KorvaDatabase::PortsFolder(file_)));
}

TEST_F(KorvaDatabaseTest, LogosAreWindowsBitmaps)
{
    KorvaDatabase::CreateDemo(file_);
    const auto r = BridgeExecutor::Run(Session(), "SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA WHERE LOGOTIPO IS NOT NULL");
    ASSERT_EQ(r.rows.size(), 4u);
    for (const auto& row : r.rows) {
        const Bytes bmp = row[0].AsBytes();
        // 54 bytes cover the 14-byte BMP file header plus the 40-byte info header that the checks
        // below read.
        ASSERT_GE(bmp.size(), 54u);
        auto u32 = [&](size_t at) { return bmp[at] | bmp[at + 1] << 8 | bmp[at + 2] << 16 | static_cast<std::uint32_t>(bmp[at + 3]) << 24; };
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(u32(2), bmp.size());  // file size
        EXPECT_EQ(u32(10), 54u);        // pixel data offset
        // Width 160 and height 80 sit at offsets 18 and 22. At 24 bits, that is 3 bytes a pixel,
        // so 54 + 160 × 3 × 80 = 38454 bytes. The 480-byte rows need no padding.
        EXPECT_EQ(u32(18), 160u);
        EXPECT_EQ(u32(22), 80u);
        EXPECT_EQ(bmp[28], 24);  // bits per pixel
        EXPECT_EQ(bmp.size(), 54u + 160u * 3u * 80u);
    }
}

// "~DGR:NAME.GRF,total,row bytes," and the hexadecimal dots, maybe a row a line: the header
// names the file, the dots are as many as it says and some of them are set.
void ExpectDownloadGraphic(const std::string& name, const std::string& text)
{
    // The name is upper-case letters, digits and underscores. The total has at least five digits
    // and the bytes per row at least three. An optional CR LF after the last comma marks data laid
    // out one row per line.
    const std::regex header(R"(~(DGR|dgr):([A-Z0-9_]+)\.GRF,(\d{5,}),(\d{3,}),(\r\n)?)");
    std::smatch m;
    // Only the first 80 characters are searched, and match_continuous anchors the match at the
    // first character, so the header must open the text.
    const std::string head = text.substr(0, 80);
    ASSERT_TRUE(std::regex_search(head, m, header, std::regex_constants::match_continuous)) << name;
    EXPECT_EQ(m[2].str(), name);
    const long total = std::stol(m[3].str()), rowBytes = std::stol(m[4].str());
    // The total byte count must hold a whole number of rows.
    EXPECT_EQ(total % rowBytes, 0) << name;
    std::string hex;
    // All line breaks are dropped so the count below covers hex digits only. Each byte is two
    // digits: a total of 12800 needs 25600.
    for (char c : text.substr(static_cast<size_t>(m.length(0)))) {
        if (c != '\r' && c != '\n') hex += c;
    }
    EXPECT_EQ(hex.size(), static_cast<size_t>(total) * 2) << name;
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << name;
    // At least one digit must be non-zero, so the graphic is not blank.
    EXPECT_NE(hex.find_first_not_of('0'), std::string::npos) << name << " is blank";
    const bool rowLines = m[5].matched;
    // Line breaks must appear exactly when the header ended with CR LF.
    EXPECT_EQ(text.find('\n') != std::string::npos, rowLines) << name;
    if (rowLines) {
        const size_t start = static_cast<size_t>(m.length(0));
        // The first data line holds rowBytes × 2 digits plus the CR before its LF. With 100 bytes
        // per row, the '\n' sits 201 characters after the header.
        EXPECT_EQ(text.find('\n', start) - start, static_cast<size_t>(rowBytes) * 2 + 1) << name;
    }
}

TEST_F(KorvaDatabaseTest, GrfFilesAreDownloadGraphicsWhoseSizesAgree)
{
    KorvaDatabase::CreateDemo(file_);
    const auto r = BridgeExecutor::Run(Session(), "SELECT NOME_ARQUIVO, ARQUIVO, ID_PACOTE_GRF FROM KORVA_PCP.ARQUIVOS_GRF "
                                                  "ORDER BY ID_ARQUIVOS_GRF");
    ASSERT_EQ(r.rows.size(), 9u);
    for (const auto& row : r.rows) ExpectDownloadGraphic(row[0].AsString(), row[1].AsString());
    // The sixth graphic in key order uses the lower-case command, which the header pattern
    // accepts.
    EXPECT_EQ(r.rows[5][1].AsString().substr(0, 5), "~dgr:") << "one graphic in lower case";
    EXPECT_EQ(r.rows[8][0].AsString(), "CAIXA_4X6_8DPMM");
    EXPECT_GT(r.rows[8][1].AsString().size(), 240000u);
}

TEST_F(KorvaDatabaseTest, TheLargeGrfFilesComeWithTheToolsDemo)
{
    KorvaDatabase::Create(file_);
    // Scale 1 with the flag set adds the larger graphics, whose keys start above 9; exactly two
    // are expected.
    KorvaDatabase::FillDemo(file_, 1, true);
    const auto r = BridgeExecutor::Run(Session(), "SELECT NOME_ARQUIVO, ARQUIVO FROM KORVA_PCP.ARQUIVOS_GRF "
                                                  "WHERE ID_ARQUIVOS_GRF > 9 ORDER BY ID_ARQUIVOS_GRF");
    ASSERT_EQ(r.rows.size(), 2u);
    for (const auto& row : r.rows) ExpectDownloadGraphic(row[0].AsString(), row[1].AsString());
    EXPECT_GT(r.rows[1][1].AsString().size(), 2900000u) << "a graphic of some megabytes";
    // Eleven graphic keys are taken, so the sequence's next value is 12.
    EXPECT_EQ(Text("SELECT KORVA_PCP.SQ_ARQUIVOS_GRF.NEXTVAL FROM DUAL"), "12");
}

TEST_F(KorvaDatabaseTest, ScaleMultipliesMaterialsNotesAndItems)
{
    // Scale 4 multiplies the base counts: 12 materials become 48, 10 notes become 40, and there
    // are more than 48 items.
    KorvaDatabase::CreateDemo(file_, 4);
    EXPECT_EQ(Text("SELECT COUNT(*) FROM KORVA_MAT.MATERIAL"), "48");
    EXPECT_EQ(Text("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA"), "40");
    EXPECT_GT(std::stoi(Text("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA")), 18 + 30);
    // the sequences go on after the keys the demo took
    EXPECT_EQ(Text("SELECT KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL"), "41");
    // The graphics sequence stays at 10 because the nine graphics do not grow with scale.
    EXPECT_EQ(Text("SELECT KORVA_PCP.SQ_ARQUIVOS_GRF.NEXTVAL FROM DUAL"), "10");
}

TEST_F(KorvaDatabaseTest, TheShippedLoginsAreStoredAsHashesOnly)
{
    KorvaDatabase::Create(file_);
    const DatabaseCredentials login = DatabaseCredentials::Shipped();
    // Logs on before reading, so whatever logging on writes is in the files when their bytes are
    // read.
    Session();  // logs on
    std::string dump;
    // Reads both the main file and its -wal file, since some pages may so far sit only in the log.
    // A missing -wal file adds nothing.
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(file_ + suffix, std::ios::binary);
        dump.append(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(dump.find(login.password), std::string::npos);
    EXPECT_EQ(dump.find(login.rolePassword), std::string::npos);
    // The login must still succeed with only hashes stored: USER gives back the shipped user.
    EXPECT_EQ(Text("SELECT USER FROM DUAL"), login.user);
}

}  // namespace
