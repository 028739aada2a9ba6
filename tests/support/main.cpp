#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs with an application object on the offscreen platform, as the
// module runs inside a GUI host.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
