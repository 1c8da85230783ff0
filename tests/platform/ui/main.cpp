#include "platform/ui/TApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

// Widget tests run on a real QApplication (offscreen); the library's application object uses
// it as a plug-in uses the host's, and frees what it still owns before the QApplication goes.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    Application().FreeOwned();
    return result;
}
