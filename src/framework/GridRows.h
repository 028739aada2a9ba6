#pragma once

#include "report/RowSource.h"
#include "ui/Ui.h"

#include <QPointer>
#include <optional>

namespace ui {
class DBGrid;
class QueryModel;
} // namespace ui

namespace framework {

// The rows of a grid's query as the grid shows them (each column's display format), from the
// first in the query's order. Reading them leaves the current record where it is; rows not yet
// read come from the database as they are reached and stay in the grid.
class GridRows : public report::RowSource {
public:
    explicit GridRows(const ui::DBGrid& grid);

    // Each reading from the first row shows its progress under this text when it takes more
    // than a moment; the user may give it up (next() then raises SilentAbort).
    void showProgress(const QString& text) { m_progressText = text; }

    // The grid's column of the field.
    int column(const QString& field) const override;
    void first() override;
    bool atEnd() const override;
    void next() override;
    QString text(int column) const override;

private:
    void reach();

    QPointer<ui::QueryModel> m_model;
    int m_row = 0;
    QString m_progressText;
    std::optional<ui::Progress> m_progress;
};

} // namespace framework
