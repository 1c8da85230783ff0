#include "platform/ui/TApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

// The windows run on a real QApplication (offscreen), as a plug-in's windows run on the host's.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    Application().FreeOwned();
    return result;
}
