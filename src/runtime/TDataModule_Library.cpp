/*
 * Prepares the data module: the connection gets its starting parameters and a hook for session
 * set-up, and the grid's texts are installed when their file exists. After a connection the hook
 * enables the role, then sets the NLS parameters and the company, all on that same connection. The
 * other methods switch the company later on and collect the parameters the host leaves in
 * valna_session.
 */
#include "runtime/TDataModule_Library.h"

#include "db/Query.h"
#include "settings/ModuleSettings.h"

#include <QCoreApplication>
#include <QFileInfo>

TDataModule_Library::TDataModule_Library(QObject* parent) : QObject(parent)
{
    Database1.setParams(initialParams());
    // The lambda keeps this, which is sound because Database1 is a member and can't outlive the
    // module.
    Database1.afterConnect = [this](db::Connection&) { Database1AfterConnect(); };
    DataModuleCreate();
}

QStringList TDataModule_Library::initialParams()
{
    // The driver settings stand for behaviour the database layer already has (statements
    // passed through, shared auto-commit, numbers as floats); DEFAULT COMPANY is read.
    return {
        QStringLiteral("NET PROTOCOL=TNS"),
        QStringLiteral("OPEN MODE=READ/WRITE"),
        QStringLiteral("SCHEMA CACHE SIZE=8"),
        QStringLiteral("LANGDRIVER=BLLT1PT0"),
        QStringLiteral("SQLQRYMODE=SERVER"),
        QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"),
        QStringLiteral("SCHEMA CACHE TIME=-1"),
        QStringLiteral("MAX ROWS=-1"),
        QStringLiteral("BATCH COUNT=200"),
        QStringLiteral("ENABLE SCHEMA CACHE=FALSE"),
        QStringLiteral("SCHEMA CACHE DIR="),
        QStringLiteral("ENABLE BCD=FALSE"),
        QStringLiteral("ENABLE INTEGERS=FALSE"),
        QStringLiteral("LIST SYNONYMS=NONE"),
        QStringLiteral("ROWSET SIZE=20"),
        QStringLiteral("BLOBS TO CACHE=6144"),
        QStringLiteral("BLOB SIZE=8192"),
        QStringLiteral("DEFAULT COMPANY=1"),
    };
}

// On Linux /proc/self/exe links to the running program. canonicalFilePath resolves the link and
// section drops the last part: /opt/host/app becomes /opt/host.
QString TDataModule_Library::translationFilePath()
{
    // The folder of the process's executable (the host), not of this library.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2)
           + QStringLiteral("/traducaodevexpress.ini");
}

void TDataModule_Library::DataModuleCreate()
{
    const QString path = translationFilePath();
    // Without a loadable file the translator is not installed, and start-up goes on.
    if (QFileInfo::exists(path) && gridTexts.load(path, 1))
        QCoreApplication::installTranslator(&gridTexts);
}

void TDataModule_Library::Database1AfterConnect()
{
    // Read first, because a missing or malformed password throws here, before any statement has
    // touched the session.
    const QString password = settings::rolePassword();
    db::Query q(Database1);
    // SET ROLE takes no bind variable, so the password is joined into the text; rolePassword() has
    // let through capitals and digits only.
    q.setSql({QStringLiteral("SET ROLE VALNA_USER IDENTIFIED BY ") + password});
    q.execSql();
    q.setSql({QStringLiteral("BEGIN VALNA.SET_NLS_PARAMETERS; END;")});
    q.execSql();
    q.setSql({QStringLiteral("BEGIN VALNA.PKG_VALNA.SET_EMPRESA(:empresa); END;")});
    bool ok = false;
    const double empresa = Database1.param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    // A parameter of " 7 " selects company 7; one that is empty or not a number selects 1.
    q.paramByName(QStringLiteral("empresa")).setAsFloat(ok ? empresa : 1);
    q.execSql();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    db::Query q(Database1);
    q.setSql({QStringLiteral("BEGIN VALNA.PKG_VALNA.SET_EMPRESA(:empresa); END;")});
    q.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    q.execSql();
}

QString TDataModule_Library::CarregaParametrosSessao()
{
    static const QString prefix = QStringLiteral("*BDE*");
    QString text;
    db::Query q(Database1);
    // In LIKE only % is a wildcard here; the asterisks are matched literally.
    q.setSql({QStringLiteral("select * from valna.valna_session where name like '*BDE*%' order by n_value")});
    q.open();
    for (; !q.eof(); q.next()) {
        QString name = q.fieldByName(QStringLiteral("name")).asString();
        // A row named "*BDE*SERVER NAME" with c_value "X" yields the line "SERVER NAME=X".
        name.remove(prefix, Qt::CaseSensitive);
        text += name + QLatin1Char('=') + q.fieldByName(QStringLiteral("c_value")).asString()
                + QLatin1Char('\n');
    }
    q.close();
    // Deleted only after every row has been read, so a failed read leaves them in place. A second
    // call returns "" until the host publishes again.
    q.setSql({QStringLiteral("delete valna.valna_session where name like '*BDE*%'")});
    q.execSql();
    return text;
}
