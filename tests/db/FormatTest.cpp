/*
 * Checks the text forms of numbers and dates by running tables of values through the conversions
 * and comparing each result exactly. Text made from a mask has a decimal comma, while plain number
 * text keeps the decimal point.
 */
#include "db/DisplayFormat.h"
#include "db/ValueCodec.h"

#include <gtest/gtest.h>

TEST(Format, numbersAsTheModuleWritesAndShowsThem)
{
    struct Case {
        double v;
        const char* mask;
        const char* shown;
    };
    // Masks take a point for decimals and a comma for grouping, and the result swaps them: 1234.5
    // under #,##0.00 gives 1.234,50. A value that rounds to zero loses its sign, so -0.004 gives
    // 0,00.
    for (const Case& c : std::initializer_list<Case>{{1234.5, "0.00", "1234,50"},
                                                   {1234.5, "#,##0.00", "1.234,50"},
                                                   {1234567.891, "##,###,##0.00", "1.234.567,89"},
                                                   {-0.004, "0.00", "0,00"},
                                                   {-12.5, "#,##0.00", "-12,50"},
                                                   {0.5, "#.##", ",5"},
                                                   {7, "0.00 %", "7,00 %"},
                                                   {3.14159, "0.###", "3,142"}}) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(db::formatNumber(c.v, QString::fromUtf8(c.mask)).toStdString(), c.shown);
    }
    struct Text {
        double v;
        const char* text;
    };
    for (const Text& c : std::initializer_list<Text>{{0, "0"}, {25, "25"}, {-3, "-3"}, {0.1, "0.1"},
                                                   {2.5, "2.5"}, {1e20, "1e+20"}, {123456.789, "123456.789"}})
        EXPECT_EQ(db::numberText(c.v).toStdString(), c.text);
    EXPECT_EQ(db::parseNumber(QStringLiteral(" 2,5 ")), 2.5);
    // With a comma present the point only groups thousands.
    EXPECT_EQ(db::parseNumber(QStringLiteral("1.234,5")), 1234.5);
    EXPECT_EQ(db::parseNumber(QStringLiteral("1e3")), 1000.0);
    EXPECT_FALSE(db::parseNumber(QStringLiteral("abc")));
}

TEST(Format, datesInTheShortFormat)
{
    const QDateTime day(QDate(2024, 1, 31), QTime(0, 0));
    const QDateTime moment(QDate(2024, 1, 31), QTime(9, 5, 7));
    // A time of exactly midnight is left out of the text.
    EXPECT_EQ(db::dateTimeText(day), QStringLiteral("31/01/2024"));
    EXPECT_EQ(db::dateTimeText(moment), QStringLiteral("31/01/2024 09:05:07"));
    EXPECT_EQ(db::formatDateTime(moment, QStringLiteral("dd/mm/yyyy")), QStringLiteral("31/01/2024"));
    EXPECT_EQ(db::formatDateTime(moment, QStringLiteral("dd/mm/yyyy hh:nn")), QStringLiteral("31/01/2024 09:05"));
    // After the hours mm means minutes, here 05; after dd it is the month, 01.
    EXPECT_EQ(db::formatDateTime(moment, QStringLiteral("hh:mm:ss")), QStringLiteral("09:05:07"));
}
