/*
 * Runs integration::Publication against a PostgreSQL database and the fixture's peer, using
 * resource descriptions written here. The first test follows one family from its table row to the
 * request sent, the log row and the returned text, then tries a key without a record. The second
 * keeps one publisher through five posts while the resource goes on and off, with a statement that
 * cannot run. In both, post() returns the text for the caller and outcome() tells how that latest
 * call ended.
 */
#include "IntegrationFixture.h"

#include "integration/Publication.h"
#include "integration/ServiceLink.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace testintegration;

namespace {

// A resource the module does not publish, described the way the groups are.
const integration::Resource kFamilies{
    .api = QStringLiteral("BrevimarWebhooks"),
    .name = QStringLiteral("Familias"),
    .select = {QStringLiteral("SELECT codigo_familia \"codigo\", nome \"nome_familia\" FROM VALNA_MAT.familia"),
               QStringLiteral(" WHERE codigo_familia = :codigo_familia")},
    .keyParts = {QStringLiteral("codigo_familia")},
    .documentId = QStringLiteral("codigo"),
    .notFound = QStringLiteral("Família não foi encontrada."),
};

// A resource whose record cannot be read: its statement names a column the table lacks.
const integration::Resource kUnreadable{
    .api = QStringLiteral("BrevimarWebhooks"),
    .name = QStringLiteral("Familias"),
    .select = {QStringLiteral("SELECT codigo_familia \"codigo\", apelido FROM VALNA_MAT.familia"),
               QStringLiteral(" WHERE codigo_familia = :codigo_familia")},
    .keyParts = {QStringLiteral("codigo_familia")},
    .documentId = QStringLiteral("codigo"),
    .notFound = QStringLiteral("Família não foi encontrada."),
};

} // namespace

using ResourcePublication = IntegrationFixture;

// Its description is all a resource needs: its service, document, id and log rows follow from it.
TEST_F(ResourcePublication, AResourceDescribedOncePublishesLikeTheGroups)
{
    configure(peer.baseUrl());
    // The row must carry the name used in the description, 'Familias', which is expected back as
    // documento. The lower-case 'familias' is the path expected of the request.
    db.exec(QStringLiteral("INSERT INTO valna_mat.integracao_recurso (id_integracao_recurso, id_integracao_api,"
                           " nome_recurso, stored_procedure) VALUES (2, 1, 'Familias', 'familias')"));
    integration::Publication families(dataBase, newLink(), kFamilies);

    // The list holds one value for each of keyParts, here 90 for codigo_familia. The same 90 is
    // expected again as the id in the document and as the key in the log.
    EXPECT_EQ(families.post({QStringLiteral("90")}, QStringLiteral("90"), QStringLiteral("U"), QStringLiteral("N")),
              QStringLiteral("OK"));
    EXPECT_EQ(families.outcome(), integration::Publication::Outcome::Published);
    // Stops the test on a wrong count, because the lines below index the first request.
    ASSERT_EQ(peer.received().size(), 1u);
    EXPECT_EQ(peer.received()[0].path, "/familias");
    const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(peer.received()[0].body)).object();
    EXPECT_EQ(sent[QStringLiteral("documento")].toString(), QStringLiteral("Familias"));
    EXPECT_EQ(sent[QStringLiteral("operacao")].toString(), QStringLiteral("update"));
    // toInt() gives 0 for a JSON string, so getting 90 also shows that the id travels as a number.
    EXPECT_EQ(sent[QStringLiteral("id_integracao")].toInt(), 90);
    const QJsonObject payload = sent[QStringLiteral("dados")].toObject();
    // keys() comes back sorted, so the column order of the SELECT does not matter, but a missing
    // or extra member fails. The names are the quoted aliases of the statement, so the column nome
    // arrives as nome_familia.
    EXPECT_EQ(payload.keys(), (QStringList{QStringLiteral("codigo"), QStringLiteral("nome_familia")}));
    EXPECT_EQ(payload[QStringLiteral("nome_familia")].toString(),
              db.scalar(QStringLiteral("SELECT nome FROM valna_mat.familia WHERE codigo_familia = 90")));
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].key, QStringLiteral("90"));

    // No family 4321 is expected in the table, so the text is the notFound of the description. The
    // request count below stays at the 1 left by the first post.
    EXPECT_EQ(families.post({QStringLiteral("4321")}, QStringLiteral("4321"), QStringLiteral("U"), QStringLiteral("N")),
              QStringLiteral("Família não foi encontrada."));
    EXPECT_EQ(families.outcome(), integration::Publication::Outcome::RecordNotFound);
    EXPECT_EQ(peer.received().size(), 1u);
}

// The record is read in the round trip that asks whether the resource is on, while it was on the
// last time: a read that fails matters only when the resource is on, and never spoils the save.
TEST_F(ResourcePublication, ARecordThatCannotBeReadFailsThePublicationOnlyWhileTheResourceIsOn)
{
    configure(peer.baseUrl());
    integration::Publication families(dataBase, newLink(), kUnreadable);
    const auto post = [&] {
        return families.post({QStringLiteral("90")}, QStringLiteral("90"), QStringLiteral("U"), QStringLiteral("N"));
    };
    const QString resourceOn = QStringLiteral(
        "INSERT INTO valna_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso,"
        " stored_procedure) VALUES (2, 1, 'Familias', 'familias')");
    // Off means here that the resource has no row at all, so deleting the row undoes resourceOn.
    const QString resourceOff = QStringLiteral("DELETE FROM valna_mat.integracao_recurso WHERE id_integracao_recurso = 2");

    // The host's transaction stays open around all five posts. In PostgreSQL a failed statement
    // aborts its transaction and the later commit rolls back, so a failed read that spoiled this
    // one would lose the name 'Porcas' checked at the end.
    dataBase.startTransaction();
    dataBase.execute(QStringLiteral("UPDATE VALNA_MAT.grupo SET nome = 'Porcas' WHERE codigo_familia = 90"), {});
    // A null change leaves the resource as the step before left it, so the order of the rows is
    // part of the test.
    const struct {
        const char* what;
        const QString* change;
        bool fails;
    } steps[] = {
        {"off from the start", nullptr, false},
        {"switched on", &resourceOn, true},
        {"still on", nullptr, true},
        {"switched off", &resourceOff, false},
        {"still off", nullptr, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.change)
            db.exec(*step.change);
        const QString result = post();
        if (step.fails) {
            // The message of the database names the missing column, so finding it shows that the
            // caller gets the real cause.
            EXPECT_TRUE(result.contains(QLatin1String("apelido"))) << result.toStdString();
            EXPECT_EQ(families.outcome(), integration::Publication::Outcome::Failed);
        } else {
            // This branch includes "switched off", where the resource was on at the previous post:
            // the read still goes along and fails, yet the answer is OK because the resource is
            // now off.
            EXPECT_EQ(result, QStringLiteral("OK"));
            EXPECT_EQ(families.outcome(), integration::Publication::Outcome::Off);
        }
    }
    dataBase.commit();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT nome FROM valna_mat.grupo WHERE codigo_familia = 90")),
              QStringLiteral("Porcas"));
    // Holds for the failed steps too: without a record there is no document to send.
    EXPECT_TRUE(peer.received().empty());
}
