#include <QCoreApplication>

#include <gtest/gtest.h>

// The thread tests run with a Qt application so that synchronised calls can also be served by
// the UI thread's event loop, as they are in a plug-in.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
