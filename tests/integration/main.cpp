#include <QCoreApplication>

#include <gtest/gtest.h>

// The integration tests start korva-host as a process of its own.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
