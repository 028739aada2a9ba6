#pragma once

#include "errors/InconsistencyReport.h"
#include "ui/Form.h"

#include <exception>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace db {
class Connection;
}

// The one way an unexpected error reaches the user: the host database words the message
// (valna.pkg_erro.mensagem_erro), the raw text stays behind as technical information to copy.
// Errors of the online accounting ("CTB_ONLINE") open the inconsistency report instead.
class TF_Erro : public ui::Form {
    Q_OBJECT
public:
    TF_Erro(db::Connection& conn, QWidget* parent = nullptr);

    // The module's exception handler. Returns when the user dismissed the dialog or the
    // inconsistencies were dealt with; throws nothing.
    void Translate(QObject* sender, const std::exception& error) noexcept;

    // The inconsistency report comes from its own piece; without it the accounting branch
    // still records and resets the inconsistencies and counts the report it could not open.
    void setInconsistencyReportFactory(InconsistencyReportFactory factory);
    int reportsNotOpened() const { return m_reportsNotOpened; }

    QLabel* Image1;
    QLabel* Image2;
    QPlainTextEdit* Memo1;
    QToolButton* SpeedButton1;
    QMenu* PopupMenu1;
    QAction* Copiarinformaestcnicas1;
    QAction* Fechar1;

    QString sMensagemTecnica;

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

private:
    QString translated(const QString& text);
    void accountingInconsistencies();
    void runBlock(const QString& block);
    void display(const QString& technical, const QString& message);
    QStringList displayedLines() const;

    db::Connection& m_conn;
    InconsistencyReportFactory m_reportFactory;
    int m_reportsNotOpened = 0;
};
