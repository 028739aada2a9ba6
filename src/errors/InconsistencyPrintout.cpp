/*
 * Describes the printed list as a report::Report without reading a row: the page header, detail
 * and page footer bands are filled with positioned texts, rules and a picture. One column table,
 * kColumns, places both the heads and the detail fields, so they stay aligned. The company, the
 * period and the logo function are put into the header here, while the detail names fields whose
 * values come from the row source given at printing.
 */
#include "errors/InconsistencyPrintout.h"

#include <QCoreApplication>

namespace errors {

namespace {

using report::Content;
using report::font;

const QString kArial = QStringLiteral("Arial");

// The texts of the tables, marked where they are written.
QString translated(const char* text) { return QCoreApplication::translate("errors::InconsistencyPrintout", text); }

// The field is the name of the query's column; the title is the untranslated source text, passed
// through translated() when the header is built.
struct Column {
    const char* field;
    const char* title;
    double left, width;
    Qt::Alignment alignment;
};

const Column kColumns[] = {
    {"CODIGO_EMPRESA", QT_TRANSLATE_NOOP("errors::InconsistencyPrintout", "Empresa"), 0.5, 11.1, Qt::AlignRight},
    {"DATA", QT_TRANSLATE_NOOP("errors::InconsistencyPrintout", "Data"), 13.2, 16.9, Qt::AlignLeft},
    {"CHAVE", QT_TRANSLATE_NOOP("errors::InconsistencyPrintout", "Chave"), 31.0, 17.5, Qt::AlignRight},
    {"ESPECIE", QT_TRANSLATE_NOOP("errors::InconsistencyPrintout", "Espécie"), 49.2, 36.0, Qt::AlignLeft},
    {"DOCUMENTO", QT_TRANSLATE_NOOP("errors::InconsistencyPrintout", "Documento"), 86.5, 20.6, Qt::AlignLeft},
    {"DESCRICAO_ERRO", QT_TRANSLATE_NOOP("errors::InconsistencyPrintout", "Descrição"), 108.0, 85.5, Qt::AlignLeft},
};

const double kLine = 4.2;   // one line of Arial 8

void header(report::Report& r, const QString& empresa, const QString& periodo,
            std::function<QImage()> logo)
{
    // The width comes from r.page, so the page must be set up before the bands are built.
    const double width = r.page.bandWidth();
    report::Band& band = r.pageHeader;
    band.height = 38.1;
    band.pictures.push_back({QRectF(0, 0.5, report::fromScreenUnits(146), report::fromScreenUnits(41)),
                             std::move(logo)});
    band.texts.push_back({.box = QRectF(width / 2, 1, width / 2, 9),
                          .text = QCoreApplication::translate("errors::InconsistencyPrintout", "Relação Inconsistências Contabilização"),
                          .font = font(kArial, 14, true), .alignment = Qt::AlignRight | Qt::AlignVCenter});
    band.rules.push_back({QLineF(0, 12.5, width, 12.5)});
    const QFont italic = font(kArial, 9, false, true);
    // Only the labels are marked for translation; the values are printed as the caller gave them.
    const struct { const char* label; QString value; double top; } lines[] = {
        {QT_TRANSLATE_NOOP("errors::InconsistencyPrintout", "Empresa:"), empresa, 15},
        {QT_TRANSLATE_NOOP("errors::InconsistencyPrintout", "Período:"), periodo, 21}};
    // A label's box ends at 0.5 + 15 = 15.5, where its value's box starts. The tops, 15 and 21,
    // leave a gap of 1 between boxes 5 high.
    for (const auto& l : lines) {
        band.texts.push_back({.box = QRectF(0.5, l.top, 15, 5), .text = translated(l.label), .font = italic});
        band.texts.push_back({.box = QRectF(15.5, l.top, width - 15.5, 5), .text = l.value, .font = italic});
    }
    band.rules.push_back({QLineF(0, 30.5, width, 30.5)});
    // The heads take 31.2 to 36.2, between the rules at 30.5 and 37; a taller head means moving
    // the lower rule and the band height with it.
    for (const Column& c : kColumns)
        band.texts.push_back({.box = QRectF(c.left, 31.2, c.width, 5), .text = translated(c.title),
                              .font = font(kArial, 8), .alignment = c.alignment | Qt::AlignVCenter});
    band.rules.push_back({QLineF(0, 37, width, 37)});
}

void detail(report::Report& r)
{
    report::Band& band = r.detail;
    band.height = kLine;
    // With Content::Field the text holds a field name, not words to print. Only DESCRICAO_ERRO
    // wraps; the top alignment keeps the other columns level with its first line when it takes
    // several.
    for (const Column& c : kColumns)
        band.texts.push_back({.box = QRectF(c.left, 0, c.width, kLine), .text = QString::fromLatin1(c.field),
                              .content = Content::Field, .font = font(kArial, 8),
                              .alignment = c.alignment | Qt::AlignTop,
                              .wrap = QLatin1String(c.field) == QLatin1String("DESCRICAO_ERRO")});
}

void footer(report::Report& r)
{
    const double width = r.page.bandWidth();
    report::Band& band = r.pageFooter;
    band.height = 7;
    band.rules.push_back({QLineF(0, 0, width, 0)});
    const QFont arial = font(kArial, 9);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The assignment replaces the whole list of texts, so one added to this band earlier would be
    // lost; the rule is kept in a list of its own. The page label and number are measured from the
    // right edge and meet at width - 18, while the printing date starts where its label ends, at
    // 118 + 16 = 134.
    band.texts = {
        {.box = QRectF(0.5, 1.5, 90, 5), .text = QStringLiteral("Valna - Sistemas Corporativos - RB"), .font = arial},
        {.box = QRectF(118, 1.5, 16, 5), .text = QCoreApplication::translate("errors::InconsistencyPrintout", "Emissão:"), .font = arial, .alignment = left},
        {.box = QRectF(134, 1.5, 24, 5), .content = Content::PrintDate, .font = arial, .alignment = left},
        {.box = QRectF(width - 30, 1.5, 12, 5), .text = QCoreApplication::translate("errors::InconsistencyPrintout", "Pag.:"), .font = arial, .alignment = right},
        {.box = QRectF(width - 18, 1.5, 17.5, 5), .content = Content::PageNumber, .font = arial, .alignment = right},
    };
}

} // namespace

report::Report inconsistencyPrintout(const QString& empresa, const QString& periodo,
                                     std::function<QImage()> logo)
{
    report::Report r;
    r.title = QCoreApplication::translate("errors::InconsistencyPrintout", "Relação Inconsistências Contabilização");
    // Set before header() and footer(), which take their width from the page.
    r.page.margins = QMarginsF(6.35, 6.35, 6.35, 19.05);
    header(r, empresa, periodo, std::move(logo));
    detail(r);
    footer(r);
    return r;
}

} // namespace errors
