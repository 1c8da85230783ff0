#include "LabelWindowFixture.h"

#include "platform/ui/TApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

// The window runs on a real QApplication (offscreen), as the plug-in's windows run on the
// host's, with the library started as its load starts it.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    StartLabelLibrary();
    int result = RUN_ALL_TESTS();
    StopLabelLibrary();
    Application().FreeOwned();
    return result;
}
