#pragma once
// A small RAII layer over the Firebird client's object interface
// (firebird/Interface.h). The client library is loaded at run time so that a
// folder chosen by the workstation (CaminhoGDS.txt) can supply it.
//
// Values travel as QVariant:
//   text columns      QString (converted from/to Windows-1252)
//   SMALLINT/INTEGER  int        BIGINT  qint64
//   NUMERIC/DECIMAL   Decimal (exact, with the column's scale)
//   FLOAT/DOUBLE      double
//   DATE              QDate      TIMESTAMP QDateTime   TIME QTime
//   BLOB              QByteArray (sub-type text: QString)
//   NULL              an invalid QVariant (QVariant())
// Parameters are positional ('?') and accept the same types; a QString bound
// to a numeric parameter is converted by the server. A text longer than the
// column it is compared with behaves as if written into the statement: it
// matches nothing; storing it in a column too narrow still fails.
#include "base/Decimal.h"
#include "base/Error.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <exception>
#include <functional>
#include <memory>

namespace fb {

// An error raised by the database or the client; message() is the database's
// own text (status vector formatted by the client), except for the two
// conditions below, which carry a Portuguese text of their own. className():
//   "EDatabaseError"  the database or the client refused a call
//   "EFbClientError"  the client library could not be loaded
//   "EConvertError"   a text holds characters Windows-1252 cannot store
class Error : public NorvideError {
public:
    enum class Condition {
        Other,
        // The attachment died under a call (server stopped, network gone):
        // it has been dropped and the next use attaches again.
        ConnectionLost,
        // A row another attachment holds (changed, not yet committed) was not
        // released within the lock wait, or was changed under this one.
        RecordLocked,
    };
    explicit Error(QString message, QString className = QStringLiteral("EDatabaseError"),
                   qint64 gdsCode = 0, int sqlCode = 0, Condition condition = Condition::Other);
    // Name of the error's kind, as shown after "Classe: " in the connection message.
    const QString& className() const { return m_className; }
    qint64 gdsCode() const { return m_gdsCode; }
    int sqlCode() const { return m_sqlCode; }
    Condition condition() const { return m_condition; }
    bool connectionLost() const { return m_condition == Condition::ConnectionLost; }
    bool recordLocked() const { return m_condition == Condition::RecordLocked; }

private:
    QString m_className;
    qint64 m_gdsCode;
    int m_sqlCode;
    Condition m_condition;
};

// What the user is told for the two conditions above.
extern const QString kConnectionLostMessage;
extern const QString kRecordLockedMessage;
// Seconds a change waits for a row another attachment holds before giving up.
constexpr int kLockTimeoutSeconds = 5;

// Text <-> Windows-1252. Characters that 1252 cannot hold make encode() throw
// fb::Error, never a silent '?'.
QByteArray encode1252(const QString& text);
QString decode1252(const QByteArray& bytes);
bool fitsIn1252(const QString& text);

struct ConnectParams {
    QString user = QStringLiteral("sysdba");
    QString password = QStringLiteral("rivertone");
    QString role = QStringLiteral("RoleName");
    QString charset = QStringLiteral("WIN1252");
    int dialect = 3;
};

// The loaded client library. load() may be called once before first use to
// name a library file; otherwise the system's libfbclient is used.
class Client {
public:
    static void setLibraryPath(const QString& path);  // empty: system default
    static QString libraryPath();
    static bool isLoaded();
    // Loads on first call; throws fb::Error when the library cannot be loaded.
    static void ensureLoaded();
};

enum class ColumnType { Text, SmallInt, Integer, BigInt, Double, Decimal, Date, Time, Timestamp, Blob, TextBlob, Boolean };

struct Column {
    QString name;      // alias (as the select names it)
    QString relation;  // table, when known
    ColumnType type = ColumnType::Text;
    int length = 0;    // characters for text
    int scale = 0;     // digits after the point for Decimal
    bool nullable = true;
};

using Row = QVector<QVariant>;

struct Result {
    QVector<Column> columns;
    QVector<Row> rows;
    int indexOf(const QString& column) const;  // case-insensitive, -1 when absent
};

class Attachment;

// A read-committed transaction that waits on locks for at most
// kLockTimeoutSeconds. Rolled back on destruction unless committed; a
// rollback that fails there (or in a move assignment) is ignored.
class Transaction {
public:
    Transaction(Transaction&&) noexcept;
    Transaction& operator=(Transaction&&) noexcept;
    ~Transaction();

    Result select(const QString& sql, const QVariantList& params = {});
    // Calls onRow for each row as it arrives (no full copy); return false to stop.
    void forEach(const QString& sql, const QVariantList& params,
                 const std::function<bool(const QVector<Column>&, const Row&)>& onRow);
    // Returns the number of rows inserted, updated or deleted.
    int execute(const QString& sql, const QVariantList& params = {});
    void commit();
    void rollback();
    bool isActive() const;

private:
    friend class Attachment;
    struct Impl;
    explicit Transaction(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

// An attachment whose connection is found lost by any call (server stopped or
// restarted, network gone) is dropped with everything tied to it: the call
// throws Error with connectionLost(), isConnected() turns false and the next
// connect() attaches again. Work not committed stays unwritten.
class Attachment {
public:
    Attachment();
    Attachment(Attachment&&) noexcept;
    Attachment& operator=(Attachment&&) noexcept;
    ~Attachment();

    // "host:path" or "host/port:path" goes through a server; a bare path opens
    // the file in the embedded engine. Throws fb::Error.
    void connect(const QString& location, const ConnectParams& params = {});
    void disconnect();
    bool isConnected() const;
    QString location() const;

    Transaction begin();
    // One-off statements, each in its own transaction, committed at once.
    Result select(const QString& sql, const QVariantList& params = {});
    int execute(const QString& sql, const QVariantList& params = {});

    // The character set the server reports for this attachment (for tests).
    QString connectionCharset();

    // Creates a new database file (dialect 3, default character set WIN1252)
    // and returns the attachment to it. Used for throw-away test databases;
    // the program itself never creates a database.
    static Attachment create(const QString& location, const ConnectParams& params = {});

private:
    friend class Transaction;
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace fb
