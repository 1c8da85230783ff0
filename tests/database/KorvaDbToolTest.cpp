// The korva-db program, run as a user runs it.

#include "platform/core/TDateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// Declared here so that Run can hand the test's own environment to the spawned tool through
// posix_spawn.
extern char** environ;

namespace {

// status stays -1 when the tool could not be spawned or did not end by a normal exit, for example
// when a signal killed it. out and err hold what it wrote to stdout and stderr.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Reads the whole file in binary mode, so CR bytes come back as written. A file that cannot be
// opened leaves the stream buffer unopened, so the result is an empty string.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class KorvaDbToolTest : public ::testing::Test {
protected:
    // Each test gets its own fresh folder. mkdtemp replaces the XXXXXX in place, so afterwards
    // pattern holds the real path. The database file inside the folder is only named here; the
    // tool's init or demo command has to create it.
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korva-db-tool-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        file_ = folder_ + "/korva.db";
        tool_ = KORVA_DB_TOOL;
    }
    // The error_code overload is used so that a folder that cannot be removed neither throws nor
    // fails the test.
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Runs the tool once and waits for it, like a user at a shell. args is taken by value and the
    // tool path is put first as argv[0]. The argv pointers therefore point into this local copy,
    // which lives until the spawn has returned. posix_spawn uses tool_ as a path, with no PATH
    // lookup.
    Outcome Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), tool_);
        std::vector<char*> argv;
        // data() on a non-const string gives the char* that argv needs. These pointers stay valid
        // only because args is not resized afterwards.
        for (std::string& a : args) argv.push_back(a.data());
        // posix_spawn reads argv up to this terminating null pointer.
        argv.push_back(nullptr);
        const std::string out = folder_ + "/out", err = folder_ + "/err";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // stdout and stderr are opened only in the child, on files that are truncated at every
        // run. Each Outcome therefore holds only that run's output.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        Outcome o;
        // waitpid blocks until the tool has ended, so both output files are complete before Slurp
        // reads them.
        if (posix_spawn(&pid, tool_.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A tool killed by a signal gives -1, the same as a failed spawn, and cannot be
            // mistaken for an exit code.
            o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        o.out = Slurp(out);
        o.err = Slurp(err);
        return o;
    }

    // folder_ is the per-test temporary folder, file_ is the database path inside it, and tool_ is
    // the executable to run.
    std::string folder_, file_, tool_;
};

TEST_F(KorvaDbToolTest, AnswersTheStatementsAsAKorvaDatabaseWould)
{
    ASSERT_EQ(Run({"init", file_}).status, 0);
    ASSERT_EQ(Run({"demo", file_}).status, 0);
    // The regex accepts the date with or without a time part, so it does not depend on how the
    // tool prints a date value.
    const Outcome date = Run({"sql", file_, "SELECT SYSDATE \"Data\" FROM DUAL", "--tsv"});
    EXPECT_EQ(date.status, 0) << date.err;
    EXPECT_TRUE(std::regex_match(date.out, std::regex("Data\n\\d\\d/\\d\\d/\\d{4}( \\d\\d:\\d\\d:\\d\\d)?\n"))) << date.out;

    // Both statements run in one invocation, so the company that SET_EMPRESA stores is still there
    // for Get_Empresa. The --param option binds :empresa by name, and --tsv prints each
    // statement's header line and then its rows.
    const Outcome company = Run({"sql", file_, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
                                 "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual", "--param", "empresa=2", "--tsv"});
    EXPECT_EQ(company.out, "EMPRESA\n2\n") << company.err;

    const char* next = "SELECT KORVA_PCP.SQ_PACOTE_GRF.NEXTVAL SEQUENCIAL FROM DUAL";
    // Each statement prints its own header. The two NEXTVAL calls in one run give consecutive
    // values, starting from where the demo data leaves the sequence.
    EXPECT_EQ(Run({"sql", file_, next, next, "--tsv"}).out, "SEQUENCIAL\n6\nSEQUENCIAL\n7\n");

    EXPECT_EQ(Run({"sql", file_,
                   "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
                   "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL",
                   "--tsv"})
                  .out,
              "NO_INSERT\tNO_UPDATE\tNO_DELETE\n0\t0\t0\n");

    // The text keeps the module's CR LF line ends and its comment marker. TOTAL_QUANTIDADE is SUM
    // over the whole grouped result: 2 + 5 + 1 = 8, repeated on every row.
    const Outcome materials = Run(
        {"sql", file_,
         "SELECT /*PRG#7786*/ M.CODIGO_MATERIAL,       SUM(TRUNC(I.QUANTIDADE)) QUANTIDADE,       SUM(SUM(TRUNC(I.QUANTIDADE))) "
         "OVER()  TOTAL_QUANTIDADE  FROM KORVA_MAT.NOTA_ENTRADA N,       KORVA_MAT.ITEM_ENTRADA I,       KORVA_MAT.MATERIAL M WHERE "
         "N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA   AND I.CODIGO_MATERIAL         = M.CODIGO_MATERIAL\r\n"
         "AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA\r\nAND N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\r\n"
         "GROUP BY M.CODIGO_MATERIAL\r\n",
         "--param", "CODIGO_EMPRESA=1", "--param", "SEQUENCIAL_NOTA_ENTRADA=1", "--tsv"});
    EXPECT_EQ(materials.out, "CODIGO_MATERIAL\tQUANTIDADE\tTOTAL_QUANTIDADE\n1001\t2\t8\n1002\t5\t8\n1003\t1\t8\n") << materials.err;

    // SET_NLS_PARAMETERS makes '.' the group separator and ',' the decimal mark, so 1234.5 becomes
    // " 1.234,50". The leading space is the sign position of the format.
    const Outcome number = Run({"sql", file_, "BEGIN KORVA.SET_NLS_PARAMETERS; END;",
                                "SELECT TO_CHAR(1234.5, '9G999D99') V FROM DUAL", "--tsv"});
    EXPECT_EQ(number.out, "V\n 1.234,50\n") << number.err;
}

TEST_F(KorvaDbToolTest, PrintsTablesAndNullsReadably)
{
    ASSERT_EQ(Run({"demo", file_}).status, 0);  // creates the file first
    // Without --tsv the tool prints an aligned table. A BLOB is shown by its size and a null is
    // shown as the word NULL, and each statement ends with a row count or a changed-row count.
    const Outcome o = Run({"sql", file_, "SELECT CODIGO_EMPRESA, LOGOTIPO FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA IN (2, 3) ORDER BY 1",
                           "UPDATE KORVA_MAT.MATERIAL SET ATIVO = 1"});
    EXPECT_EQ(o.out, "CODIGO_EMPRESA | LOGOTIPO\n"
                     "---------------+-------------------\n"
                     "2              | <BLOB 38454 bytes>\n"
                     "3              | NULL\n"
                     "(2 rows)\n"
                     "(12 rows changed)\n");
    // In TSV output a null is an empty field, and a tab inside a value is written as backslash-t,
    // so tabs only ever separate columns.
    const Outcome tsv = Run({"sql", file_, "SELECT NULL A, 'x' || CHR(9) || 'y' B FROM DUAL", "--tsv"});
    EXPECT_EQ(tsv.out, "A\tB\n\tx\\ty\n") << tsv.err;
}

// message is a text that must appear somewhere in stderr; status is the exit code the tool must
// return.
struct FailureCase {
    std::vector<std::string> args;  // FILE stands for the database file
    int status;
    std::string message;
};

TEST_F(KorvaDbToolTest, FailuresGoToTheErrorStreamWithAStatus)
{
    ASSERT_EQ(Run({"demo", file_}).status, 0);
    // In these cases, status 1 marks a failure while opening the file or running a statement, and
    // status 2 marks wrong arguments: a missing statement, a scale of 0, an unknown command, or no
    // arguments at all.
    const FailureCase cases[] = {
        {{"init", "FILE"}, 1, "already exists"},
        {{"sql", "FILE", "SELECT 1 X FROM DUAL", "select nada from dual"}, 1, "no such column: NADA"},
        {{"sql", "FILE", "select * from foo.bar"}, 1, "unknown schema FOO"},
        {{"sql", "FILE", "BEGIN KORVA.PKG_KORVA.NAO_EXISTE; END;"}, 1, "KORVA.PKG_KORVA.NAO_EXISTE"},
        {{"sql", "FILE", "SELECT :X V FROM DUAL"}, 1, "X"},
        {{"sql", folder_ + "/nada.db", "SELECT 1 FROM DUAL"}, 1, "does not exist"},
        {{"sql", "FILE"}, 2, "usage"},
        {{"demo", "FILE", "--scale", "0"}, 2, "--scale"},
        {{"frobnicate", "FILE"}, 2, "unknown command"},
        {{}, 2, "usage"},
    };
    for (const FailureCase& c : cases) {
        std::vector<std::string> args = c.args;
        // The literal FILE is replaced here because file_ is only known once SetUp has run.
        for (std::string& a : args)
            if (a == "FILE") a = file_;
        const Outcome o = Run(args);
        EXPECT_EQ(o.status, c.status) << o.err;
        // find only requires the message to appear somewhere in stderr, so the rest of the text is
        // free to change.
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
    // results before the failing statement are printed; nothing of it is written
    EXPECT_EQ(Run({"sql", file_, "SELECT 1 X FROM DUAL", "select nada from dual", "--tsv"}).out, "X\n1\n");
}

// A file that is no KORVA database is named with the reason, and stays as it was: an empty
// one never becomes a database.
TEST_F(KorvaDbToolTest, AFileThatIsNoKorvaDatabaseIsRefusedAndLeftAsItIs)
{
    const std::string empty = folder_ + "/vazio.db";
    // The temporary ofstream creates a zero-byte file and closes it at once.
    std::ofstream{empty};
    const std::string folder = folder_ + "/pasta.db";
    std::filesystem::create_directory(folder);
    // Each refusal has to quote the exact path it was given, between single quotes.
    const FailureCase cases[] = {
        {{"sql", empty, "SELECT 1 X FROM DUAL"}, 1, "'" + empty + "': the file is empty, not a KORVA database"},
        {{"demo", empty}, 1, "'" + empty + "': the file is empty, not a KORVA database"},
        {{"sql", folder, "SELECT 1 X FROM DUAL"}, 1, "'" + folder + "': it is a folder, not a database file"},
        {{"clock", folder, "1"}, 1, "'" + folder + "': it is a folder, not a database file"},
    };
    for (const FailureCase& c : cases) {
        const Outcome o = Run(c.args);
        EXPECT_EQ(o.status, c.status) << o.err;
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    }
    // The refused empty file must still have zero bytes, and no file with the -wal suffix may have
    // appeared beside it.
    EXPECT_EQ(std::filesystem::file_size(empty), 0u);
    EXPECT_FALSE(std::filesystem::exists(empty + "-wal"));
}

TEST_F(KorvaDbToolTest, ClockSetsTheServerClockOffset)
{
    ASSERT_EQ(Run({"demo", file_}).status, 0);
    // The offset is in days: "-1" puts the server clock one day back, which matches Now().Val - 1
    // below.
    ASSERT_EQ(Run({"clock", file_, "-1"}).status, 0);
    // Taking the expected day both before and after the run keeps the test passing when midnight
    // falls between the two.
    const std::string before = DateToStr(TDateTime(Now().Val - 1));
    const Outcome o = Run({"sql", file_, "SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') D FROM DUAL", "--tsv"});
    const std::string after = DateToStr(TDateTime(Now().Val - 1));
    EXPECT_TRUE(o.out == "D\n" + before + "\n" || o.out == "D\n" + after + "\n") << o.out << o.err;
}

}  // namespace
