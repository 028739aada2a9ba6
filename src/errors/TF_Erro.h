#pragma once

#include "errors/InconsistencyReport.h"
#include "ui/Form.h"

#include <exception>
#include <memory>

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
    ~TF_Erro() override;

    // The module's exception handler. Returns when the user dismissed the dialog or the
    // inconsistencies were dealt with; throws nothing.
    void Translate(QObject* sender, const std::exception& error) noexcept;

    // The window of inconsistencies the accounting branch opens. Whenever it cannot be shown
    // (none set, no rows, a failure) the error is shown here as any other.
    void setInconsistencyReportFactory(errors::InconsistencyReportFactory factory);

    QString sMensagemTecnica;

    void SpeedButton1Click();
    void Copiarinformaestcnicas1Click();

protected:
    void retranslateUi();

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;

    QString translated(const QString& text, bool lostLink);
    void accountingInconsistencies(const QString& text);
    bool showInconsistencies();
    void runBlock(const QString& block);
    void display(const QString& technical, const QString& message);
    QStringList displayedLines() const;

    db::Connection& m_conn;
    errors::InconsistencyReportFactory m_reportFactory;
};
