#include "support/HostSession.h"
#include "support/QtPrinters.h"

#include "db/Query.h"
#include "ui/DBGrid.h"
#include "ui/QueryModel.h"

#include <gtest/gtest.h>

namespace {

// A grid over 1,000 generated rows, more than one page of the list: a filter reaches the rows
// not read yet, holds when the list is read again and leaves a column that refuses filters alone.
TEST(ColumnFilters, HideTheRowsThatDoNotMatchAcrossReopenings)
{
    testsupport::HostSession session;
    db::Query query(session.conn);
    query.setSqlText(QStringLiteral("select n, 'linha ' || n as nome, mod(n, 2) par from generate_series(1, 1000) as n"));
    ui::DBGrid grid;
    grid.bind(query);
    ui::GridColumn parity = ui::column("PAR", QStringLiteral("Par"));
    parity.filterable = false;
    grid.setColumns({ui::column("N", QStringLiteral("N")), ui::column("NOME", QStringLiteral("Nome")), parity});
    grid.setColumnFiltersEnabled(true);
    query.open();
    EXPECT_LT(grid.queryModel().rowCount(), 1000) << "the list is read as it scrolls";

    grid.setColumnFilter(1, QStringLiteral("LINHA 99"), true);
    EXPECT_EQ(grid.shownRows(), std::vector<int>({98, 989, 990, 991, 992, 993, 994, 995, 996, 997, 998}));
    EXPECT_TRUE(grid.isColumnFiltered(1));
    grid.setColumnFilter(0, QStringLiteral("990"));
    EXPECT_EQ(grid.shownRows(), std::vector<int>({989}));

    query.close();
    query.open();
    EXPECT_EQ(grid.shownRows(), std::vector<int>({989}));

    grid.setColumnFilter(2, QStringLiteral("1"));
    EXPECT_FALSE(grid.isColumnFiltered(2));
    grid.setColumnFilter(0, {});
    EXPECT_EQ(grid.shownRows().size(), 11u);
    grid.clearColumnFilters();
    EXPECT_EQ(grid.shownRows().size(), 1000u);

    query.close();
    query.open();
    EXPECT_EQ(grid.shownRows().size(), 1000u) << "without a filter too, the rows not read yet count";
}

} // namespace
