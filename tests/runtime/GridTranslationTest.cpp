/*
 * Writes a translation file, creates the data module and then asks QCoreApplication::translate for
 * texts of the grid's context, to see which language section took effect. The file has to be
 * written before the module object is made; TearDown removes it so that the next test starts
 * without one.
 */
#include "runtime/TDataModule_Library.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The grid's translation file sits beside the host's executable (here, the test program).
class GridTranslation : public ::testing::Test {
protected:
    const QString path = TDataModule_Library::translationFilePath();

    void TearDown() override { QFile::remove(path); }
    void write(const QByteArray& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QString gridText(const char* source) { return QCoreApplication::translate("ui::DBGrid", source); }
};

TEST_F(GridTranslation, SecondLanguageOfTheFileSaysTheGridsTexts)
{
    write("[English]\n(Todos)=All\n; comment\n[Portugues]\n(Todos) = Tudo\n[Espanol]\n(Todos)=Todo\n");
    TDataModule_Library dataModule;
    EXPECT_EQ(gridText("(Todos)"), QStringLiteral("Tudo"));
    EXPECT_EQ(gridText("(Vazios)"), QStringLiteral("(Vazios)"));
    EXPECT_EQ(QCoreApplication::translate("ui::Form", "(Todos)"), QStringLiteral("(Todos)")) << "only the grid's";
}

TEST_F(GridTranslation, MissingFileOrLanguageKeepsTheBuiltInTexts)
{
    QFile::remove(path);
    {
        TDataModule_Library dataModule;
        EXPECT_EQ(gridText("(Todos)"), QStringLiteral("(Todos)"));
    }
    write("[English]\n(Todos)=All\n");
    {
        TDataModule_Library dataModule;
        EXPECT_EQ(gridText("(Todos)"), QStringLiteral("(Todos)"));
    }
}

} // namespace
