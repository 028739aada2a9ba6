#include "integration/DatasetJson.h"
#include "integration/JsonText.h"
#include "integration/ExchangeStatus.h"

#include "support/QtPrinters.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace integration;

TEST(JsonText, FloatsInGeneralFormOfFifteenDigits)
{
    const struct { double value; const char* text; } cases[] = {
        {0, "0"},
        {12, "12"},
        {-7, "-7"},
        {12.5, "12.5"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},                          // 15 digits hide the binary noise
        {1.0 / 3, "0.333333333333333"},
        {123456789012345, "123456789012345"},        // 15 integer digits stay fixed
        {1234567890123456, "1.23456789012346E15"},
        {1e20, "1E20"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {-1.5e-7, "-1.5E-7"},
        {9.9999999999999995, "10"},                   // rounding carries into a new digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsonFloatText(c.value), c.text) << c.text;
    EXPECT_THROW(jsonFloatText(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
}

TEST(JsonText, CompactTextKeepsOrderEscapesAndNonAscii)
{
    Json doc = Json::object();
    doc["z"] = "aspas \" barra \\ linhas \r\n tab \t ação";
    doc["a"] = 2.5;
    doc["m"] = Json::array({1, nullptr, true});
    EXPECT_EQ(compactJson(doc),
              QString::fromUtf8(R"({"z":"aspas \" barra \\ linhas \r\n tab \t ação","a":2.5,"m":[1,null,true]})"));
}

TEST(JsonText, NumberFromTextKeepsWholeNumbersWhole)
{
    EXPECT_EQ(compactJson(jsonNumber("12")), "12");
    EXPECT_EQ(compactJson(jsonNumber("-3")), "-3");
    EXPECT_EQ(compactJson(jsonNumber("2.50")), "2.5");
    EXPECT_THROW(jsonNumber("12; DROP"), std::invalid_argument);
    EXPECT_THROW(jsonNumber(""), std::invalid_argument);
}

TEST(DatasetJson, ValueByFieldKind)
{
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 5, 9));
    const struct {
        db::FieldType type;
        QVariant value;
        const char* json;
    } cases[] = {
        {db::FieldType::String, QStringLiteral("Grupo \"A\""), R"("Grupo \"A\"")"},
        {db::FieldType::String, QVariant(), R"("")"},
        {db::FieldType::Integer, qint64(9007199254740993), "9007199254740993"},
        {db::FieldType::Integer, QVariant(), "0"},
        {db::FieldType::Float, 12.0, "12"},
        {db::FieldType::Float, 1234.5678, "1234.5678"},
        {db::FieldType::Float, QVariant(), "0"},
        {db::FieldType::Date, when, R"("2024-02-29 23:05:09")"},
        {db::FieldType::Date, QVariant(), "null"},
        {db::FieldType::Blob, QByteArray("\x00\x7f\xff", 3), "[0,127,255]"},
        {db::FieldType::Blob, QVariant(), "[]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compactJson(fieldJson(c.type, c.value, "campo")), c.json) << c.json;

    try {
        fieldJson(db::FieldType::Unknown, 1, "ROWID_X");
        FAIL() << "an unknown kind must not convert";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot find type for field \"ROWID_X\"");
    }
}

TEST(IntegrationStatus, RangesOfTheStatusTable)
{
    const QString completed = "Integração Concluida", clientPending = "Integração Pendente (Cliente)",
                  serverPending = "Integração Pendente (Servidor)", unknown = "ERRO DESCONHECIDO",
                  refused = "Conexão Recusada (Servidor não está online)";
    const struct { int code; QString situation; QString lastMessage; bool pending; } cases[] = {
        {199, unknown, "Integração com pendências", true},
        {200, completed, "Integração OK", false},
        {299, completed, "Integração OK", false},
        {300, clientPending, "Integração com pendências", true},
        {404, clientPending, "Integração com pendências", true},
        {414, clientPending, "Integração com pendências", true},
        {415, unknown, "Integração com pendências", true},
        {499, unknown, "Integração com pendências", true},
        {500, serverPending, "Integração com pendências", true},
        {511, serverPending, "Integração com pendências", true},
        {512, unknown, "Integração com pendências", true},
        {10061, refused, "Não Houve Integração", true},
        {0, unknown, "Integração com pendências", true},
    };
    for (const auto& c : cases) {
        const ExchangeStatus s = ExchangeStatus::fromCode(c.code);
        EXPECT_EQ(s.situation, c.situation) << c.code;
        EXPECT_EQ(s.lastMessage, c.lastMessage) << c.code;
        EXPECT_EQ(s.pending, c.pending) << c.code;
    }
}

TEST(IntegrationStatus, OperationLettersByFirstCharacter)
{
    const struct { const char* letter; OperationKind kind; const char* word; } cases[] = {
        {"I", OperationKind::Insert, "INCLUSÃO"},
        {"Update", OperationKind::Update, "ALTERAÇÃO"},
        {"G", OperationKind::Query, "CONSULTA"},
        {"D", OperationKind::Delete, "EXCLUSÃO"},
        {"i", OperationKind::Other, "PATCH"},
        {"", OperationKind::Other, "PATCH"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RetornaTipoOperacao(c.letter), c.kind) << c.letter;
        EXPECT_EQ(logWord(c.kind), QString::fromUtf8(c.word)) << c.letter;
    }
}
