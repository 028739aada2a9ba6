#pragma once

#include "report/Report.h"

#include <QCoreApplication>
#include <QSizeF>

// The page the browse listings print on: A4 with 10 mm margins, the company logo and the title
// in the page header, a grey column header, the detail line and a footer with the product, the
// moment of printing and the page. Positions are in screen units (96 to the inch); the band is
// 718 wide in portrait. Its two editions differ only in their settings (Edition).
class TF_Relatorio_Default {
    Q_DECLARE_TR_FUNCTIONS(TF_Relatorio_Default)
public:
    struct Edition {
        bool printWhenEmpty;
        const char* reportTitle;   // the preview window's, untranslated
        const char* titleFont;
        QSizeF logoBox;
        double detailPointSize;
        const char* productLabel;
        // Left edges of the footer's right-hand items in portrait; the page number's width.
        double emissao, dataHora, pagina, numero, numeroWidth;
    };
    static const Edition First;
    static const Edition Fifth;

    // The logo is read from the company the first time a page needs it, at most once.
    explicit TF_Relatorio_Default(const Edition& edition);

    // The report title at the right of the page header ("Título do Relatório" until set).
    void setTitle(const QString& title);
    // Landscape: the band gains 328 units and the footer's right-hand items move with it.
    void turnLandscape();
    bool isLandscape() const;
    // The band's width in screen units.
    double bandWidth() const;

    const report::Report& report() const { return m_report; }
    report::Band& columnHeader() { return m_report.columnHeader; }
    report::Band& detail() { return m_report.detail; }
    const QFont& detailFont() const { return m_detailFont; }

    static constexpr double kLandscapeGain = 328;

private:
    report::Report m_report;
    QFont m_detailFont;
};
