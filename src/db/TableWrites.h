#pragma once

#include "db/UpdateSql.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

// One column of a table a dataset writes. It binds the dataset's field of the same name unless
// field names another.
struct TableColumn {
    QString name;
    QString field{};         // the dataset's field, when named otherwise ("NOME" as "NOME_GRUPO")
    bool changed = true;     // a change sets it; false: only an insert writes it
    bool written = true;     // false: read only, never written
    QString readAs{};        // how a select reads it, %1 the column ("NVL(%1, 0)"); as is when empty
    QString comparedAs{};    // how a change compares it with its value as read, %1 that value
                             // ("ROUND(%1, 2)", for a column that keeps two decimals of what it is
                             // given); as is when empty

    QString boundField() const { return field.isEmpty() ? name : field; }
};

// A column of the key that finds the stored row as it was read.
struct KeyColumn {
    QString name;
    bool nullable = false;   // a row stored with a null here is found by a null as read
};

// How a dataset's rows are stored in one table, the one description their insert, modify and
// delete statements are made from (each of which must then touch exactly one row).
struct TableWrites {
    QString table;
    std::vector<TableColumn> columns;   // in the order a select reads them and an insert fills them
    std::vector<KeyColumn> key;
    bool changes = true;                // false: rows are only added and deleted
    // true: a change finds its row by the key and by the value as read of every other column
    // it writes, so that it touches none when another session changed one of them since
    bool comparesAsRead = false;
    QString tag{};                      // the comment after each statement's verb; none when empty

    UpdateSql statements() const;
    // The columns as a select list of the table under alias: "G.NOME NOME_GRUPO, …".
    QString selectList(const QString& alias) const;

    // Columns of those names, each bound to its own field and written by insert and change.
    static std::vector<TableColumn> columnsNamed(const QStringList& names);
    static std::vector<KeyColumn> keyNamed(const QStringList& names);
};

} // namespace db
