#pragma once

#include "HostEntrySupport.h"

#include <gtest/gtest.h>

// The framework started in this process as a plug-in starts it, synchronised with the test
// host's handle; LibExit and the unload's freeing at the end.
class InProcessLibrary : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file the library reads (KORVA_SETTINGS), put back after the test.
    EnvironmentGuard settings{"KORVA_SETTINGS"};
    KorvaTestDatabase database;
    TestHost host{database};
};
