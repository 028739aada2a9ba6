#include <QApplication>
#include <gtest/gtest.h>

// The test programs of the screens run with an application object on the offscreen platform,
// as the module runs inside a GUI host.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
