/*
 * Builds the page frame for listings: header with logo and title, column header, detail line and
 * footer. The constructor lays everything out from an Edition, in screen units that units()
 * converts to the report's own. Callers then add their columns through columnHeader() and
 * detail(), and may set the title or turn the page. setTitle and turnLandscape find their texts by
 * position, so the order in which the constructor adds them matters.
 */
#include "framework/TF_Relatorio_Default.h"

#include "runtime/SharedRoutines.h"

namespace {

using report::fromScreenUnits;

const QString kArial = QStringLiteral("Arial");

QRectF units(double left, double top, double width, double height)
{
    return {fromScreenUnits(left), fromScreenUnits(top), fromScreenUnits(width), fromScreenUnits(height)};
}

constexpr double kTitleWidth = 460;
constexpr double kColumnHeaderHeight = 20;
constexpr double kDetailHeight = 17;
constexpr double kFooterHeight = 22;

// The footer's right-hand items, in the order of the band's texts after the product label.
constexpr size_t kFirstMovingItem = 1;
// Indexes 1 to 4: the two labels, the print time and the page number. Index 0, the product label,
// keeps its place at the left.
constexpr size_t kMovingItems = 4;

} // namespace

// The footer positions are left edges, and an item reaches to the next one: Emissão is 496 - 435 =
// 61 wide. The last edge plus numeroWidth must meet the portrait band, here 676 + 42 = 718.
const TF_Relatorio_Default::Edition TF_Relatorio_Default::First{
    .printWhenEmpty = false, .reportTitle = "", .titleFont = "Tahoma", .logoBox = {146, 41},
    .detailPointSize = 9, .productLabel = "VALNA - Sistemas Corporativos",
    .emissao = 435, .dataHora = 496, .pagina = 624, .numero = 676, .numeroWidth = 42};

// The title is only marked for translation here, since static data is set up before a translator
// can be installed; the constructor calls tr. The page number again ends at 672 + 46 = 718.
const TF_Relatorio_Default::Edition TF_Relatorio_Default::Fifth{
    .printWhenEmpty = true, .reportTitle = QT_TRANSLATE_NOOP("TF_Relatorio_Default", "Visualização"),
    .titleFont = "Arial", .logoBox = {145, 61},
    .detailPointSize = 10, .productLabel = " VALNA - Sistemas Corporativos",
    .emissao = 393, .dataHora = 451, .pagina = 624, .numero = 672, .numeroWidth = 46};

TF_Relatorio_Default::TF_Relatorio_Default(const Edition& edition)
{
    report::Report& r = m_report;
    r.title = *edition.reportTitle ? tr(edition.reportTitle) : QString();
    r.printWhenEmpty = edition.printWhenEmpty;

    const double width = bandWidth();
    // Leaves 3 units above the logo, which is placed at top 3, and 3 below: a 41 high logo gives a
    // header of 47.
    const double headerHeight = edition.logoBox.height() + 6;
    r.pageHeader.height = fromScreenUnits(headerHeight);
    r.pageHeader.pictures.push_back({units(0, 3, edition.logoBox.width(), edition.logoBox.height()),
                                     report::loadedOnce(&RetornaLogotipoEmpresa)});
    // The title must stay the first text of the header, as setTitle writes to front(). Its box
    // ends at the right edge: in portrait it starts at 718 - 460 = 258.
    r.pageHeader.texts.push_back({.box = units(width - kTitleWidth, 3, kTitleWidth, 30),
                                  .text = tr("Título do Relatório"),
                                  .font = report::font(QString::fromLatin1(edition.titleFont), 14),
                                  .alignment = Qt::AlignRight | Qt::AlignVCenter});

    r.columnHeader.height = fromScreenUnits(kColumnHeaderHeight);
    r.columnHeader.background = QColor(0xC0, 0xC0, 0xC0);
    r.detail.height = fromScreenUnits(kDetailHeight);
    m_detailFont = report::font(kArial, edition.detailPointSize);

    const QFont base = report::font(kArial, 10);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    report::Band& footer = r.pageFooter;
    footer.height = fromScreenUnits(kFooterHeight);
    // Must stay the first rule of the footer; turnLandscape lengthens it.
    footer.rules.push_back({QLineF(0, 0, fromScreenUnits(width), 0)});
    footer.texts = {
        {.box = units(0, 4, 300, 16), .text = QString::fromUtf8(edition.productLabel), .font = base},
        {.box = units(edition.emissao, 4, edition.dataHora - edition.emissao, 16), .text = tr("Emissão:"),
         .font = base, .alignment = left},
        {.box = units(edition.dataHora, 4, edition.pagina - edition.dataHora, 16),
         .content = report::Content::PrintDateTime, .font = base, .alignment = left},
        {.box = units(edition.pagina, 4, edition.numero - edition.pagina, 16), .text = tr("Página:"),
         .font = base, .alignment = left},
        {.box = units(edition.numero, 4, edition.numeroWidth, 16), .content = report::Content::PageNumber,
         .font = base, .alignment = Qt::AlignRight | Qt::AlignVCenter},
    };
}

void TF_Relatorio_Default::setTitle(const QString& title) { m_report.pageHeader.texts.front().text = title; }

bool TF_Relatorio_Default::isLandscape() const
{
    return m_report.page.orientation == QPageLayout::Landscape;
}

void TF_Relatorio_Default::turnLandscape()
{
    // A second call must not shift the footer items again.
    if (isLandscape())
        return;
    // Set before the rule is redrawn, because bandWidth depends on it: the line then ends at 718 +
    // 328 = 1046.
    m_report.page.orientation = QPageLayout::Landscape;
    report::Band& footer = m_report.pageFooter;
    for (size_t i = kFirstMovingItem; i < kFirstMovingItem + kMovingItems; ++i)
        footer.texts[i].box.translate(fromScreenUnits(kLandscapeGain), 0);
    footer.rules.front().line.setP2(QPointF(fromScreenUnits(bandWidth()), 0));
}

double TF_Relatorio_Default::bandWidth() const
{
    return isLandscape() ? 718 + kLandscapeGain : 718;
}
