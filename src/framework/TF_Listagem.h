#pragma once

#include "framework/ListingReport.h"
#include "framework/TF_Relatorio_Default.h"

#include <QPointer>
#include <optional>

// The listing of a browse's data-aware grid: one column per visible grid column, left to
// right with the grid's titles and widths, the title keeping the alignment of the grid's title
// and the value that of the grid's column. A grid wider than the portrait band turns the page;
// a column that passes even the landscape band is left out. Without records nothing is printed.
class TF_Listagem : public framework::ListingReport {
public:
    TF_Listagem();

    void CriaRelatorio(ui::DBGrid& grid) override;
    void setTitle(const QString& title) override;
    void preview() override;

    const report::Report& report() const { return m_page.report(); }

protected:
    struct Column {
        QString title;
        QString field;
        double width;
        Qt::Alignment titleAlignment;
        Qt::Alignment alignment;
    };
    explicit TF_Listagem(const TF_Relatorio_Default::Edition& edition);
    // The grid's column as printed; nothing when it does not qualify.
    virtual std::optional<Column> columnOf(const ui::DBGrid& grid, int column) const;

private:
    void addColumn(const Column& column);

    TF_Relatorio_Default m_page;
    QPointer<ui::DBGrid> m_grid;
    double m_next;   // the next free position from the left, screen units
};

// The listing of a grid table view or banded table view: every column of a table view, hidden
// ones too, only the visible ones of a banded view; titles and values right-aligned for text,
// numbers and dates, left-aligned otherwise. Without records it prints one empty page.
class TF_Listagem5 : public TF_Listagem {
public:
    enum class View { Table, Banded };
    explicit TF_Listagem5(View view);

protected:
    std::optional<Column> columnOf(const ui::DBGrid& grid, int column) const override;

private:
    View m_view;
};
