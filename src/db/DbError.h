#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure reported by the database or by libpq.
//
// text() is the whole message in libpq's verbose layout, without the LOCATION line:
//
//   ERROR:  23505: duplicate key value violates unique constraint "pk_grupo"
//   DETAIL:  Key (codigo_familia, codigo_grupo)=(1, 1) already exists.
//   SCHEMA NAME:  valna_mat
//   TABLE NAME:  grupo
//   CONSTRAINT NAME:  pk_grupo
//
// It is the text the host's error function (pkg_erro.mensagem_erro) reads. Errors raised on
// the client side (lost link, bad parameter) carry a SQLSTATE of their own: class 08 for the
// connection. No password ever appears in it.
class DbError : public std::runtime_error {
public:
    DbError(const QString& sqlState, const QString& text);

    const QString& sqlState() const { return m_sqlState; }
    const QString& text() const { return m_text; }
    bool connectionLost() const { return m_sqlState.startsWith(QLatin1String("08")); }

private:
    QString m_sqlState;
    QString m_text;
};

} // namespace db
