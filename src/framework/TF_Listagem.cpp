/*
 * Turns a grid's columns into a printable page and previews it with the grid's rows. CriaRelatorio
 * asks the virtual columnOf about each column and hands those that qualify to addColumn, which
 * places title and value at the same position and advances m_next. preview then reads the rows
 * from the remembered grid, so CriaRelatorio has to run first. TF_Listagem5 replaces only
 * columnOf; placement, page turning and preview stay shared.
 */
#include "framework/TF_Listagem.h"

#include "db/Query.h"
#include "framework/GridRows.h"
#include "report/Output.h"
#include "ui/DBGrid.h"
#include "ui/QueryModel.h"

#include <QCoreApplication>
#include <QHeaderView>

namespace {

// Positions and widths stay in screen units throughout the layout; units() converts them when a
// text box is made.
constexpr double kFirstLeft = 2;
constexpr double kGap = 4;   // between two columns
constexpr double kTextTop = 2;
constexpr double kTextHeight = 16;

QRectF units(double left, double width)
{
    return {report::fromScreenUnits(left), report::fromScreenUnits(kTextTop), report::fromScreenUnits(width),
            report::fromScreenUnits(kTextHeight)};
}

// Keeps the horizontal part of the alignment and replaces any vertical part with centring.
Qt::Alignment horizontal(Qt::Alignment a) { return (a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter; }

} // namespace

TF_Listagem::TF_Listagem() : TF_Listagem(TF_Relatorio_Default::First) {}

TF_Listagem::TF_Listagem(const TF_Relatorio_Default::Edition& edition) : m_page(edition), m_next(kFirstLeft) {}

void TF_Listagem::CriaRelatorio(ui::DBGrid& grid)
{
    // Remembered even when the grid has no query. The pointer clears itself if the grid is
    // destroyed, and preview then takes the path without rows.
    m_grid = &grid;
    if (!grid.query())
        return;
    for (int i = 0; i < grid.queryModel().columnCount(); ++i)
        if (const std::optional<Column> c = columnOf(grid, i))
            addColumn(*c);
}

std::optional<TF_Listagem::Column> TF_Listagem::columnOf(const ui::DBGrid& grid, int column) const
{
    const int width = grid.columnWidth(column);
    if (grid.isColumnHidden(column) || width <= 0)
        return std::nullopt;
    const ui::GridColumn& c = grid.queryModel().columns()[size_t(column)];
    return Column{c.title, c.field, double(width), grid.titleAlignment(column), c.alignment};
}

void TF_Listagem::addColumn(const Column& column)
{
    // With widths 100 and 50, the first column spans 2 to 102 and leaves m_next at 106; the second
    // spans 106 to 156 and leaves it at 160.
    const double right = m_next + column.width;
    if (right > m_page.bandWidth())
        m_page.turnLandscape();
    // Measured again because turning the page changes the band. A column dropped here leaves
    // m_next alone, so a narrower one after it can still take the place.
    if (right > m_page.bandWidth())
        return;
    m_page.columnHeader().texts.push_back({.box = units(m_next, column.width), .text = column.title,
                                           .font = report::font(QStringLiteral("Arial"), 10, true),
                                           .alignment = horizontal(column.titleAlignment)});
    m_page.detail().texts.push_back({.box = units(m_next, column.width), .text = column.field,
                                     .content = report::Content::Field, .font = m_page.detailFont(),
                                     .alignment = horizontal(column.alignment)});
    m_next = right + kGap;
}

void TF_Listagem::setTitle(const QString& title) { m_page.setTitle(title); }

void TF_Listagem::preview()
{
    // Without a grid there is nothing to read.
    class NoRows : public report::RowSource {
    public:
        int column(const QString&) const override { return -1; }
        void first() override {}
        bool atEnd() const override { return true; }
        void next() override {}
        QString text(int) const override { return {}; }
    } none;
    // Declared outside the block because the preview reads through it until the end of the method.
    std::optional<framework::GridRows> gridRows;
    if (m_grid) {
        gridRows.emplace(*m_grid);
        gridRows->showProgress(QCoreApplication::translate("TF_Listagem", "Preparando a listagem…"));
    }
    report::RowSource& rows = gridRows ? static_cast<report::RowSource&>(*gridRows) : none;
    // An empty preview would say nothing: the user reads why there is none.
    rows.first();
    if (rows.atEnd())
        throw framework::NothingToList();
    report::output().preview(report(), rows);
}

TF_Listagem5::TF_Listagem5(View view) : TF_Listagem(TF_Relatorio_Default::Fifth), m_view(view) {}

std::optional<TF_Listagem::Column> TF_Listagem5::columnOf(const ui::DBGrid& grid, int column) const
{
    const bool hidden = grid.isColumnHidden(column);
    if (hidden && m_view == View::Banded)
        return std::nullopt;
    const ui::GridColumn& c = grid.queryModel().columns()[size_t(column)];
    // A hidden column keeps the width it was given.
    double width = grid.columnWidth(column);
    // Qt reports width 0 for a hidden column, so the width comes from the column's own setting: 80
    // prints as 80, while a negative value means none was set and takes the header's default.
    if (hidden)
        width = c.width >= 0 ? c.width : grid.horizontalHeader()->defaultSectionSize();
    // Field types are looked up only on an active query; without a field the column falls back to
    // left alignment.
    const db::Field* field = grid.query()->isActive() ? grid.query()->findField(c.field) : nullptr;
    const bool right = field && field->dataType() != db::FieldType::Blob && field->dataType() != db::FieldType::Unknown;
    const Qt::Alignment alignment = right ? Qt::AlignRight : Qt::AlignLeft;
    return Column{c.title, c.field, width, alignment, alignment};
}
