/*
 * Implements the named connection, which attaches lazily through attachment() whenever select or
 * execute needs it, and the free query, which runs one statement through such a connection and
 * keeps its rows. Connection remembers in m_wasOpen whether it had been open, so that a failed
 * reattach after a lost connection reports the lost-connection text. Query closes its previous
 * result before each run, and value() tells an unknown column on an open query apart from a
 * missing row.
 */
#include "data/Connection.h"

Connection::Connection(const QString& name, QObject* parent) : QObject(parent), m_name(name)
{
    setObjectName(name);
}

Connection::~Connection()
{
    close();
}

void Connection::setLocation(const QString& location)
{
    // Closing first means the next use attaches to the new location instead of staying on the old
    // attachment.
    close();
    m_location = location;
}

void Connection::open()
{
    if (m_attachment.isConnected())
        return;
    try {
        m_attachment.connect(m_location, m_params);
    } catch (const fb::Error& e) {
        // Attaching again after the connection was lost, and the server is
        // not back yet: the user is told what the lost connection told.
        if (!m_wasOpen || !e.connectionLost())
            throw;
        // The replacement keeps the class name, codes and condition, so callers can still test
        // connectionLost(), but it carries the fixed lost-connection text.
        throw fb::Error(fb::kConnectionLostMessage, e.className(), e.gdsCode(), e.sqlCode(), e.condition());
    }
    m_wasOpen = true;
}

void Connection::close()
{
    m_attachment.disconnect();
    m_wasOpen = false;
}

bool Connection::isConnected() const
{
    return m_attachment.isConnected();
}

fb::Attachment& Connection::attachment()
{
    open();
    return m_attachment;
}

fb::Result Connection::select(const QString& sql, const QVariantList& params)
{
    return attachment().select(sql, params);
}

int Connection::execute(const QString& sql, const QVariantList& params)
{
    return attachment().execute(sql, params);
}

// ---------------------------------------------------------------------------

void Query::setSql(const QString& sql, const QVariantList& params)
{
    close();
    m_sql = sql;
    m_params = params;
}

static Connection& requireConnection(Connection* c)
{
    if (!c)
        throw fb::Error(QStringLiteral("Consulta sem conexão com o banco de dados"));
    return *c;
}

void Query::open()
{
    Connection& c = requireConnection(m_connection);
    close();
    m_result = c.select(m_sql, m_params);
    m_active = true;
}

int Query::execSql()
{
    Connection& c = requireConnection(m_connection);
    close();
    return c.execute(m_sql, m_params);
}

void Query::close()
{
    m_result = fb::Result();
    m_active = false;
}

QVariant Query::value(const QString& column, int row) const
{
    const int i = m_result.indexOf(column);
    // A misspelt column is a fault of the program, not an empty value.
    if (m_active && i < 0)
        throw fb::Error(QStringLiteral("Campo '%1' não encontrado").arg(column));
    // On a closed query the result is empty, so any column resolves to -1 and an invalid QVariant
    // comes back instead of an error.
    if (i < 0 || row < 0 || row >= m_result.rows.size())
        return QVariant();
    return m_result.rows[row].value(i);
}
