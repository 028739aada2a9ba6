#include "ModuleFixture.h"

#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "ui/Guard.h"
#include "support/ScriptedUi.h"

namespace {

// Once the host attached the module, an error of the online accounting opens the window of
// inconsistencies with the session's company in its header.
TEST_F(ModuleFixture, AnAccountingErrorOpensTheInconsistencyWindow)
{
    dbSync();
    db::Query reg(database());
    reg.setSqlText(QStringLiteral("BEGIN VALNA.PKG_VALNA.SET_EMPRESA(1); END;"));
    reg.execSql();
    reg.setSqlText(QStringLiteral("BEGIN VALNA_FIS.PKG_INCONSISTENCIA_CONTABIL.registra(1, SYSDATE, 1, "
                                  "'NF', '123', 'Histórico contábil inexistente'); END;"));
    reg.execSql();

    testsupport::ScriptedUi scripted;
    QString company;
    scripted.onForm([&](testsupport::FormDriver& d) {
        if (auto* w = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(&d.form()))
            company = w->sEmpresaContabil;
    });
    ui::guard(nullptr, [] { throw std::runtime_error("ORA-20100: CTB_ONLINE: lançamento recusado"); });

    EXPECT_EQ(scripted.formsShown(), QStringList{QStringLiteral("F_ProcessarContabilizacaoInconsistencia")});
    EXPECT_EQ(company, QStringLiteral("VALNA DEMONSTRAÇÃO LTDA"));
}

} // namespace
