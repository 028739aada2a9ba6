#pragma once

#include "db/Connection.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "runtime/ModuleObjects.h"
#include "runtime/TDataModule_Library.h"
#include "support/TestDatabase.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>
#include <memory>

// A list over a table of the test's own, with the statements that write its cached changes.
// After insert it fills a default (VALOR = 0), as the owners of records do.
struct TestTable {
    db::UpdateSql Upd_Test;
    db::Query Q_Test;

    explicit TestTable(db::Connection& connection) : Q_Test(connection)
    {
        Q_Test.setObjectName(QStringLiteral("Q_Test"));
        Q_Test.setSql({QStringLiteral("SELECT CODIGO, NOME, VALOR FROM VALNA_MAT.TESTE_BASE"),
                       QStringLiteral(" WHERE VALOR >= :MINIMO"), QStringLiteral(" ORDER BY CODIGO")});
        Q_Test.paramByName(QStringLiteral("MINIMO")).setAsFloat(0);
        Upd_Test.insertSql = {QStringLiteral(
            "INSERT INTO VALNA_MAT.TESTE_BASE (CODIGO, NOME, VALOR) VALUES (:CODIGO, :NOME, :VALOR)")};
        Upd_Test.modifySql = {QStringLiteral("UPDATE VALNA_MAT.TESTE_BASE SET CODIGO = :CODIGO, NOME = :NOME, "
                                             "VALOR = :VALOR WHERE CODIGO = :OLD_CODIGO")};
        Upd_Test.deleteSql = {QStringLiteral("DELETE FROM VALNA_MAT.TESTE_BASE WHERE CODIGO = :OLD_CODIGO")};
        Q_Test.setUpdateObject(&Upd_Test);
        Q_Test.afterInsert = [](db::Query& q) { q.fieldByName(QStringLiteral("VALOR")).setAsFloat(0); };
    }
};

// The module loaded and its connection attached to a login session of a fresh database that
// holds the table VALNA_MAT.TESTE_BASE (rows 1 "UM" 10, 2 "DOIS" 20, 3 "TRES" 30); a scripted
// user answers and drives the forms.
class BasesFixture : public ::testing::Test {
protected:
    testsupport::TestDatabase db;
    testsupport::Session host;
    std::unique_ptr<testsupport::ScriptedUi> user;

    void SetUp() override
    {
        db.exec(QStringLiteral(
            "CREATE TABLE valna_mat.teste_base (codigo numeric(5) PRIMARY KEY, nome varchar(40) NOT NULL, "
            "  valor numeric(5) CHECK (valor >= 0));"
            "GRANT SELECT, INSERT, UPDATE, DELETE ON valna_mat.teste_base TO valna_user;"
            "INSERT INTO valna_mat.teste_base VALUES (1, 'UM', 10), (2, 'DOIS', 20), (3, 'TRES', 30);"));
        runtime::startUp();
        login(testsupport::TestDatabase::defaultLogin());
        user = std::make_unique<testsupport::ScriptedUi>();
    }
    void TearDown() override
    {
        user.reset();
        runtime::shutDown();
        host = {};
    }

    // The module's connection, on a session of that login.
    void login(const QString& name)
    {
        if (host) {
            database().detach();
            host = {};
        }
        host = db.hostSession(name);
        database().attach(host.get());
    }
    db::Connection& database() { return DataModule_Library->Database1; }

    QString storedName(int code)
    {
        return db.scalar(QStringLiteral("SELECT nome FROM valna_mat.teste_base WHERE codigo = %1").arg(code));
    }
    int rows() { return db.count(QStringLiteral("SELECT count(*) FROM valna_mat.teste_base")); }
    void restrict(int noInsert, int noUpdate, int noDelete)
    {
        db.exec(QStringLiteral("UPDATE valna.restricao_usuario SET no_insert = %1, no_update = %2, "
                               "no_delete = %3 WHERE usuario = 'VALNA_DEMO'")
                    .arg(noInsert).arg(noUpdate).arg(noDelete));
    }
};
