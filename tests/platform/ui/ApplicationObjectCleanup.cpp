// Linked into a test program whose tests use the library's application object: at the end of
// the run it frees what that object still owns, before the QApplication goes, as the plug-in's
// unload does.

#include "platform/ui/TApplication.h"

#include <gtest/gtest.h>

namespace {

class ApplicationObjectCleanup : public ::testing::Environment {
public:
    void TearDown() override { Application().FreeOwned(); }
};

::testing::Environment* const kCleanup = ::testing::AddGlobalTestEnvironment(new ApplicationObjectCleanup);

}  // namespace
