#include "ViewerFixture.h"

#include "platform/ui/TApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

// The viewer runs on a real QApplication (offscreen), as the plug-in's windows run on the
// host's, with the library started as its load starts it.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    StartGrfLibrary();
    int result = RUN_ALL_TESTS();
    StopGrfLibrary();
    Application().FreeOwned();
    return result;
}
