#include "platform/ui/TApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

// The dialogs run on a real QApplication (offscreen), as inside the host; the library's
// application object frees what it still owns before the QApplication goes.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    Application().FreeOwned();
    return result;
}
