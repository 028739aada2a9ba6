#pragma once

#include "db/Query.h"
#include "framework/TF_PesquisaGlobal2.h"
#include "groups/TF_Grupo.h"
#include "groups/TF_Grupo_Detalhe.h"
#include "plugin/LifeCycle.h"
#include "runtime/ModuleObjects.h"
#include "runtime/TDataModule_Library.h"
#include "support/TestDatabase.h"
#include "support/FormDriver.h"
#include "support/ScriptedUi.h"

#include <QApplication>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <type_traits>

// The lookup dialog: searches a word and takes the row found.
inline testsupport::ScriptedUi::Script pickByWord(const QString& word)
{
    return [word](testsupport::FormDriver& d) {
        d.type(QStringLiteral("Word_Search"), word);
        d.key(Qt::Key_Return);
        d.key(Qt::Key_Return);
    };
}

// The edition-2 lookup dialog: the values of its first column, then cancelled.
inline testsupport::ScriptedUi::Script collectOffers(QStringList& values)
{
    return [&values](testsupport::FormDriver& d) {
        db::Query& q = F_PesquisaGlobal2->Query;
        for (q.first(); !q.eof(); q.next())
            values << q.field(0).asString();
        d.click(QStringLiteral("B_Cancela"));
    };
}

// A part of the open group detail form, by object name: a control (found by the form driver), a
// menu item or a list.
template <class T>
T& detailPart(const char* objectName)
{
    const QString name = QString::fromLatin1(objectName);
    if constexpr (std::is_base_of_v<QWidget, T>) {
        return testsupport::FormDriver(*F_Grupo_Detalhe).find<T>(name);
    } else {
        if (T* t = F_Grupo_Detalhe->findChild<T*>(name))
            return *t;
        throw std::logic_error("no part named " + name.toStdString());
    }
}

// Brings a tab page of the group detail form to the front.
inline void showTab(const char* tab) { detailPart<QTabWidget>("PageControl1").setCurrentWidget(&detailPart<QWidget>(tab)); }

// The module loaded and attached to a login session of a fresh copy of the demo database; a
// scripted user answers and drives the forms. open() shows the group browse.
class GroupBrowse : public ::testing::Test {
protected:
    testsupport::TestDatabase db;
    testsupport::Session host;
    std::unique_ptr<testsupport::ScriptedUi> user;
    std::unique_ptr<TF_Grupo> browse;

    void SetUp() override
    {
        plugin::startUp();
        login(testsupport::TestDatabase::defaultLogin());
        user = std::make_unique<testsupport::ScriptedUi>();
    }
    void TearDown() override
    {
        browse.reset();
        user.reset();
        plugin::LibExit();
        host = {};
    }

    void login(const QString& name)
    {
        if (host) {
            DataModule_Library->Database1.detach();
            host = {};
        }
        host = db.hostSession(name);
        DataModule_Library->Database1.attach(host.get());
    }

    TF_Grupo& open()
    {
        browse.reset();
        browse = std::make_unique<TF_Grupo>(DataModule_Library->Database1);
        browse->show();
        QApplication::setActiveWindow(browse.get());
        return *browse;
    }
    testsupport::FormDriver browseDriver() { return testsupport::FormDriver(*browse); }
    db::Query& q() { return browse->Q_Grupo; }

    // Opens the detail form on a stored group, as the browse's Altera does.
    void edit(const QString& name, testsupport::ScriptedUi::Script script)
    {
        ASSERT_TRUE(q().locate(QStringLiteral("NOME_GRUPO"), name));
        user->onForm(std::move(script));
        browseDriver().click(QStringLiteral("B_Altera"));
    }
    // Saves group "Papelaria" with one field typed (none when null); the form then closes.
    void saveChange(const char* field, const QString& value)
    {
        edit(QStringLiteral("Papelaria"), [&](testsupport::FormDriver& d) {
            if (field)
                d.enter(QString::fromLatin1(field), value);
            d.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(d.isOpen());
        });
    }

    // A column of a stored group ("<none>" without the row, "" for null).
    QString storedColumn(int family, int group, const char* name)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM valna_mat.grupo WHERE codigo_familia = %2 AND codigo_grupo = %3")
                             .arg(QString::fromLatin1(name)).arg(family).arg(group));
    }
    void config(const char* field, const char* value)
    {
        db.exec(QStringLiteral("UPDATE valna.config_valna SET %1 = %2").arg(QString::fromLatin1(field), QString::fromLatin1(value)));
    }
};
