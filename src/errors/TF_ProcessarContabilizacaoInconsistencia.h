#pragma once

#include "errors/InconsistencyReport.h"
#include "framework/TF_Single_Form5.h"

#include <QDateTime>
#include <QImage>
#include <functional>
#include <memory>

namespace db {
class Connection;
class Query;
}

namespace errors {

// The shared routines the inconsistency window reads: the module hands in its own.
struct CompanyRoutines {
    std::function<int()> currentCompany;              // RetornaEmpresaAtual
    std::function<QString(double)> companyName;       // RetornaNomeEmpresa: upper case, "<Todas>" for 0
    std::function<QDateTime()> serverDate;            // RetornaDataServidor
    std::function<QImage()> companyLogo;              // RetornaLogotipoEmpresa
};

} // namespace errors

// "Inconsistências Contábeis": the inconsistencies the online accounting recorded for the
// failed posting, listed and printed. It changes no data.
class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5, public errors::InconsistencyReport {
    Q_OBJECT
public:
    // Opens the list and computes the header texts; errors reading them surface here.
    TF_ProcessarContabilizacaoInconsistencia(db::Connection& conn, errors::CompanyRoutines routines,
                                             QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // The windows the error dialog opens.
    static errors::InconsistencyReportFactory factory(db::Connection& conn, errors::CompanyRoutines routines);

    bool reopen() override;
    void showModal() override;

    db::Query* Q_Inconsistencia;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    void B_ImprimeClick();

protected:
    void retranslateUi();

private:
    struct Ui;
    const std::unique_ptr<Ui> m_ui;

    void countRows();

    errors::CompanyRoutines m_routines;
};
