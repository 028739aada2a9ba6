#pragma once

#include "db/Field.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace db {
class Query;
}

namespace framework {

// The filter builder as a browse drives it: the caller fills the inputs, calls Filtro and
// reads the results back. The browse makes one for each use (TF_FiltroGlobal::builder unless
// given another).
class FilterBuilder {
public:
    // One parameter of the main query as the builder hands it back.
    struct Parameter {
        QVariant value;
        QString name;
        db::FieldType dataType = db::FieldType::Unknown;
    };

    virtual ~FilterBuilder() = default;

    // Inputs, and what the user left in them afterwards.
    QString SQL_MAINTABLE;              // the browse's base statement
    QString CONDICAO_EXTRA;             // always ANDed with the criterion
    QString MemoWhere;                  // the criterion
    QStringList ListFieldOrderSelect;   // field names, each optionally followed by " desc"

    // Results.
    std::vector<Parameter> ParametersValues;

    // Composes the statement over MainTable's fields and parameters, shown to the user unless
    // Oculto, and returns it (the current statement when nothing was chosen).
    virtual QString Filtro(db::Query& MainTable, bool Oculto) = 0;

    using Factory = std::function<std::unique_ptr<FilterBuilder>(QWidget* owner)>;

    // Lists kept as one text, as the browse stores its last ordering: items separated by commas
    // (or blanks), an item with a blank, comma or quote in double quotes.
    static QString commaText(const QStringList& items);
    static QStringList fromCommaText(const QString& text);
};

} // namespace framework
