/*
 * Tests TDatabase and its connection against the fixture's SQLite file. The behaviours covered
 * are: process-wide lookup by name, connecting on first use with OnLogin and AfterConnect, and
 * using a handle made by another TDatabase. They also include the messages for files that cannot
 * be the database, lock waits, a file swapped under an open connection, transactions, savepoints
 * and one connection shared by two threads. Most tests act through TQuery objects that find the
 * database by name. Results are then checked with Value and Count, which read the file over a
 * separate connection. Two parameterised suites list the refused handles and bad files, each with
 * the message part it must raise.
 */
#include "DataTestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/data/Driver.h"
#include "platform/data/HostHandle.h"
#include "platform/data/TQuery.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class DatabaseTest : public DataTest {
protected:
    // Opens a query on the database's name and returns the first field of the first row as text.
    // The query is destroyed on return, which closes it.
    std::string Scalar(TDatabase& db, const std::string& sql)
    {
        TQuery q(db.DatabaseName());
        q.SQL().Add(sql);
        q.Open();
        return q.Fields(0).AsString();
    }
};

TEST_F(DatabaseTest, QueriesFindTheDatabaseByNameRegardlessOfCase)
{
    // Lookup ignores case, a second TDatabase with the same name in any case is refused, and a
    // destroyed TDatabase leaves the lookup.
    EXPECT_EQ(TDatabase::Find("data_base"), db_.get());
    EXPECT_EQ(TDatabase::Find("DATA_BASE"), db_.get());
    TQuery q("Data_base");
    q.SQL().Add("SELECT COUNT(*) FROM PACOTE");
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    EXPECT_TRUE(RaisesDbError([] { TDatabase twin("DATA_BASE"); }, "Duplicate database name"));
    {
        TDatabase other("Outra");
        EXPECT_EQ(TDatabase::Find("outra"), &other);
    }
    EXPECT_EQ(TDatabase::Find("outra"), nullptr);
}

TEST_F(DatabaseTest, AnOwnConnectionRunsAfterConnectOnceWithItsStatementsOnIt)
{
    int connects = 0;
    std::string seenUser;
    db_->Params().Add("USER NAME=abc");
    // OnLogin receives the login list built from the parameters, so the user name set above is
    // seen here.
    db_->OnLogin = [&](TDatabase&, TStringList& login) { seenUser = login.Values("USER NAME"); };
    // AfterConnect runs its statement on the connection being opened, before the caller's
    // statement. That is why the TEMP table already exists for the first SELECT.
    db_->AfterConnect = [&](TDatabase& db) {
        ++connects;
        TQuery setup(db.DatabaseName());
        setup.SQL().Add("CREATE TEMP TABLE SESSAO (EMPRESA NUMBER)");
        setup.ExecSQL();
    };
    // The connection opens lazily, when the first statement needs it.
    EXPECT_FALSE(db_->Connected());
    EXPECT_EQ(Scalar(*db_, "SELECT COUNT(*) FROM SESSAO"), "0");
    EXPECT_EQ(Scalar(*db_, "SELECT COUNT(*) FROM PACOTE"), "3");
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(seenUser, "abc");
    EXPECT_FALSE(db_->Attached());
    db_->Close();
    EXPECT_FALSE(db_->Connected());
    // TEMP tables belong to a connection. SESSAO exists again here only because reconnecting ran
    // AfterConnect a second time, as connects == 2 shows.
    EXPECT_EQ(Scalar(*db_, "SELECT COUNT(*) FROM SESSAO"), "0");
    EXPECT_EQ(connects, 2);
}

TEST_F(DatabaseTest, AFailingAfterConnectFailsTheStatementButKeepsTheConnection)
{
    int connects = 0;
    // The throw fails the first Open, but the connection stays open. The later Open does not run
    // AfterConnect again, so connects stays 1.
    db_->AfterConnect = [&](TDatabase&) {
        ++connects;
        throw EDatabaseError("role refused");
    };
    TQuery q("Data_Base");
    q.SQL().Add("SELECT COUNT(*) FROM PACOTE");
    EXPECT_TRUE(RaisesDbError([&] { q.Open(); }, "role refused"));
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(db_->Connected());
    q.Open();
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    EXPECT_EQ(connects, 1);
}

TEST_F(DatabaseTest, ClosingTheDatabaseClosesItsDataSets)
{
    TQuery a("Data_Base");
    a.SQL().Add("SELECT ID FROM PACOTE");
    a.Open();
    TQuery b("Data_Base");
    b.SQL().Add("SELECT DESCRICAO FROM PACOTE");
    b.Open();
    // DataSetCount counts the open datasets on this database. CloseDataSets closes them and keeps
    // the connection, while Close also closes any reopened ones, leaving the count at 0.
    EXPECT_EQ(db_->DataSetCount(), 2);
    db_->CloseDataSets();
    EXPECT_FALSE(a.Active());
    EXPECT_FALSE(b.Active());
    a.Open();
    db_->Close();
    EXPECT_FALSE(a.Active());
    EXPECT_EQ(db_->DataSetCount(), 0);
}

TEST_F(DatabaseTest, AnAttachedHandleIsUsedAsItIsAndNeverClosed)
{
    TDatabase host("Host");
    host.Params().Add("SERVER NAME=" + file_);
    AddTestLogin(host);
    host.Params().Add("BUSY TIMEOUT=321");
    // SESSAO is a TEMP table on the host's own connection, so reading it through db_ proves the
    // attached handle's connection is the one in use.
    host.Execute("CREATE TEMP TABLE SESSAO (NOME VARCHAR2(20))");
    host.Execute("INSERT INTO SESSAO VALUES ('host')");
    KorvaHostHandle* handle = host.CreateHostHandle();
    ASSERT_NE(handle, nullptr);

    int connects = 0;
    // Parameters are cleared so that db_ has nothing to open an own connection with while
    // attached.
    db_->Params().Clear();  // nothing to open an own connection with
    db_->AfterConnect = [&](TDatabase&) { ++connects; };
    db_->AttachHandle(handle);
    EXPECT_TRUE(db_->Attached());
    EXPECT_EQ(Scalar(*db_, "SELECT NOME FROM SESSAO"), "host");  // the host's own connection
    // AfterConnect does not run for an attached handle.
    EXPECT_EQ(connects, 0);
    db_->DetachHandle();
    EXPECT_FALSE(db_->Attached());
    db_->AttachHandle(handle);
    // Closing an attached database drops the handle without closing the host's connection. The
    // host still sees SESSAO and keeps its busy timeout of 321 rather than db_'s 200.
    db_->Close();
    EXPECT_FALSE(db_->Connected());

    EXPECT_EQ(Scalar(host, "SELECT NOME FROM SESSAO"), "host");
    EXPECT_EQ(Scalar(host, "PRAGMA busy_timeout"), "321");
    // Freeing the handle leaves the host's connection working.
    FreeHostHandle(handle);
    EXPECT_EQ(Scalar(host, "SELECT NOME FROM SESSAO"), "host");
}

TEST_F(DatabaseTest, ANullHandleAttachesNothing)
{
    // A null handle is ignored, so db_ falls back to opening its own connection.
    db_->AttachHandle(nullptr);
    EXPECT_FALSE(db_->Attached());
    EXPECT_EQ(Scalar(*db_, "SELECT COUNT(*) FROM PACOTE"), "3");  // an own connection, then
    EXPECT_FALSE(db_->Attached());
}

struct RefusedCase {
    // Labels the case in test names and in output.
    const char* name;
    // Alters a copy of a valid handle in one field.
    void (*damage)(KorvaHostHandle&);
    // Part of the message that AttachHandle must raise.
    const char* cause;
};

// gtest calls this to print the parameter in failure messages.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedHandleTest : public DataTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedHandleTest, AHandleThatIsNotOursIsRefused)
{
    TDatabase host("Host");
    host.Params().Add("SERVER NAME=" + file_);
    AddTestLogin(host);
    KorvaHostHandle* handle = host.CreateHostHandle();
    // The test damages a struct it owns, not the freed handle. The host stays alive for the whole
    // test.
    KorvaHostHandle copy = *handle;
    FreeHostHandle(handle);
    GetParam().damage(copy);
    EXPECT_TRUE(RaisesDbError([&] { db_->AttachHandle(&copy); }, GetParam().cause)) << GetParam().name;
    EXPECT_FALSE(db_->Attached());
    // A refused attach must leave db_ neither attached nor connected.
    EXPECT_FALSE(db_->Connected());
}

// The "freed" case zeroes the magic field and expects the same message as a wrong magic value. The
// last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Handles, RefusedHandleTest,
    ::testing::Values(RefusedCase{"magic", [](KorvaHostHandle& h) { h.magic = 0xDEADBEEF; }, "not a KORVA database handle"},
                      RefusedCase{"version", [](KorvaHostHandle& h) { h.version = 2; }, "layout version"},
                      RefusedCase{"driver", [](KorvaHostHandle& h) { std::strcpy(h.driver, "ORACLE"); },
                                  "driver 'ORACLE' is not supported"},
                      RefusedCase{"native", [](KorvaHostHandle& h) { h.native = nullptr; }, "holds no connection"},
                      RefusedCase{"freed", [](KorvaHostHandle& h) { h.magic = 0; }, "not a KORVA database handle"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

std::string FileBytes(const std::string& path)
{
    // A missing file leaves the stream failed, which gives "".
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes, std::streamoff at = 0)
{
    // Opening with in|out keeps the existing bytes and overwrites only from offset at; a file that
    // does not exist is not created.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What a file named as the database holds, made from the test database where it needs one.
enum class Shape { Missing, Folder, Empty, Text, OtherDatabase, DamagedSchema, DamagedUsers };

struct FileCase {
    Shape shape;
    const char* cause;  // what the message says after the file's name
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.cause;
}

class DatabaseFileTest : public DataTest, public ::testing::WithParamInterface<FileCase> {
protected:
    // Builds causa.db in the chosen shape and returns its path; Missing creates nothing.
    std::string Make(Shape shape)
    {
        const std::string path = dir_.File("causa.db");
        // The fixture's page size is read so that the damage covers whole pages.
        const int pageSize = std::stoi(Value("PRAGMA page_size"));
        const std::string junk(static_cast<size_t>(pageSize), '\xA5');
        switch (shape) {
        case Shape::Missing: break;
        case Shape::Folder: std::filesystem::create_directory(path); break;
        // The temporary ofstream creates a zero-length file and closes at once.
        case Shape::Empty: std::ofstream(path, std::ios::binary); break;
        case Shape::Text: std::ofstream(path) << "not a database at all, just text long enough to be read as a header....."; break;
        case Shape::OtherDatabase: RawExec(path, "CREATE TABLE T (A NUMBER); INSERT INTO T VALUES (1);"); break;
        case Shape::DamagedSchema:  // the page that lists the tables, past the file header
            std::filesystem::copy_file(file_, path);
            // Keeps the 100-byte SQLite file header, so the file still looks like a database, and
            // overwrites the rest of page 1. For example, a page size of 4096 writes 3996 filler
            // bytes at offset 100.
            WriteBytes(path, junk.substr(100), 100);
            break;
        case Shape::DamagedUsers:  // the tables are listed; the users' page is garbage
            std::filesystem::copy_file(file_, path);
            // Root pages are numbered from 1, so page n starts at (n-1)*pageSize. For example,
            // rootpage 3 with 4096-byte pages is overwritten from offset 8192.
            WriteBytes(path, junk, (std::stoi(Value("SELECT rootpage FROM sqlite_master WHERE name = 'korva$user'")) - 1) * pageSize);
            break;
        }
        return path;
    }
};

// Each reason why a file cannot be the database is named, and nothing is written to the file.
TEST_P(DatabaseFileTest, SaysWhyTheFileCannotBeTheDatabase)
{
    const std::string path = Make(GetParam().shape);
    // The bytes are captured so the test can show that Open wrote nothing to the file.
    const std::string before = std::filesystem::is_regular_file(path) ? FileBytes(path) : std::string();
    db_->Params().SetValue("SERVER NAME", path);
    EXPECT_TRUE(RaisesDbError([&] { db_->Open(); }, "Cannot open database file '" + path + "': " + GetParam().cause));
    EXPECT_FALSE(db_->Connected());
    // A missing file must not be created by the failed Open.
    EXPECT_EQ(std::filesystem::exists(path), GetParam().shape != Shape::Missing);
    if (std::filesystem::is_regular_file(path)) {
        EXPECT_EQ(FileBytes(path), before);
        EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, DatabaseFileTest,
    ::testing::Values(FileCase{Shape::Missing, "the file does not exist"},
                      FileCase{Shape::Folder, "it is a folder, not a database file"},
                      FileCase{Shape::Empty, "the file is empty, not a KORVA database"},
                      FileCase{Shape::Text, "the file is damaged or is no database (file is not a database)"},
                      FileCase{Shape::OtherDatabase, "it is not a KORVA database (it holds no KORVA users)"},
                      FileCase{Shape::DamagedSchema, "the file is damaged (database disk image is malformed)"},
                      FileCase{Shape::DamagedUsers, "the file is damaged (database disk image is malformed)"}));

TEST_F(DatabaseTest, NoDatabaseFileIsNamedAsSuch)
{
    db_->Params().SetValue("SERVER NAME", "");
    EXPECT_TRUE(RaisesDbError([&] { db_->Open(); }, "no database file is given (parameter SERVER NAME)"));
}

// Takes the effective user id of "nobody" while alive, so that file modes apply to root too.
class AsNobody {
public:
    // Switches only when running as root. Usable is false only when still root, because root
    // ignores file modes and the test would prove nothing.
    AsNobody() : switched_(geteuid() == 0 && seteuid(65534) == 0) {}
    ~AsNobody()
    {
        if (switched_) (void)seteuid(0);
    }
    bool Usable() const { return switched_ || geteuid() != 0; }

private:
    bool switched_;
};

TEST_F(DatabaseTest, AReadOnlyDatabaseFileIsRefused)
{
    const std::string ro = dir_.File("somente-leitura.db");
    std::filesystem::copy_file(file_, ro);
    // Done before AsNobody, since after the switch the user can no longer change these modes. 0755
    // lets the switched user reach the file inside.
    chmod(dir_.Path().c_str(), 0755);
    chmod(ro.c_str(), 0444);
    db_->Params().SetValue("SERVER NAME", ro);
    AsNobody nobody;
    if (!nobody.Usable()) GTEST_SKIP() << "cannot drop root privileges here";
    EXPECT_TRUE(RaisesDbError([&] { db_->Open(); }, "'" + ro + "': the file is read-only"));
    EXPECT_FALSE(db_->Connected());
}

TEST_F(DatabaseTest, ALockedDatabaseWaitsForTheBusyTimeOutThenFails)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock on a separate connection and holds it until the
    // ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO PACOTE (ID, DESCRICAO) VALUES (9, 'OUTRO');", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    TQuery q("Data_Base");
    q.SQL().Add("INSERT INTO PACOTE (ID, DESCRICAO) VALUES (8, 'OITO')");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(RaisesDbError([&] { q.ExecSQL(); }, "is locked"));
    // BUSY TIMEOUT is 200 ms; 150 ms leaves a margin for timer coarseness.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_TRUE(RaisesDbError([&] { db_->StartTransaction(); }, "is locked"));
    // A failed StartTransaction leaves no transaction recorded as open.
    EXPECT_FALSE(db_->InTransaction());
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    q.ExecSQL();
    // Row 9 was rolled back and row 8 now goes in, so the table holds 3 + 1 = 4 rows.
    EXPECT_EQ(Count("PACOTE"), 4);
}

// A file removed, or another put in its place, while the connection is open: what it wrote
// would reach only the lost file, so every statement and commit fails saying so, and the file
// now at the path is left as it was.
TEST_F(DatabaseTest, ADatabaseFileRemovedOrReplacedWhileOpenFailsEveryStatement)
{
    const struct {
        const char* what;
        bool replace;
    } cases[] = {{"removed", false}, {"replaced", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reopening makes each case start on the file now at the path.
        db_->Close();
        db_->Open();
        TQuery insert("Data_Base");
        insert.SQL().Add("INSERT INTO PACOTE (ID, DESCRICAO) VALUES (:id, 'NOVO')");
        insert.ParamByName("id").SetAsInteger(10);
        insert.ExecSQL();
        const std::string copy = dir_.File("copia.db");
        // The TRUNCATE checkpoint moves committed row 10 from the WAL into the main file, so the
        // copy holds rows 1, 2, 3 and 10.
        RawExec(file_, "PRAGMA wal_checkpoint(TRUNCATE)");
        std::filesystem::copy_file(file_, copy, std::filesystem::copy_options::overwrite_existing);
        db_->StartTransaction();
        insert.ParamByName("id").SetAsInteger(11);
        insert.ExecSQL();
        // Row 11 exists only inside the open transaction when the file is swapped or removed.
        if (c.replace) std::filesystem::rename(copy, file_);
        else std::filesystem::remove(file_);
        const std::string message = "Database '" + file_ + "' was removed or replaced while it was open";
        EXPECT_TRUE(RaisesDbError([&] { db_->Commit(); }, message));
        insert.ParamByName("id").SetAsInteger(12);
        EXPECT_TRUE(RaisesDbError([&] { insert.ExecSQL(); }, message));
        EXPECT_TRUE(RaisesDbError([&] { Scalar(*db_, "SELECT COUNT(*) FROM PACOTE"); }, message));
        // Rollback must still work so the database can leave the failed transaction.
        db_->Rollback();
        if (!c.replace) std::filesystem::rename(copy, file_);
        // The file now at the path holds none of rows 11 and 12.
        EXPECT_EQ(Value("SELECT GROUP_CONCAT(ID) FROM PACOTE"), "1,2,3,10");
        // The cleanup restores the three rows so the next case starts alike.
        RawExec(file_, "DELETE FROM PACOTE WHERE ID = 10");
    }
}

TEST_F(DatabaseTest, TransactionsCommitAndRollBack)
{
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_TRUE(RaisesDbError([&] { db_->Commit(); }, "No transaction is active"));
    db_->StartTransaction();
    EXPECT_TRUE(db_->InTransaction());
    EXPECT_TRUE(RaisesDbError([&] { db_->StartTransaction(); }, "already active"));
    db_->Execute("DELETE FROM PACOTE WHERE ID = 1");
    // Count uses another connection, which does not see the uncommitted delete.
    EXPECT_EQ(Count("PACOTE"), 3);  // not yet seen by others
    db_->Rollback();
    EXPECT_FALSE(db_->InTransaction());
    EXPECT_EQ(Count("PACOTE"), 3);
    db_->StartTransaction();
    // Execute returns the number of rows changed.
    EXPECT_EQ(db_->Execute("DELETE FROM PACOTE WHERE ID = 1"), 1);
    db_->Commit();
    EXPECT_EQ(Count("PACOTE"), 2);
}

// Reads the rest of the query and checks that it holds exactly IDs from..to in order.
void ExpectIds(TQuery& q, int from, int to)
{
    int expected = from;
    for (; !q.Eof(); q.Next()) {
        // ASSERT leaves the function at the first mismatch. With every row present, expected ends
        // at to+1; for example, 10 to 3000 reads 2991 rows.
        ASSERT_EQ(q.FieldByName("ID").AsInteger(), expected);
        ++expected;
    }
    EXPECT_EQ(expected, to + 1);
}

TEST_F(DatabaseTest, CommitAndRollbackDoNotDisturbAnOpenQuery)
{
    FillBig(3000);
    TQuery q("Data_Base");
    q.SQL().Add("SELECT ID, NOME FROM BIG");  // read straight from the table, in insertion order
    q.Open();
    // MoveBy(9) from ID 1 lands on ID 10.
    q.MoveBy(9);
    // Rows are fetched in batches, so far fewer than 3000 are loaded at this point.
    EXPECT_LT(q.FetchedCount(), 100);

    db_->StartTransaction();
    db_->Execute("DELETE FROM BIG WHERE ID % 3 = 0");
    db_->Execute("CREATE TABLE NOVA (X NUMBER)");  // a schema change makes the engine abort its readers
    TQuery during("Data_Base");
    during.SQL().Add("SELECT ID FROM BIG");
    during.Open();
    // Open sits on ID 1, and Next reaches 2 because the transaction deleted 3.
    during.Next();
    EXPECT_EQ(during.FieldByName("ID").AsInteger(), 2);
    db_->Rollback();
    // The open query must still return every original row despite the schema change and the
    // rollback.
    ExpectIds(q, 10, 3000);
    during.Next();
    EXPECT_EQ(during.FieldByName("ID").AsInteger(), 4);  // it keeps what it saw when it opened

    TQuery again("Data_Base");
    again.SQL().Add("SELECT ID FROM BIG");
    // Opened before the insert, it must not see the 3000 committed copies.
    again.Open();
    db_->StartTransaction();
    db_->Execute("INSERT INTO BIG SELECT ID + 3000, NOME FROM BIG");
    db_->Commit();
    ExpectIds(again, 1, 3000);
    EXPECT_EQ(Count("BIG"), 6000);
}

TEST_F(DatabaseTest, AWriteOnTheSameConnectionDoesNotShowUpInAnOpenQuery)
{
    TQuery list("Data_Base");
    list.SQL().Add("SELECT ID FROM PACOTE ORDER BY ID");
    list.Open();
    TQuery ins("Data_Base");
    ins.SQL().Add("INSERT INTO PACOTE (ID, DESCRICAO) VALUES (4, 'QUATRO')");
    ins.ExecSQL();
    // The new row 4 stays out of the list that was opened before the insert.
    ExpectIds(list, 1, 3);
}

TEST_F(DatabaseTest, AFailedStatementLeavesNoPartialWrite)
{
    TQuery q("Data_Base");
    q.SQL().Add("INSERT INTO PACOTE (ID, DESCRICAO) VALUES (7, 'SETE');");
    // The second statement breaks the primary key on ID 1. The whole ExecSQL is undone, including
    // row 7.
    q.SQL().Add("INSERT INTO PACOTE (ID, DESCRICAO) VALUES (1, 'REPETIDO');");
    EXPECT_THROW(q.ExecSQL(), EDatabaseError);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM PACOTE WHERE ID = 7"), "0");

    TQuery copy("Data_Base");
    // Rows 11 and 12 go in before the NULL description from ID 3 fails the statement. All of it is
    // undone, so the count stays 3.
    copy.SQL().Add("INSERT INTO PACOTE (ID, DESCRICAO) SELECT ID + 10, CASE WHEN ID = 3 THEN NULL ELSE 'C' END FROM PACOTE");
    EXPECT_TRUE(RaisesDbError([&] { copy.ExecSQL(); }, "NOT NULL"));
    EXPECT_EQ(Count("PACOTE"), 3);

    db_->StartTransaction();
    db_->Execute("INSERT INTO PACOTE (ID, DESCRICAO) VALUES (5, 'CINCO')");
    EXPECT_THROW(q.ExecSQL(), EDatabaseError);
    // The failed statement does not end the transaction, so row 5 survives the commit.
    EXPECT_TRUE(db_->InTransaction());  // the failure undid only its own statement
    db_->Commit();
    EXPECT_EQ(Value("SELECT group_concat(ID) FROM PACOTE"), "1,2,3,5");
}

TEST_F(DatabaseTest, EndingAUnitThatIsNotOpenRaisesAClearError)
{
    // Works on the driver connection directly to check its savepoint stack.
    DriverConnection& connection = db_->Connection();
    EXPECT_TRUE(RaisesDbError([&] { connection.RollbackToSavePoint(); }, "No savepoint is open"));
    EXPECT_TRUE(RaisesDbError([&] { connection.ReleaseSavePoint(); }, "No savepoint is open"));
    connection.SavePoint();
    connection.ReleaseSavePoint();
    EXPECT_TRUE(RaisesDbError([&] { connection.ReleaseSavePoint(); }, "No savepoint is open"));
    // The connection stays usable after the refused calls.
    EXPECT_EQ(Scalar(*db_, "SELECT COUNT(*) FROM PACOTE"), "3");
}

TEST_F(DatabaseTest, StatementsFromTwoThreadsShareTheConnection)
{
    FillBig(500);
    // Both threads update the counter, so it is atomic.
    std::atomic<int> failures{0};
    std::thread writer([&] {
        try {
            TQuery ins("Data_Base");
            ins.SQL().Add("INSERT INTO BIG (ID, NOME) VALUES (:ID, :NOME)");
            // Inserts IDs 1001 to 1200, outside the reader's range.
            for (int i = 1; i <= 200; ++i) {
                ins.ParamByName("ID").SetAsInteger(1000 + i);
                ins.ParamByName("NOME").SetAsString("W" + std::to_string(i));
                ins.ExecSQL();
            }
        } catch (const std::exception&) {
            ++failures;
        }
    });
    std::thread reader([&] {
        try {
            for (int round = 0; round < 20; ++round) {
                TQuery q("Data_Base");
                q.SQL().Add("SELECT ID, NOME FROM BIG WHERE ID <= 500 ORDER BY ID");
                q.Open();
                int n = 0;
                for (; !q.Eof(); q.Next()) ++n;
                // Each read must see exactly the 500 filled rows, whatever the writer is doing.
                if (n != 500) ++failures;
            }
        } catch (const std::exception&) {
            ++failures;
        }
    });
    writer.join();
    reader.join();
    EXPECT_EQ(failures.load(), 0);
    // 500 filled rows plus 200 inserted gives 700.
    EXPECT_EQ(Count("BIG"), 700);
}

}  // namespace
