// ExibeForm behind an Ex_F_ export: the clock check, the modal and modeless paths, and what a
// failure leaves, through the test plug-in's window.

#include "HostEntrySupport.h"
#include "LoadedPlugin.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr double kSecond = 1.0 / 86400.0;
// The exact text the clock warning box must show.
const char* const kWarning = "Data/hora do servidor é muito diferente do computador local.";

class ModuleOpening : public ::testing::Test {
protected:
    // The plug-in is loaded only after the settings are written, so it reads this test's settings.
    // Synchronise then hands it the host's handle.
    void SetUp() override
    {
        settings.Set(database.WriteSettings());
        plugin = std::make_unique<LoadedPlugin>(TestModuleLibrary());
    }
    void Synchronise() { plugin->DBSync(host.Handle()); }

    EnvironmentGuard settings{"KORVA_SETTINGS"};
    KorvaTestDatabase database;
    TestHost host{database};
    std::unique_ptr<LoadedPlugin> plugin;
};

struct ClockCase {
    const char* name;
    double serverAhead;  // days
    bool opens;
};

// Lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const ClockCase& c, std::ostream* out)
{
    *out << c.name;
}

class ModalClockCheck : public ModuleOpening, public ::testing::WithParamInterface<ClockCase> {};

// The server clock counts whole seconds, so "exactly 0.125 day" is tried with the server
// ahead; with the local clock ahead the check is tried one second past the limit.
TEST_P(ModalClockCheck, OpensTheWindowOrWarnsAndFreesItEitherWay)
{
    Synchronise();
    database.SetClockOffset(GetParam().serverAhead);
    std::string warning;
    // Both watchers exist before the blocking modal call, and their timers fire inside the modal
    // loop. The first records the warning's text and dismisses it. The second closes the window,
    // which ends the modal loop.
    WindowWatcher box("MessageDlg", [&](QWidget* w) { warning = AcceptMessageBox(w); });
    QPointer<QWidget> shown;
    WindowWatcher window("F_JanelaTeste", [&](QWidget* w) {
        shown = w;
        w->close();
    });

    // Returns once a watcher has dismissed either the window or the warning.
    plugin->Open("Ex_F_JanelaTeste", true);

    if (GetParam().opens) {
        EXPECT_TRUE(window.Seen());
        EXPECT_EQ(warning, "");
        EXPECT_EQ(plugin->Probe("events"), "created,shown,destroyed");
    } else {
        EXPECT_FALSE(window.Seen());
        EXPECT_EQ(warning, kWarning);
        EXPECT_EQ(plugin->Probe("events"), "created,destroyed") << "created, never shown, freed";
    }
    // In both outcomes the window object is freed: the probe answers 0 and the QPointer has been
    // cleared.
    EXPECT_EQ(plugin->Probe("window"), "0");
    EXPECT_TRUE(shown.isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, ModalClockCheck,
    ::testing::Values(ClockCase{"SameTime", 0, true}, ClockCase{"ServerExactlyThreeHoursAhead", 0.125, true},
                      ClockCase{"ServerThreeHoursAndTwoSecondsAhead", 0.125 + 2 * kSecond, false},
                      ClockCase{"LocalThreeHoursAndOneSecondAhead", -0.125 - kSecond, false},
                      ClockCase{"ServerDaysBehind", -3, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Modeless opens skip the clock check even with the server three days ahead, so no warning
// appears. Each open makes a new window with its own object name.
TEST_F(ModuleOpening, ModelessWindowsOpenWithoutClockCheckAndLiveUntilUnload)
{
    Synchronise();
    database.SetClockOffset(3);
    std::string warning;
    WindowWatcher box("MessageDlg", [&](QWidget* w) { warning = AcceptMessageBox(w); });

    plugin->Open("Ex_F_JanelaTeste", false);
    plugin->Open("Ex_F_JanelaTeste", false);
    // Lets both shows take effect before the visible windows are listed.
    QApplication::processEvents();

    QList<QPointer<QWidget>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName().startsWith("F_JanelaTeste") && widget->isVisible())
            windows.append(widget);
    }
    ASSERT_EQ(windows.size(), 2);
    EXPECT_NE(windows[0]->objectName(), windows[1]->objectName());
    EXPECT_EQ(warning, "");
    EXPECT_EQ(plugin->Probe("events"), "created,shown,created,shown");

    windows.front()->close();
    QApplication::processEvents();
    EXPECT_FALSE(windows.front().isNull()) << "closing a modeless window hides it";

    plugin->LibExit();
    // Unload, not LibExit, frees these windows.
    EXPECT_FALSE(windows.back().isNull()) << "LibExit leaves module windows to the application object";
    plugin->Unload();
    for (const auto& window : windows)
        EXPECT_TRUE(window.isNull()) << "unloading frees what the application object owns";
    EXPECT_FALSE(LoadedPlugin::IsLoaded(TestModuleLibrary()));
}

// Without DBSync, the open logs on from the settings and runs the NLS routine and then the company
// routine.
TEST_F(ModuleOpening, BeforeDBSyncTheWindowOpensOnAConnectionFromTheSettings)
{
    plugin->Open("Ex_F_JanelaTeste", false);
    EXPECT_EQ(plugin->Probe("events"), "created,shown");
    EXPECT_EQ(plugin->Probe("afterconnect"), "1");
    EXPECT_EQ(database.Log(), (std::vector<std::string>{"SET_NLS=", "SET_EMPRESA=1"}));
}

TEST_F(ModuleOpening, FailedServerTimeLeavesTheWindowAliveAndUnshownInBothModes)
{
    // Reloaded after rewriting the settings, because the library reads them at start.
    plugin.reset();
    settings.Set(database.WriteSettings({{"SERVER NAME", database.Folder() + "/ausente.db"}}));
    plugin = std::make_unique<LoadedPlugin>(TestModuleLibrary());

    // A missing database file makes Open throw in both modes. The window has been created but is
    // never shown and stays alive, which is why the events read "created,created" until Unload
    // frees the windows.
    for (bool modal : {true, false}) {
        EXPECT_THROW(plugin->Open("Ex_F_JanelaTeste", modal), std::exception);
        EXPECT_EQ(plugin->Probe("window"), "1");
        EXPECT_EQ(VisibleWindow("F_JanelaTeste"), nullptr);
    }
    EXPECT_EQ(plugin->Probe("events"), "created,created");
    plugin->Unload();
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->objectName().startsWith("F_JanelaTeste"));
}

TEST_F(ModuleOpening, FailedCreationLeavesNoWindowAndReachesTheHost)
{
    Synchronise();
    {
        // The guard sets the variable only for this block, so the probes below run without it.
        const EnvironmentGuard failing("KORVA_TEST_CREATE_FAILS", "1");
        try {
            plugin->Open("Ex_F_JanelaTeste", true);
            ADD_FAILURE() << "the creation failure did not reach the host";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), "Falha ao criar a janela de teste");
        }
    }
    EXPECT_EQ(plugin->Probe("window"), "0");
    EXPECT_EQ(VisibleWindow("F_JanelaTeste"), nullptr);
}

// A failing show handler, modal or not: the window goes unseen and the failure reaches the host
// (no error window, which would hold the export in a modal loop).
TEST_F(ModuleOpening, FailedShowFreesTheWindowAndReachesTheHostInBothModes)
{
    Synchronise();
    for (const bool modal : {true, false}) {
        SCOPED_TRACE(modal ? "modal" : "modeless");
        // Set before and unset after each open, so the probes run without it and the next mode
        // starts from the same state.
        setenv("KORVA_TEST_SHOW_FAILS", "1", 1);
        std::string message;
        try {
            plugin->Open("Ex_F_JanelaTeste", modal);
        } catch (const std::exception& error) {
            message = error.what();
        }
        unsetenv("KORVA_TEST_SHOW_FAILS");
        EXPECT_EQ(message, "Falha ao mostrar a janela de teste");
        EXPECT_EQ(plugin->Probe("window"), "0");
        EXPECT_EQ(VisibleWindow("F_JanelaTeste"), nullptr);
        // No error window may appear either, because it would hold the export in a modal loop.
        EXPECT_EQ(VisibleWindow("F_Erro"), nullptr);
    }
}

}  // namespace
