#pragma once
// The working copy of one table: the rows of a select held in memory, a
// current row, editing states, and a log of changes that apply() writes back
// with generated, parameterised INSERT/UPDATE/DELETE statements. It stands for
// the dataset triple (SQL dataset + provider + client dataset) of the suite.
#include "data/Connection.h"
#include "base/Decimal.h"
#include "base/Error.h"
#include "base/ValueText.h"

#include <QLocale>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

enum class FieldType { Text, Integer, Double, Decimal, Date, Timestamp, Blob };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;        // characters, for Text: longer text is cut at this width
    int precision = 0;   // Decimal
    int scale = 0;       // Decimal
    bool key = false;
    bool required = false;
    QString displayFormat;  // e.g. "#,###,##0.00"; empty: plain
    QString editMask;       // kept for completeness (lot expiry date)
};

// Where a provider locates the row an update or delete refers to.
enum class UpdateMode { KeyOnly, AllColumns };

// An error of the working copy itself (no database involved), such as a
// required field left empty or an edit outside edit state.
class DatasetError : public NorvideError {
public:
    using NorvideError::NorvideError;
};

// Reads a text typed for a numeric or date field by the program's one rule
// (base/ValueText.h): the working copy and every bound control call this, so
// the two never read a text differently. Text and blob fields take the text
// as it is.
ValueReading ReadFieldText(const FieldDef& def, const QString& text, const QLocale& locale = QLocale());

// What becomes of a post that failed in before-post or on a required field.
enum class PostErrorAction {
    Raise,  // the error reaches whoever posted (the default)
    Abort,  // the post is abandoned silently; the row stays in edit or insert
};

class ClientDataset : public QObject {
    Q_OBJECT
public:
    enum State { Inactive, Browse, Edit, Insert };
    // Apply limits, as the provider understands them.
    static constexpr int StopAtFirstError = 0;
    static constexpr int NoErrorLimit = -1;

    explicit ClientDataset(const QString& name, QObject* parent = nullptr);
    ~ClientDataset() override;

    // --- configuration (from the catalogue) ---
    QString name() const { return objectName(); }
    void setConnection(Connection* c) { m_connection = c; }
    Connection* connection() const { return m_connection; }
    void setTableName(const QString& t) { m_table = t; }
    QString tableName() const { return m_table; }
    void setUpdateMode(UpdateMode m) { m_updateMode = m; }
    UpdateMode updateMode() const { return m_updateMode; }
    void setFieldDefs(const QVector<FieldDef>& defs);
    const QVector<FieldDef>& fieldDefs() const { return m_defs; }
    int fieldIndex(const QString& name) const;  // case-insensitive; -1 when absent
    const FieldDef& fieldDef(const QString& name) const;  // throws DatasetError
    // The select (the SQL dataset's command text) and its bound parameters.
    void setCommandText(const QString& sql, const QVariantList& params = {});
    QString commandText() const { return m_sql; }
    QVariantList commandParams() const { return m_params; }

    // --- life ---
    void open();     // runs the select; throws fb::Error
    void close();    // discards rows and unapplied changes
    bool isActive() const { return m_state != Inactive; }
    // Runs the select again and keeps the cursor on the same key when it can.
    // Refuses (DatasetError) while changes are pending, like the suite's
    // client datasets: apply or cancel them first.
    void refresh();
    State state() const { return m_state; }

    // --- navigation ---
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const;  // 1-based; 0 when empty or closed
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    void first();
    void prior();
    void next();
    void last();
    void moveTo(int recNo);  // 1-based, clamped
    // Moves to the first row whose fields equal the values; false (no move)
    // when none does. caseInsensitive/partialKey as the suite's Locate.
    bool locate(const QStringList& fields, const QVariantList& values,
                bool caseInsensitive = false, bool partialKey = false);
    // Moves to the first row, in list order, whose field does not sort before
    // value (binary search when the rows are ordered on it); the last row when
    // all sort before it; the first row for an empty value.
    void findNearest(const QString& field, const QVariant& value);
    // The record number findNearest would move to, without moving (1-based;
    // 0 when the list is closed or empty).
    int nearestRecNo(const QString& field, const QVariant& value) const;
    // Whether the rows stand in the database's order of the field (NULL
    // first, then as the database compares; remembered until rows change).
    bool isOrderedOn(const QString& field) const;

    // --- values of the current row ---
    QVariant value(const QString& field) const;   // throws DatasetError on unknown field
    QVariant value(int column) const;
    QString asString(const QString& field) const; // text; numbers plain with '.'
    // The value as the screen shows it: display format with the locale's separators.
    QString displayText(const QString& field) const;
    QVariant oldValue(const QString& field) const; // as fetched or last applied
    // Needs edit or insert state (DatasetError otherwise). Text is cut at the
    // field's width; a QString given to a numeric or date field is parsed.
    void setValue(const QString& field, const QVariant& v);
    bool isNull(const QString& field) const { return !value(field).isValid(); }
    // For grids: any row, any column, without moving.
    QVariant valueAt(int recNo, int column) const;
    QString displayTextAt(int recNo, int column) const;

    // --- editing ---
    void edit();     // Browse -> Edit (no-op when already editing)
    void insert();   // new row before the current one
    void append();   // new row at the end
    // Flushes bound controls, runs before-post, checks required fields, stores
    // the row in the working copy and logs the change, runs after-post. On an
    // error, a post-error listener may abort it silently.
    void post();
    void cancel();
    void remove();   // deletes the current row from the working copy (logs it)

    // --- change log and apply ---
    int changeCount() const;
    bool hasPendingChanges() const { return changeCount() > 0; }
    // Writes pending changes in the order made. maxErrors: StopAtFirstError
    // or NoErrorLimit. A change the database rejects (or an update/delete
    // that finds no row) stays pending. Returns the number of errors.
    int applyUpdates(int maxErrors);
    QStringList lastApplyErrors() const { return m_applyErrors; }
    // Writes every pending change inside t, which the caller began on this
    // working copy's connection and may already have used, then commits t:
    // the caller's statements and these changes take effect together or not
    // at all. The first change the database rejects (or an update/delete that
    // finds no row or several) rolls t back and throws fb::Error; every change
    // then stays pending. With nothing pending, t is committed all the same.
    void applyUpdatesWithin(fb::Transaction& t);
    void cancelUpdates();  // drops every pending change, restoring fetched rows

    // The statement text the provider would generate (for tests and reports).
    QString generatedUpdateSql() const;

    // Silences the signals to bound controls during batch work; the events
    // (afterScroll and the rest) still run.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

signals:
    // --- events, raised in the order and at the moments the suite's datasets
    // raise them. Listeners connect directly, with a context object so that
    // one that goes away is disconnected; they run inside the operation and
    // may throw to stop it (later listeners then do not run). Silencing the
    // controls does not silence these.
    void beforeOpen(ClientDataset& dataset);
    void afterOpen(ClientDataset& dataset);
    void beforeClose(ClientDataset& dataset);
    void afterInsert(ClientDataset& dataset);
    void beforePost(ClientDataset& dataset);
    void afterPost(ClientDataset& dataset);
    void afterDelete(ClientDataset& dataset);
    void afterScroll(ClientDataset& dataset);
    void afterCancel(ClientDataset& dataset);
    // A post failed. action starts as Raise; any listener may set Abort to
    // abandon the post silently, and no listener should set it back.
    void onPostError(ClientDataset& dataset, const QString& message, PostErrorAction& action);

    // --- for bound controls ---
    void stateChanged();          // Inactive/Browse/Edit/Insert changed
    void currentChanged();        // another row became current
    void fieldChanged(int column);// a value of the current row changed
    void rowsReset();             // open, close, refresh, reload
    void rowInserted(int recNo);
    void rowRemoved(int recNo);
    // Emitted at the start of post(): bound controls write their text now.
    void updateRecord();

private:
    struct Row;
    struct Change;
    struct Impl;
    Impl* d;
    QString m_table, m_sql;
    QVariantList m_params;
    QVector<FieldDef> m_defs;
    Connection* m_connection = nullptr;
    UpdateMode m_updateMode = UpdateMode::KeyOnly;
    State m_state = Inactive;
    bool m_bof = true, m_eof = true;
    int m_disableCount = 0;
    QStringList m_applyErrors;
};

// A field of the current row as text; "" when the list is closed or has no
// current row.
QString CurrentText(const ClientDataset& ds, const QString& field);

// Links bound controls to a working copy (DS_...).
class DataSource : public QObject {
    Q_OBJECT
public:
    DataSource(const QString& name, ClientDataset* dataset, QObject* parent = nullptr)
        : QObject(parent), m_dataset(dataset) { setObjectName(name); }
    ClientDataset* dataset() const { return m_dataset; }

private:
    ClientDataset* m_dataset;
};
