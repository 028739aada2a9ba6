#pragma once

#include "db/Connection.h"
#include "runtime/InterfaceTranslator.h"
#include "runtime/LanguageDispatcher.h"
#include "ui/GridTranslator.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The data module: owns the module's one database connection Database1 ("Data_Base") and the
// language dispatcher. Normally Database1 is attached to the host's session by DBSync; it opens
// a session of its own only when a dataset needs one while it is neither attached nor open.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);

    db::Connection Database1{QStringLiteral("Data_Base")};
    runtime::LanguageDispatcher siLangDispatcher_Main;
    // Installs the texts of the language the dispatcher selects.
    runtime::InterfaceTranslator interfaceTranslator{siLangDispatcher_Main};

    // The parameter list Database1 starts with, until the host hands over its own.
    static QStringList initialParams();

    // The grid's texts as the translation file beside the host's executable says them.
    ui::GridTranslator gridTexts;

    // Creation step: installs the grid's translation file found beside the host's executable.
    void DataModuleCreate();
    // Steps run after Database1 opened a session of its own: role, NLS settings, company.
    void Database1AfterConnect();
    // Sets the session's company context.
    void SetEmpresa(double codigo_empresa);

    // Reads the host's published connection parameters (rows "*BDE*NAME" of valna_session,
    // by n_value), deletes them and returns "NAME=value" lines, each ending in a line break.
    QString CarregaParametrosSessao();

    // The path of the grid's translation file for the running process.
    static QString translationFilePath();
};
