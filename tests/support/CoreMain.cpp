#include <QCoreApplication>
#include <gtest/gtest.h>

// The test programs of the layers without widgets run with a core application object.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
