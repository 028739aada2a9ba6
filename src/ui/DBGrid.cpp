/*
 * Keeps a table view and a query on the same record, in both directions. A change in the query
 * reaches followQuery(), which moves the selection; a row chosen in the grid reaches
 * currentRowChanged(), which moves the query. Both set m_following while they work, so that
 * neither answers the change the other is making. Column widths, titles and the optional cell
 * button are handled around this, with the data coming through the QueryModel.
 */
#include "ui/DBGrid.h"

#include "db/Query.h"
#include "ui/CellButton.h"
#include "ui/CellEditor.h"
#include "ui/Guard.h"
#include "ui/QueryModel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

namespace ui {

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), m_model(new QueryModel(this))
{
    // The model must be set before selectionModel() is connected below, because setModel()
    // installs a new selection model.
    setModel(m_model);
    setItemDelegate(new CellEditor(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { emit titleClicked(column, fieldName(column)); });
    // Widths are applied afresh for the new columns, then the selection is put back on the query's
    // record.
    connect(m_model, &QueryModel::columnsReset, this, [this] {
        applyWidths();
        followQuery();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { currentRowChanged(current); });
}

void DBGrid::bind(db::Query& query)
{
    // Drops every connection from the previous query to this grid; otherwise its moves would still
    // drive the selection.
    if (db::Query* old = m_model->query())
        old->disconnect(this);
    m_model->setQuery(&query);
    connect(&query, &db::Query::currentChanged, this, [this] { followQuery(); });
}

db::Query* DBGrid::query() const { return m_model->query(); }

void DBGrid::setColumns(std::vector<GridColumn> columns) { m_model->setColumns(std::move(columns)); }

void DBGrid::setGridReadOnly(bool on)
{
    m_model->setReadOnly(on);
    // The model and the view are switched together: the triggers decide whether an editor opens,
    // and the model's flag also governs the cell button.
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
}

QString DBGrid::fieldName(int column) const { return m_model->fieldName(column); }

Qt::Alignment DBGrid::titleAlignment(int column) const
{
    const QVariant own = m_model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
    // A column without an alignment of its own uses the header's default.
    return own.isValid() ? own.value<Qt::Alignment>() : horizontalHeader()->defaultAlignment();
}

int DBGrid::selectedColumn() const { return currentIndex().isValid() ? currentIndex().column() : 0; }

void DBGrid::setSelectedColumn(int column)
{
    // With no current cell the first row is taken. An empty grid or a column out of range fails
    // the check below and changes nothing.
    const int row = currentIndex().isValid() ? currentIndex().row() : 0;
    if (row < m_model->rowCount() && column >= 0 && column < m_model->columnCount())
        selectionModel()->setCurrentIndex(m_model->index(row, column),
                                          QItemSelectionModel::ClearAndSelect
                                              | QItemSelectionModel::Rows);
}

void DBGrid::setCellButton(int column, std::function<void()> action)
{
    if (m_cellButton) {
        // The view does not own its delegates, so the old one is detached from its column before
        // it is deleted.
        setItemDelegateForColumn(m_cellButtonColumn, nullptr);
        delete m_cellButton;
    }
    m_cellButton = new CellButton(*this, std::move(action));
    m_cellButtonColumn = column;
    setItemDelegateForColumn(column, m_cellButton);
}

QRect DBGrid::cellButtonRect(int row) const
{
    if (!m_cellButton)
        return {};
    const QModelIndex index = m_model->index(row, m_cellButtonColumn);
    // visualRect() gives viewport coordinates, the same ones the delegate is painted in.
    return m_cellButton->buttonRect(index, visualRect(index));
}

void DBGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F3 && event->modifiers() == Qt::NoModifier && m_cellButton
        && m_cellButton->isAvailable()) {
        // What was being typed in the cell gives way to what the button brings.
        if (QWidget* editor = state() == EditingState ? indexWidget(currentIndex()) : nullptr)
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        m_cellButton->press();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_model->retranslateTitles();
}

void DBGrid::applyWidths()
{
    // The widths the screens give were measured in a smaller font than ours: a visible column
    // is never made narrower than its title.
    const QFontMetrics metrics = horizontalHeader()->fontMetrics();
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 4;
    const auto& columns = m_model->columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        // A negative width leaves the column as the view sized it.
        if (columns[i].width < 0)
            continue;
        const QString title = m_model->headerData(int(i), Qt::Horizontal, Qt::DisplayRole).toString();
        const int titleWidth = metrics.horizontalAdvance(title) + margin;
        // Zero hides the column. Otherwise the wider of the two wins: a given width of 40 with a
        // title needing 62 becomes 62, while 90 stays 90.
        setColumnWidth(int(i), columns[i].width == 0 ? 0 : std::max(columns[i].width, titleWidth));
    }
}

// The query's current record is the grid's current row.
void DBGrid::followQuery()
{
    const db::Query* q = m_model->query();
    // While currentRowChanged() is moving the query, its currentChanged signal ends here.
    if (!q || !q->isActive() || m_following)
        return;
    const int row = q->recNo();
    // recNo() is used directly as the row number; one outside the model's present rows leaves the
    // selection alone.
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    m_following = true;
    // The user's column is kept, so only the row changes.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    selectionModel()->setCurrentIndex(m_model->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_following = false;
}

void DBGrid::currentRowChanged(const QModelIndex& current)
{
    db::Query* q = m_model->query();
    // Nothing to do when the query is already on that row, as after a move between columns.
    if (m_following || !current.isValid() || !q || !q->isActive() || q->recNo() == current.row())
        return;
    // Set before setRecNo(), whose signal would otherwise come back through followQuery().
    m_following = true;
    const bool moved = guard(this, [&] { q->setRecNo(current.row()); });
    m_following = false;
    // A refused move puts the selection back on the record the query is still at. The flag has to
    // be cleared first, or followQuery() would return at once.
    if (!moved)
        followQuery();
}

} // namespace ui
