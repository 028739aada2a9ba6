#include "runtime/TDataModule_Library.h"
#include "ui/GridLocalizer.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The grid's translation file sits beside the host's executable (here, the test program).
class GridTranslation : public ::testing::Test {
protected:
    const QString path = TDataModule_Library::translationFilePath();

    void TearDown() override
    {
        QFile::remove(path);
        ui::GridLocalizer::instance().deactivate();
    }
    void write(const QByteArray& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(GridTranslation, SecondLanguageOfTheFileIsUsed)
{
    write("[English]\nGroupBy=Group by\n; comment\n[Portugues]\nGroupBy = Agrupar por\n[Espanol]\nGroupBy=Agrupar\n");
    TDataModule_Library dataModule;
    EXPECT_TRUE(ui::GridLocalizer::instance().isActive());
    EXPECT_EQ(ui::GridLocalizer::instance().text("GroupBy", "Group by").toStdString(), "Agrupar por");
    EXPECT_EQ(ui::GridLocalizer::instance().text("Other", "Outro").toStdString(), "Outro");
}

TEST_F(GridTranslation, MissingFileOrLanguageKeepsTheBuiltInTexts)
{
    QFile::remove(path);
    { TDataModule_Library dataModule; }
    EXPECT_FALSE(ui::GridLocalizer::instance().isActive());
    write("[English]\nGroupBy=Group by\n");
    { TDataModule_Library dataModule; }
    EXPECT_FALSE(ui::GridLocalizer::instance().isActive());
    EXPECT_EQ(ui::GridLocalizer::instance().text("GroupBy", "Agrupar").toStdString(), "Agrupar");
}

} // namespace
