// The main of every Qt test program: the tests run on a Qt application of the kind the program
// links (KORVA_TEST_QT_WIDGETS: QApplication, KORVA_TEST_QT_GUI: QGuiApplication, else
// QCoreApplication), made before any test, as the host's exists before any plug-in is loaded.
// Windows are offscreen unless QT_QPA_PLATFORM says otherwise. Work to do around the whole run
// (starting a library, freeing what its application object still owns) goes into a global
// test environment of the program.

#if defined(KORVA_TEST_QT_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#elif defined(KORVA_TEST_QT_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
