/*
 * Shows the fetched rows of a query to Qt views and writes their edits back into it. A reset
 * rebuilds the shown columns together with a parallel list of field positions, and reading, flags
 * and editing of cells all go through these two lists. Signals of the query either reset the model
 * or repaint one row. Rows that the model fetches itself are announced as an insertion instead, so
 * the views keep their selection and scroll position.
 */
#include "ui/QueryModel.h"

#include "db/Query.h"
#include "ui/DisplayFormat.h"
#include "ui/FieldLink.h"
#include "ui/Guard.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStyle>
#include <limits>

namespace ui {
namespace {

// A view that asks for more rows gets this many at a time; callers of fetchRows choose their own
// count.
const int kPage = 256;

} // namespace

QueryModel::QueryModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryModel::setQuery(db::Query* query)
{
    // Drops the signal connections below, lambdas included, since this model is their context.
    // Without it a query replaced by another would go on resetting the model.
    if (m_query)
        m_query->disconnect(this);
    m_query = query;
    if (query) {
        connect(query, &db::Query::opened, this, &QueryModel::reset);
        connect(query, &db::Query::closed, this, &QueryModel::reset);
        // While fetchRows runs, a reset is held back because announceRowsFrom reports the same
        // rows as an insertion.
        connect(query, &db::Query::rowsReset, this, [this] {
            if (!m_fetching)
                reset();
        });
        // A record that is not among the fetched rows has no cells to repaint.
        connect(query, &db::Query::recordChanged, this, [this](int row) {
            if (row >= 0 && row < rowCount())
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        // The change belongs to the current record, so the whole row at recNo is repainted.
        connect(query, &db::Query::fieldChanged, this, [this] {
            const int row = m_query->recNo();
            if (row >= 0 && row < rowCount())
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
    }
    reset();
}

void QueryModel::setColumns(std::vector<GridColumn> columns)
{
    m_columns = std::move(columns);
    reset();
}

void QueryModel::reset()
{
    beginResetModel();
    // Works on a copy, so titles filled in below never reach m_columns and are worked out afresh
    // at each reset. With no columns set and the query closed, the table has no columns at all.
    m_effective = m_columns;
    m_fieldIndex.clear();
    const bool active = m_query && m_query->isActive();
    if (m_effective.empty() && active) {
        for (int i = 0; i < m_query->fieldCount(); ++i) {
            GridColumn c;
            const db::Field& f = m_query->field(i);
            c.field = f.fieldName();
            if (f.dataType() == db::FieldType::Float || f.dataType() == db::FieldType::Integer)
                c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            m_effective.push_back(c);
        }
    }
    // A title falls back from the one set, to the field's display label, to the field name. A
    // column whose field is missing, or whose query is closed, stays in place with position -1, so
    // both lists keep the same length and order.
    for (GridColumn& c : m_effective) {
        const db::Field* f = active ? m_query->findField(c.field) : nullptr;
        m_fieldIndex.push_back(f ? f->index() : -1);
        if (f && c.title.isEmpty())
            c.title = f->displayLabel();
        if (c.title.isEmpty())
            c.title = c.field;
    }
    endResetModel();
    emit columnsReset();
}

void QueryModel::retranslateTitles()
{
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void QueryModel::setTitleMark(int column, bool on)
{
    // Views hear of a mark only when it changes. Marks are held by column position, not by field
    // name.
    if (on == m_marked.contains(column))
        return;
    if (on)
        m_marked.insert(column);
    else
        m_marked.remove(column);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QString QueryModel::fieldName(int column) const
{
    return column >= 0 && column < columnCount() ? m_effective[size_t(column)].field : QString();
}

int QueryModel::columnOfField(const QString& name) const
{
    // Case does not matter, and of two columns on the same field the leftmost is found.
    for (size_t i = 0; i < m_effective.size(); ++i)
        if (m_effective[i].field.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int QueryModel::fieldIndex(int column) const
{
    return column >= 0 && size_t(column) < m_fieldIndex.size() ? m_fieldIndex[size_t(column)] : -1;
}

int QueryModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_query || !m_query->isActive())
        return 0;
    return m_query->fetchedCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_effective.size());
}

QString QueryModel::text(int row, int column) const
{
    // A column out of range or without a field gives -1, so the lines below run only for a column
    // that both lists hold.
    const int fi = fieldIndex(column);
    if (fi < 0)
        return {};
    const GridColumn& c = m_effective[size_t(column)];
    db::Field& f = m_query->field(fi);
    return formatValue(m_query->valueAt(row, fi), f.dataType(),
                       c.displayFormat.isEmpty() ? f.displayFormat() : c.displayFormat);
}

QVariant QueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const GridColumn& c = m_effective[size_t(index.column())];
    const int fi = fieldIndex(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // A check box column gives no text, or the view would draw the value beside the box.
        return c.checkBox ? QVariant() : QVariant(text(index.row(), index.column()));
    case Qt::EditRole:
        return fi < 0 ? QVariant() : m_query->valueAt(index.row(), fi);
    case Qt::CheckStateRole:
        if (!c.checkBox || fi < 0)
            return {};
        // The tick compares the formatted text, not the raw value: a display format that turned 1
        // into 1.00 would leave the box unticked.
        return text(index.row(), index.column()) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alignment);
    default:
        return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        const GridColumn& c = m_effective[size_t(section)];
        // The translation is looked up at each request, which is why retranslateTitles only has to
        // announce the headers as changed.
        return c.titleContext ? QCoreApplication::translate(c.titleContext, c.title.toUtf8().constData()) : c.title;
    }
    if (role == Qt::DecorationRole && m_marked.contains(section))
        return QApplication::style()->standardIcon(QStyle::SP_ArrowDown);
    return {};
}

Qt::ItemFlags QueryModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid() || m_readOnly || m_effective[size_t(index.column())].readOnly)
        return f;
    // A check box column is checkable but not editable, so no text editor opens over it.
    if (m_effective[size_t(index.column())].checkBox)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

bool QueryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int fi = fieldIndex(index.column());
    if (!index.isValid() || fi < 0 || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const bool check = role == Qt::CheckStateRole;
    if (!check && role != Qt::EditRole)
        return false;
    return guard(m_query, [&] {
        // Field changes go to the current record, so the query moves to the edited row before
        // edit() is called. A record already being inserted or edited keeps its state.
        if (m_query->recNo() != index.row())
            m_query->setRecNo(index.row());
        if (m_query->state() == db::Query::State::Browse)
            m_query->edit();
        db::Field& f = m_query->field(fi);
        if (check)
            f.setAsString(value.value<Qt::CheckState>() == Qt::Checked ? QStringLiteral("1")
                                                                       : QStringLiteral("0"));
        else
            writeTyped(f, value.toString());
    });
}

bool QueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_query && m_query->isActive() && m_query->canFetchMore();
}

void QueryModel::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        guard(m_query, [this] { fetchRows(kPage); });
}

void QueryModel::fetchRows(int count)
{
    if (!canFetchMore({}))
        return;
    // The count must be taken before the fetch, as it marks where the new rows begin.
    const int before = rowCount();
    m_fetching = true;
    try {
        m_query->fetchMore(count);
    } catch (...) {
        // The flag is lowered before the exception goes on; left raised, it would make the model
        // ignore later rowsReset signals.
        m_fetching = false;
        announceRowsFrom(before);
        throw;
    }
    m_fetching = false;
    announceRowsFrom(before);
}

void QueryModel::fetchAll() { fetchRows(std::numeric_limits<int>::max()); }

// The rows are in the query already; the views only have to learn of them.
void QueryModel::announceRowsFrom(int before)
{
    const int after = rowCount();
    // The last row is inclusive: growing from 256 to 296 rows announces 256 to 295. No growth
    // announces nothing, as the range would be empty.
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        endInsertRows();
    }
}

} // namespace ui
