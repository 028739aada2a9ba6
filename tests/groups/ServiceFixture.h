#pragma once

#include "GroupBrowseFixture.h"

#include "errors/TF_Erro.h"
#include "integration/Peer.h"
#include "runtime/Services.h"
#include "ui/Guard.h"

#include <QPlainTextEdit>

// The group browse open with the outside service configured at a peer; the module's connection
// knows the host's parameters, from which the publication opens its own session.
class WithService : public GroupBrowse {
protected:
    testintegration::Peer peer;

    void SetUp() override
    {
        GroupBrowse::SetUp();
        db.exec(QStringLiteral("UPDATE valna_mat.integracao_api SET url = '%1', usuario = 'u', senha = 's'")
                    .arg(peer.baseUrl()));
        db::Connection& dataBase = DataModule_Library->Database1;
        dataBase.detach();
        dataBase.setParams({QStringLiteral("SERVER NAME=") + db.serverName(),
                            QStringLiteral("USER NAME=") + testsupport::TestDatabase::defaultLogin(),
                            QStringLiteral("PASSWORD=") + testsupport::TestDatabase::userPassword(),
                            QStringLiteral("DEFAULT COMPANY=1"), QStringLiteral("LANGUAGE=1")});
        dataBase.attach(host.get());
        open();
    }
};

// The same with the error dialog handling errors, as after DBSync.
class WithErrorDialog : public WithService {
protected:
    const runtime::Services handling{{.uncaught = [](QObject* sender, const std::exception& e) {
        F_Erro->Translate(sender, e);
    }}};

    // The error dialog's next showing: what its memo says; then OK.
    void readError(QString& message)
    {
        user->onForm([&message](testsupport::FormDriver& dialog) {
            message = dialog.find<QPlainTextEdit>(QStringLiteral("Memo1")).toPlainText();
            dialog.click(QStringLiteral("SpeedButton1"));
        });
    }
};
