#pragma once

#include "GroupBrowseFixture.h"

#include "db/Connection.h"

#include <QTabWidget>

// A second workstation at the group browse, beside the one the fixture drives: a login of its
// own, whose session is enabled as the host enables it; the module's connection on that session,
// knowing the host's parameters for that login (its publications open a session of their own
// with them); and a browse of its own, whose forms save through the module's own path on that
// connection alone.
//
// The module keeps the subforms of the tabs module-wide, the latest built (the host opens one
// browse at a time): this workstation builds its own at once, so that the fixture's browse, shown
// afterwards, builds the ones in force. Here child rows are only removed (which shows no subform).
class OtherWorkstation {
public:
    OtherWorkstation(const testsupport::TestDatabase& db, testsupport::ScriptedUi& user, const QString& login)
        : m_session(db.hostSession(login)), m_user(user)
    {
        m_connection.setParams({QStringLiteral("SERVER NAME=") + db.serverName(), QStringLiteral("USER NAME=") + login,
                                QStringLiteral("PASSWORD=") + testsupport::TestDatabase::userPassword(),
                                QStringLiteral("DEFAULT COMPANY=1"), QStringLiteral("LANGUAGE=1")});
        m_connection.attach(m_session.get());
        m_browse = std::make_unique<TF_Grupo>(m_connection);
        m_browse->show();
        edit(QStringLiteral("Papelaria"), [](testsupport::FormDriver&) {});
    }
    ~OtherWorkstation()
    {
        m_browse.reset();
        m_connection.detach();
    }

    TF_Grupo& browse() { return *m_browse; }
    testsupport::FormDriver driver() { return testsupport::FormDriver(*m_browse); }

    // The list read anew, then the detail form opened on a group, as the browse's Altera does.
    void edit(const QString& name, testsupport::ScriptedUi::Script script)
    {
        locate(name);
        m_user.onForm(std::move(script));
        driver().click(QStringLiteral("B_Altera"));
    }
    // A field of a group typed and saved.
    void saveChange(const QString& name, const char* field, const QString& value)
    {
        edit(name, [&](testsupport::FormDriver& d) {
            d.enter(QString::fromLatin1(field), value);
            d.click(QStringLiteral("B_Grava"));
            EXPECT_FALSE(d.isOpen());
        });
    }
    // A group deleted from the browse, confirmed.
    void remove(const QString& name)
    {
        locate(name);
        m_user.answer(ui::Answer::Yes);
        driver().click(QStringLiteral("B_Exclui"));
    }
    // In its open detail form: the tab brought to the front and the row of its list holding the
    // value removed with the button, confirmed.
    static void removeChildRow(testsupport::FormDriver& d, testsupport::ScriptedUi& user, const char* tab,
                               const char* list, const char* field, const QVariant& value, const char* how)
    {
        d.find<QTabWidget>(QStringLiteral("PageControl1")).setCurrentWidget(&d.find<QWidget>(QString::fromLatin1(tab)));
        auto* rows = d.form().findChild<db::Query*>(QString::fromLatin1(list));
        ASSERT_TRUE(rows && rows->locate(QString::fromLatin1(field), value));
        user.answer(ui::Answer::Yes);
        d.click(QString::fromLatin1(how));
    }

private:
    void locate(const QString& name)
    {
        db::Query& groups = m_browse->Q_Grupo;
        groups.close();
        groups.open();
        if (!groups.locate(QStringLiteral("NOME_GRUPO"), name))
            throw std::logic_error("the other workstation lists no group " + name.toStdString());
    }

    testsupport::Session m_session;
    testsupport::ScriptedUi& m_user;
    db::Connection m_connection;
    std::unique_ptr<TF_Grupo> m_browse;
};
