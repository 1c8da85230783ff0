// The session hand-over of DBSync, seen through the test plug-in loaded as a host loads it.

#include "HostEntrySupport.h"
#include "LoadedPlugin.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test writes settings that point at the test database and loads the plug-in afresh. The host
// supplies a handle attached to that same database.
class SessionHandOver : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings.Set(database.WriteSettings());
        plugin = std::make_unique<LoadedPlugin>(TestModuleLibrary());
    }

    // Members are built in declaration order, so the database exists before the host that takes
    // it. The plug-in, declared last, is unloaded first.
    EnvironmentGuard settings{"KORVA_SETTINGS"};
    KorvaTestDatabase database;
    TestHost host{database};
    std::unique_ptr<LoadedPlugin> plugin;
};

// Only rows whose name starts with *BDE* become parameters. They are ordered by the third
// argument, so LANGUAGE (1) comes before USER NAME (2). Every *BDE* in a name is dropped, as
// "*BDE*A*BDE*B" becomes "AB". Duplicates keep their order, and Values gives the first of them. A
// null value becomes empty. The lowercase row and the unprefixed row are left in the table, hence
// the count of 2.
TEST_F(SessionHandOver, RowsBecomeTheParameterListInTheirOrderAndAreDeleted)
{
    database.AddSessionRow("*BDE*USER NAME", "abc", 2);
    database.AddSessionRow("*BDE*LANGUAGE", "2", 1);
    database.AddSessionRow("*BDE*A*BDE*B", "x", 3);
    database.AddSessionRow("*BDE*DUP", "primeiro", 4);
    database.AddSessionRow("*BDE*DUP", "segundo", 5);
    database.AddSessionRow("*BDE*NULO", Variant(), 6);
    database.AddSessionRow("*bde*minusculo", "y", 0);
    database.AddSessionRow("OUTRO", "z", 7);

    plugin->DBSync(host.Handle());

    EXPECT_EQ(plugin->Probe("params"), "LANGUAGE=2\r\nUSER NAME=abc\r\nAB=x\r\nDUP=primeiro\r\nDUP=segundo\r\nNULO=\r\n");
    EXPECT_EQ(plugin->Probe("value:DUP"), "primeiro");
    EXPECT_EQ(plugin->Probe("language"), "2");
    EXPECT_EQ(plugin->Probe("attached"), "1");
    EXPECT_EQ(database.SessionRowCount(), 2) << "only the rows named *BDE*... are consumed";
}

TEST_F(SessionHandOver, NoRowsGiveAnEmptyListAndPortuguese)
{
    database.AddSessionRow("*BDE*LANGUAGE", "3", 1);
    plugin->DBSync(host.Handle());
    ASSERT_EQ(plugin->Probe("language"), "3");

    // The second hand-over finds no rows because the first consumed them. It empties the list and
    // sets the language back to 1 rather than keeping 3.
    plugin->DBSync(host.Handle());
    EXPECT_EQ(plugin->Probe("params"), "");
    EXPECT_EQ(plugin->Probe("language"), "1");
    EXPECT_EQ(plugin->Probe("attached"), "1");
}

TEST_F(SessionHandOver, LanguageIsTheIntegerOfItsRowElsePortuguese)
{
    struct Case {
        const char* value;
        const char* language;
    };
    // Only the rows "1", "2" and "3" set their own language. Text, a fraction, an empty value, 7
    // and no row at all give 1. Each hand-over consumes its row, so every case starts from an
    // empty table.
    const Case cases[] = {{"2", "2"}, {"3", "3"}, {"1", "1"}, {"abc", "1"}, {"2.5", "1"}, {"", "1"}, {"7", "1"}, {nullptr, "1"}};
    for (const Case& c : cases) {
        if (c.value)
            database.AddSessionRow("*BDE*LANGUAGE", c.value, 1);
        plugin->DBSync(host.Handle());
        EXPECT_EQ(plugin->Probe("language"), c.language) << "LANGUAGE=" << (c.value ? c.value : "(no row)");
    }
}

TEST_F(SessionHandOver, RefusedHandleLeavesTheConnectionDetachedWithItsParameters)
{
    // A good hand-over sets LANGUAGE=2 first. A second row is then queued to show that a refused
    // hand-over leaves it unread.
    database.AddSessionRow("*BDE*LANGUAGE", "2", 1);
    plugin->DBSync(host.Handle());
    database.AddSessionRow("*BDE*LANGUAGE", "3", 1);

    // A copy of the real handle with one bit of magic flipped differs from a valid handle only in
    // that field. The plain text buffer has no handle layout at all.
    KorvaHostHandle forged = *static_cast<KorvaHostHandle*>(host.Handle());
    forged.magic ^= 1;
    char garbage[64] = "not a handle";
    for (void* handle : {static_cast<void*>(&forged), static_cast<void*>(garbage)}) {
        try {
            plugin->DBSync(handle);
            ADD_FAILURE() << "a foreign handle was accepted";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find("Invalid database handle"), std::string::npos) << error.what();
        }
        // After each refusal the connection is detached, but the parameters and the language from
        // the earlier good hand-over are kept.
        EXPECT_EQ(plugin->Probe("attached"), "0");
        EXPECT_EQ(plugin->Probe("params"), "LANGUAGE=2\r\n");
        EXPECT_EQ(plugin->Probe("language"), "2");
    }
    EXPECT_EQ(database.SessionRowCount(), 1) << "the rows of a refused hand-over stay";
}

TEST_F(SessionHandOver, AttachedHandleRunsNoneOfTheAfterConnectSteps)
{
    // With a host handle, the plug-in works on the host's session as it stands. The company is the
    // 7 the host set, not the DEFAULT COMPANY row. The after-connect handler never runs, and the
    // log holds only the host's own call.
    host.Execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(7); END;");
    database.AddSessionRow("*BDE*DEFAULT COMPANY", "12", 1);
    plugin->DBSync(host.Handle());

    EXPECT_EQ(plugin->Probe("empresa"), "7") << "the host's session company";
    EXPECT_EQ(plugin->Probe("afterconnect"), "0");
    EXPECT_EQ(database.Log(), std::vector<std::string>{"SET_EMPRESA=7"});
}

TEST_F(SessionHandOver, NullHandleConnectsFromTheSettingsThenFromTheHandedOverParameters)
{
    database.AddSessionRow("*BDE*SERVER NAME", database.Path(), 1);
    database.AddSessionRow("*BDE*USER NAME", KorvaTestDatabase::kUser, 2);
    database.AddSessionRow("*BDE*DEFAULT COMPANY", "12", 3);

    // A null handle makes the library open a connection of its own from the settings to read the
    // session rows. That connection runs after-connect once (company 1) and is closed again. The
    // next query reconnects from the handed-over parameters and runs after-connect with company
    // 12. The repeated probe does not connect a third time. The settings password never shows in
    // the parameter text.
    plugin->DBSync(nullptr);
    EXPECT_EQ(database.SessionRowCount(), 0);
    EXPECT_EQ(plugin->Probe("afterconnect"), "1") << "the session rows were read on a connection of its own";
    EXPECT_EQ(plugin->Probe("connected"), "0") << "that connection closed with the detach";
    EXPECT_EQ(database.Log(), (std::vector<std::string>{"SET_NLS=", "SET_EMPRESA=1"}));

    EXPECT_EQ(plugin->Probe("empresa"), "12");
    EXPECT_EQ(plugin->Probe("empresa"), "12");
    EXPECT_EQ(plugin->Probe("afterconnect"), "2") << "once per connection";
    EXPECT_EQ(database.Log(), (std::vector<std::string>{"SET_NLS=", "SET_EMPRESA=1", "SET_NLS=", "SET_EMPRESA=12"}));
    EXPECT_EQ(plugin->Probe("params").find(KorvaTestDatabase::kPassword), std::string::npos);
}

TEST_F(SessionHandOver, DefaultCompanyOfAnOwnConnectionIsItsNumberElseOne)
{
    struct Case {
        const char* value;
        const char* company;
    };
    // On an own connection, DEFAULT COMPANY decides the company when its trimmed text is a number,
    // so " 4 " gives 4. An absent or non-numeric value gives 1.
    for (const Case& c : {Case{nullptr, "1"}, Case{"abc", "1"}, Case{"12", "12"}, Case{" 4 ", "4"}}) {
        database.AddSessionRow("*BDE*SERVER NAME", database.Path(), 1);
        if (c.value)
            database.AddSessionRow("*BDE*DEFAULT COMPANY", c.value, 2);
        plugin->DBSync(nullptr);
        EXPECT_EQ(plugin->Probe("empresa"), c.company) << "DEFAULT COMPANY=" << (c.value ? c.value : "(absent)");
    }
}

}  // namespace
