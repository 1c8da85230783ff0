#include <QApplication>

#include <gtest/gtest.h>

// The tests load the plug-ins into this process as a host does: its QApplication exists
// before any plug-in is loaded.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
