#pragma once
// A named database connection of a data module: its location and parameters
// are set at creation, the attachment is made on first use (or explicitly).
#include "data/Firebird.h"

#include <QObject>

class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(const QString& name, QObject* parent = nullptr);
    ~Connection() override;

    QString name() const { return m_name; }
    void setLocation(const QString& location);  // disconnects first
    QString location() const { return m_location; }
    void setParams(const fb::ConnectParams& params) { m_params = params; }
    const fb::ConnectParams& params() const { return m_params; }

    // Throws fb::Error. After a lost connection (see fb::Attachment) the next
    // use attaches again; while the server cannot be reached it says the
    // connection was lost, with the same text.
    void open();
    void close();
    bool isConnected() const;

    // Connects when needed.
    fb::Attachment& attachment();
    fb::Result select(const QString& sql, const QVariantList& params = {});
    int execute(const QString& sql, const QVariantList& params = {});

private:
    QString m_name, m_location;
    fb::ConnectParams m_params;
    fb::Attachment m_attachment;
    bool m_wasOpen = false;  // opened, and not closed since
};

// A free query object (SQLQuery1, SQLQuery2): one statement, its rows kept
// until close(). Values are bound parameters, never pasted into the text.
class Query {
public:
    explicit Query(Connection* connection = nullptr) : m_connection(connection) {}
    void setConnection(Connection* c) { m_connection = c; }
    Connection* connection() const { return m_connection; }
    void setSql(const QString& sql, const QVariantList& params = {});
    QString sql() const { return m_sql; }
    void open();      // runs a select; throws fb::Error
    int execSql();    // runs any other statement; rows affected
    void close();
    bool isActive() const { return m_active; }
    bool isEmpty() const { return m_result.rows.isEmpty(); }
    int rowCount() const { return int(m_result.rows.size()); }
    // Value of a column in the first row (or row i); invalid QVariant for NULL
    // or when there is no row.
    QVariant value(const QString& column, int row = 0) const;
    const fb::Result& result() const { return m_result; }

private:
    Connection* m_connection = nullptr;
    QString m_sql;
    QVariantList m_params;
    fb::Result m_result;
    bool m_active = false;
};

// Leaves a shared query (SQLQuery1, SQLQuery2) closed however the code that
// uses it ends.
struct QueryCloser {
    Query& q;
    ~QueryCloser() { q.close(); }
};
