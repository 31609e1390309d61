/*
 * Wraps the Firebird OO client API, which is loaded at run time. The client library is found and
 * loaded once; attachments and transactions share state through AttState and TraState. Every
 * statement goes through run(), which leases a prepared statement from a small per-attachment
 * cache, binds parameters by converting each QVariant to a wire layout, and decodes fetched rows
 * back into QVariants. Client errors become fb::Error with a condition, and guarded() drops an
 * attachment whose connection is found lost so that the next connect makes a new one.
 * Attachment::select and execute run each statement in its own transaction and commit it.
 */
#include "data/Firebird.h"
#include "base/Win1252.h"
#include "base/ValueKinds.h"

#include <firebird/Interface.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringDecoder>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <stdexcept>
#include <vector>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <dlfcn.h>
#endif

using namespace Firebird;

namespace fb {

// Throws instead of substituting characters, and names every character Windows-1252 cannot hold so
// the user sees what to change.
QByteArray encode1252(const QString& text)
{
    if (auto bytes = win1252::encode(text))
        return *bytes;
    throw Error(QStringLiteral("O texto contém caracteres que não podem ser gravados no banco de dados: ")
                    + win1252::unencodable(text).join(QStringLiteral(", ")),
                QStringLiteral("EConvertError"));
}

QString decode1252(const QByteArray& bytes)
{
    return win1252::decode(bytes);
}

bool fitsIn1252(const QString& text)
{
    return win1252::fits(text);
}

// ---------------------------------------------------------------------------
// Errors

const QString kConnectionLostMessage = QStringLiteral(
    "A conexão com o banco de dados foi perdida. Tente novamente: ela será refeita na próxima ação.");
const QString kRecordLockedMessage = QStringLiteral(
    "O registro está sendo alterado em outra estação de trabalho. Tente novamente em alguns instantes.");

Error::Error(QString message, QString className, qint64 gdsCode, int sqlCode, Condition condition)
    : NorvideError(std::move(message)), m_className(std::move(className)), m_gdsCode(gdsCode),
      m_sqlCode(sqlCode), m_condition(condition)
{
}

// ---------------------------------------------------------------------------
// The client library

namespace {

using GetMasterFn = IMaster* (*)();
using SqlCodeFn = ISC_LONG (*)(const ISC_STATUS*);

// Filled once by ensureLoaded and only read afterwards; a non-null master marks the library as
// loaded.
struct Api {
    IMaster* master = nullptr;
    IUtil* util = nullptr;
    IProvider* provider = nullptr;
    SqlCodeFn sqlcode = nullptr;
    QString loadedFrom;
};

std::mutex g_loadMutex;
QString g_libraryPath;
Api g_api;

const Api& api()
{
    // Every use of the client goes through here, so the library is loaded on first need, under the
    // load mutex.
    Client::ensureLoaded();
    return g_api;
}

// Messages from the client come in the attachment's character set (or the
// system's); accept UTF-8 when it is valid, Windows-1252 otherwise.
QString decodeMessage(const char* text)
{
    const QByteArray bytes(text);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError())
        return s;
    return decode1252(bytes);
}

// Which of the conditions the program handles itself a status vector holds,
// looking at every code in it (the telling one is not always the first).
Error::Condition conditionOf(const intptr_t* v)
{
    // A lock code is only noted, not returned at once, because a connection code later in the
    // vector takes precedence over it.
    bool locked = false;
    // The vector is a list of kind/value pairs ended by isc_arg_end, so each step advances two
    // entries.
    for (; v && *v != isc_arg_end; v += 2) {
        const intptr_t kind = v[0];
        if (kind == isc_arg_gds) {
            switch (v[1]) {
            case isc_network_error:
            case isc_net_read_err:
            case isc_net_write_err:
            case isc_conn_lost:
            case isc_lost_db_connection:
            case isc_att_shutdown:
            case isc_shutdown:
            case isc_net_server_shutdown:
                return Error::Condition::ConnectionLost;
            case isc_lock_timeout:
            case isc_lock_conflict:
            case isc_update_conflict:
            case isc_deadlock:
                locked = true;
                break;
            default:
                break;
            }
        } else if (kind == isc_arg_cstring) {
            ++v;  // length and text
        }
    }
    return locked ? Error::Condition::RecordLocked : Error::Condition::Other;
}

[[noreturn]] void raise(IStatus* status)
{
    char buf[4096];
    api().util->formatStatus(buf, sizeof buf, status);
    const intptr_t* v = status->getErrors();
    // The gds code is taken only when the vector starts with one, and the SQL code only when
    // isc_sqlcode was found in the library; otherwise each is 0.
    const qint64 gds = (v && v[0] == isc_arg_gds) ? qint64(v[1]) : 0;
    const int sqlcode = (v && g_api.sqlcode) ? int(g_api.sqlcode(v)) : 0;
    const Error::Condition condition = conditionOf(v);
    // A lost connection keeps the client's words here: a failed attach says
    // what it says; calls on a live attachment put it in Portuguese (guarded).
    QString message = condition == Error::Condition::RecordLocked ? kRecordLockedMessage
                                                                   : decodeMessage(buf).trimmed();
    // Every client error carries the class name EDatabaseError, which sets it apart from the
    // EConvertError and EFbClientError raised locally.
    throw Error(std::move(message), QStringLiteral("EDatabaseError"), gds, sqlcode, condition);
}

bool lostConnection(IStatus* status)
{
    return conditionOf(status->getErrors()) == Error::Condition::ConnectionLost;
}

// One IStatus for a stretch of calls; check() turns an error into fb::Error.
class Status {
public:
    // Each Status gets a fresh status from the master. Its operator& hands out the wrapper, so the
    // &st passed to client calls is the wrapper and not this object.
    Status() : m_raw(api().master->getStatus()), m_wrap(m_raw) {}
    ~Status() { m_raw->dispose(); }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    CheckStatusWrapper* operator&() { return &m_wrap; }
    // Only the error state counts; warnings leave failed() false.
    bool failed() const { return m_wrap.getState() & IStatus::STATE_ERRORS; }
    void check()
    {
        if (failed())
            raise(&m_wrap);
    }

private:
    IStatus* m_raw;
    CheckStatusWrapper m_wrap;
};

// Owns one reference to an interface of the client: released (or, for the
// builders, disposed) when the handle goes, however the code around it ends.
template <class T>
class Handle {
public:
    Handle() = default;
    explicit Handle(T* p) noexcept : m_p(p) {}
    Handle(Handle&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept
    {
        if (this != &other)
            reset(std::exchange(other.m_p, nullptr));
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { reset(); }

    // Disposable interfaces such as builders end with dispose and the others with release; an
    // empty handle does nothing.
    void reset(T* p = nullptr) noexcept
    {
        if (T* old = std::exchange(m_p, p)) {
            if constexpr (std::is_base_of_v<IDisposable, T>)
                old->dispose();
            else
                old->release();
        }
    }
    // Gives up ownership: for calls that release the interface when they
    // succeed (free, close, commit, detach).
    T* take() noexcept { return std::exchange(m_p, nullptr); }
    T* get() const noexcept { return m_p; }
    T* operator->() const noexcept { return m_p; }
    explicit operator bool() const noexcept { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

// Ends an interface with the call that releases it on success (free, close,
// rollback, detach); when that call fails the reference is released all the
// same. Returns false when it failed; *lost tells whether the connection
// was found gone. Never throws.
template <class T, class Call>
bool endQuietly(Handle<T>& h, Call call, bool* lost = nullptr) noexcept
{
    // Taking the pointer first leaves the handle empty whatever the call does. The reference is
    // then ended exactly once: by the call when it succeeds, or by the release below when it
    // fails.
    T* p = h.take();
    if (!p)
        return true;
    Status st;
    call(p, &st);
    if (!st.failed())
        return true;
    if (lost)
        *lost = lostConnection(&st);
    p->release();
    return false;
}

// The same, reporting a failure as fb::Error.
template <class T, class Call>
void endOrThrow(Handle<T>& h, Call call)
{
    // As in endQuietly, the reference is released before check() throws, so none is left behind.
    T* p = h.take();
    if (!p)
        return;
    Status st;
    call(p, &st);
    if (st.failed()) {
        p->release();
        st.check();
    }
}

#ifdef Q_OS_WIN
void* openLibrary(const QString& file, QString* error)
{
    HMODULE h = LoadLibraryW(reinterpret_cast<LPCWSTR>(file.utf16()));
    if (!h)
        *error = QStringLiteral("código %1").arg(GetLastError());
    return reinterpret_cast<void*>(h);
}
void* findSymbol(void* lib, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(lib), name));
}
QStringList defaultLibraries()
{
    return {QStringLiteral("fbclient.dll"), QStringLiteral("gds32.dll")};
}
#else
void* openLibrary(const QString& file, QString* error)
{
    // RTLD_NOW resolves every symbol at load, so a library with missing symbols fails here and not
    // at a later call.
    void* h = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_GLOBAL);
    if (!h)
        *error = QString::fromLocal8Bit(dlerror());
    return h;
}
void* findSymbol(void* lib, const char* name)
{
    return dlsym(lib, name);
}
QStringList defaultLibraries()
{
    return {QStringLiteral("libfbclient.so.2"), QStringLiteral("libfbclient.so")};
}
#endif

}  // namespace

void Client::setLibraryPath(const QString& path)
{
    // Only records the path: it is used at the next load and has no effect once a library is
    // loaded.
    std::lock_guard lock(g_loadMutex);
    g_libraryPath = path;
}

QString Client::libraryPath()
{
    std::lock_guard lock(g_loadMutex);
    // After loading, the file actually loaded is reported, which may be one of the default names
    // rather than a path that was set.
    return g_api.master ? g_api.loadedFrom : g_libraryPath;
}

bool Client::isLoaded()
{
    std::lock_guard lock(g_loadMutex);
    return g_api.master != nullptr;
}

void Client::ensureLoaded()
{
    std::lock_guard lock(g_loadMutex);
    if (g_api.master)
        return;
    // The library is never unloaded: the engine keeps threads of its own.
    const QStringList candidates = g_libraryPath.isEmpty() ? defaultLibraries() : QStringList{g_libraryPath};
    QStringList problems;
    for (const QString& file : candidates) {
        QString error;
        void* lib = openLibrary(file, &error);
        // Each failure is collected, so the final error lists every candidate with its reason.
        if (!lib) {
            problems << QStringLiteral("%1 (%2)").arg(file, error);
            continue;
        }
        auto getMaster = reinterpret_cast<GetMasterFn>(findSymbol(lib, "fb_get_master_interface"));
        if (!getMaster) {
            problems << QStringLiteral("%1 (não é a biblioteca cliente do Firebird 3 ou posterior)").arg(file);
            continue;
        }
        g_api.master = getMaster();
        g_api.util = g_api.master->getUtilInterface();
        g_api.provider = g_api.master->getDispatcher();
        // isc_sqlcode is optional: when it is absent, raise() reports SQL code 0.
        g_api.sqlcode = reinterpret_cast<SqlCodeFn>(findSymbol(lib, "isc_sqlcode"));
        g_api.loadedFrom = file;
        return;
    }
    // Reached only when no candidate loaded; g_api stays empty, so the next call tries again.
    throw Error(QStringLiteral("Não foi possível carregar a biblioteca cliente do banco de dados: ")
                    + problems.join(QStringLiteral("; ")),
                QStringLiteral("EFbClientError"));
}

// ---------------------------------------------------------------------------
// Values and messages

int Result::indexOf(const QString& column) const
{
    // The comparison ignores case, and the first match wins.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {

enum CharsetId : unsigned { CsNone = 0, CsOctets = 1, CsUnicodeFss = 3, CsUtf8 = 4, CsWin1252 = 53 };

bool isUtf8(unsigned charset)
{
    return charset == CsUtf8 || charset == CsUnicodeFss;
}

int bytesPerChar(unsigned charset)
{
    // Gives the most bytes one character takes. A column's byte length divided by this is its
    // width in characters: for example, a UTF8 CHAR(10) is described as 40 bytes, which gives 10.
    return charset == CsUtf8 ? 4 : charset == CsUnicodeFss ? 3 : 1;
}

// Days between 1858-11-17 (Firebird's day zero) and the Julian day origin.
constexpr qint64 kDateOffset = 2400001;

// Firebird day 0 maps to Julian day 2400001, and fromQDate subtracts the same offset, so a date
// survives the round trip unchanged.
QDate toQDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + kDateOffset);
}
ISC_DATE fromQDate(const QDate& d)
{
    return ISC_DATE(d.toJulianDay() - kDateOffset);
}
QTime toQTime(ISC_TIME t)
{
    // ISC_TIME counts ten-thousandths of a second, so dividing by 10 gives milliseconds and drops
    // the last digit; fromQTime multiplies back by 10.
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}
ISC_TIME fromQTime(const QTime& t)
{
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}

// Aligned scratch memory for one message.
class Buffer {
public:
    // The block only grows: a smaller message reuses the larger block. The requested bytes are
    // zeroed on every call, so null flags and padding start at zero.
    void resize(unsigned bytes)
    {
        if (bytes > m_size) {
            // Allocating in quint64 units keeps the block 8-byte aligned for the int64, double and
            // timestamp fields written into it.
            m_data.reset(new quint64[(bytes + 7) / 8]);
            m_size = bytes;
        }
        std::memset(m_data.get(), 0, bytes);
    }
    unsigned char* data() { return reinterpret_cast<unsigned char*>(m_data.get()); }

private:
    std::unique_ptr<quint64[]> m_data;
    unsigned m_size = 0;
};

struct ColumnLayout {
    unsigned type = 0;  // without the nullable bit
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charset = 0;
    // Layouts are compared as a whole, so bindParams can tell whether this run's wire layout
    // differs from the one it built last time.
    bool operator==(const ColumnLayout&) const = default;
};

struct OutColumn {
    ColumnLayout entry;
    unsigned offset = 0, nullOffset = 0;
};

// A prepared statement with its messages; kept in a small per-attachment
// cache so that repeated statements (applies, look-ups) are prepared once.
struct Prepared {
    // The exact text is the cache key: any difference in spacing or case prepares a new statement.
    QString sql;
    Handle<IStatement> stmt;
    unsigned type = 0;
    bool hasCursor = false;
    // Set while a StatementLease holds the statement, so a nested run of the same text prepares
    // its own copy, and releaseCache(false) leaves this one alone.
    bool inUse = false;

    // Input is kept in three forms: the layout the server described, the layout last sent (which
    // differs, for example, when a long text goes as a wider VARYING), and that layout's offsets.
    Handle<IMessageMetadata> inDescribed;
    std::vector<ColumnLayout> inSpecs;
    Handle<IMessageMetadata> inWire;
    std::vector<ColumnLayout> wireSpecs;
    std::vector<unsigned> wireOffsets, wireNullOffsets;
    Buffer inBuffer;

    Handle<IMessageMetadata> outMeta;
    std::vector<OutColumn> out;
    QVector<Column> columns;
    Buffer outBuffer;
    unsigned outLength = 0;

    Prepared() = default;
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    // Freeing never throws, so a cache dropped after a lost connection still releases its
    // statements.
    ~Prepared()
    {
        endQuietly(stmt, [](IStatement* s, CheckStatusWrapper* st) { s->free(st); });
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Shared state of attachments and transactions

namespace detail {

struct TraState;

struct AttState {
    Handle<IAttachment> att;
    QString location;
    unsigned charsetId = CsNone;  // of the attachment
    unsigned dialect = 3;
    // Transactions of this attachment that are still alive; closing the attachment rolls them back
    // and cuts their link to it.
    std::vector<TraState*> live;
    std::list<std::unique_ptr<Prepared>> cache;  // most recently used first

    void releaseCache(bool all)
    {
        // With all set, every cached statement is dropped; otherwise only those not leased, so a
        // statement in use is not freed under its caller.
        for (auto it = cache.begin(); it != cache.end();) {
            if (all || !(*it)->inUse)
                it = cache.erase(it);
            else
                ++it;
        }
    }
};

struct TraState {
    // Becomes null once the attachment is closed, and activeTransaction then rejects any further
    // use.
    AttState* att = nullptr;
    Handle<ITransaction> tra;
};

}  // namespace detail

struct Attachment::Impl : detail::AttState {};
struct Transaction::Impl : detail::TraState {};

namespace {

using detail::AttState;
using detail::TraState;

// At most this many prepared statements are kept per attachment; those returned least recently are
// freed first.
constexpr size_t kCacheSize = 24;

QByteArray sqlBytes(const AttState& a, const QString& sql)
{
    // The statement text travels in the attachment's character set: UTF-8 for UTF8 or UNICODE_FSS,
    // Windows-1252 for anything else.
    return isUtf8(a.charsetId) ? sql.toUtf8() : encode1252(sql);
}

ColumnLayout describe(Status& st, IMessageMetadata* meta, unsigned i)
{
    ColumnLayout f;
    // The low bit of a type only marks nullability; clearing it lets types be compared and
    // switched on directly.
    f.type = meta->getType(&st, i) & ~1u;
    f.subType = meta->getSubType(&st, i);
    f.length = meta->getLength(&st, i);
    f.scale = meta->getScale(&st, i);
    // Only the low byte is kept as the character set.
    f.charset = meta->getCharSet(&st, i) & 0xFF;
    st.check();
    return f;
}

Column columnOf(Status& st, IMessageMetadata* meta, unsigned i, const ColumnLayout& f)
{
    Column c;
    // Column names are the aliases of the output, decoded as UTF-8.
    c.name = QString::fromUtf8(meta->getAlias(&st, i));
    c.relation = QString::fromUtf8(meta->getRelation(&st, i));
    c.nullable = meta->isNullable(&st, i);
    st.check();
    // Firebird scales are negative powers of ten, while Column keeps a digit count, so a scale of
    // -2 becomes 2.
    c.scale = f.scale < 0 ? -f.scale : 0;
    switch (f.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        c.type = ColumnType::Text;
        c.length = int(f.length) / bytesPerChar(f.charset);
        break;
    case SQL_SHORT:
        // A negative scale turns any integer storage into a Decimal column; for example, an
        // SQL_LONG with scale -2 is Decimal with 2 digits.
        c.type = f.scale < 0 ? ColumnType::Decimal : ColumnType::SmallInt;
        break;
    case SQL_LONG:
        c.type = f.scale < 0 ? ColumnType::Decimal : ColumnType::Integer;
        break;
    case SQL_INT64:
        c.type = f.scale < 0 ? ColumnType::Decimal : ColumnType::BigInt;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        c.type = ColumnType::Double;
        break;
    case SQL_TYPE_DATE:
        c.type = ColumnType::Date;
        break;
    case SQL_TYPE_TIME:
        c.type = ColumnType::Time;
        break;
    case SQL_TIMESTAMP:
        c.type = ColumnType::Timestamp;
        break;
    case SQL_BLOB:
        c.type = f.subType == 1 ? ColumnType::TextBlob : ColumnType::Blob;
        break;
    case SQL_BOOLEAN:
        c.type = ColumnType::Boolean;
        break;
    // Any type not listed here is described as text.
    default:
        c.type = ColumnType::Text;
        break;
    }
    return c;
}

std::unique_ptr<Prepared> prepare(AttState& a, ITransaction* tra, const QString& sql)
{
    auto p = std::make_unique<Prepared>();
    p->sql = sql;
    const QByteArray text = sqlBytes(a, sql);
    Status st;
    // The statement is prepared within the caller's transaction, and its metadata is fetched
    // together with the prepare.
    p->stmt.reset(a.att->prepare(&st, tra, unsigned(text.size()), text.constData(), a.dialect,
                                 IStatement::PREPARE_PREFETCH_METADATA));
    st.check();
    p->type = p->stmt->getType(&st);
    // Only statements with a cursor are fetched row by row in run(); the others are executed once.
    p->hasCursor = p->stmt->getFlags(&st) & IStatement::FLAG_HAS_CURSOR;
    p->inDescribed.reset(p->stmt->getInputMetadata(&st));
    st.check();
    const unsigned nIn = p->inDescribed->getCount(&st);
    st.check();
    p->inSpecs.reserve(nIn);
    for (unsigned i = 0; i < nIn; ++i)
        p->inSpecs.push_back(describe(st, p->inDescribed.get(), i));

    p->outMeta.reset(p->stmt->getOutputMetadata(&st));
    st.check();
    const unsigned nOut = p->outMeta->getCount(&st);
    // outLength sizes the output buffer. The offsets come from the server's metadata, so rows are
    // read in place without a builder.
    p->outLength = p->outMeta->getMessageLength(&st);
    st.check();
    p->out.resize(nOut);
    p->columns.resize(int(nOut));
    for (unsigned i = 0; i < nOut; ++i) {
        OutColumn& c = p->out[i];
        c.entry = describe(st, p->outMeta.get(), i);
        c.offset = p->outMeta->getOffset(&st, i);
        c.nullOffset = p->outMeta->getNullOffset(&st, i);
        st.check();
        p->columns[int(i)] = columnOf(st, p->outMeta.get(), i, c.entry);
    }
    return p;
}

// Only selects, DML and procedure calls go back to the cache; DDL and anything else is freed after
// its single run.
bool cacheable(unsigned type)
{
    switch (type) {
    case isc_info_sql_stmt_select:
    case isc_info_sql_stmt_select_for_upd:
    case isc_info_sql_stmt_insert:
    case isc_info_sql_stmt_update:
    case isc_info_sql_stmt_delete:
    case isc_info_sql_stmt_exec_procedure:
        return true;
    default:
        return false;
    }
}

// Borrows a prepared statement for one run and gives it back to the cache.
class StatementLease {
public:
    StatementLease(AttState& a, ITransaction* tra, const QString& sql) : m_att(a)
    {
        // Takes the first idle statement with the same text out of the list, so one statement is
        // never handed to two leases.
        for (auto it = a.cache.begin(); it != a.cache.end(); ++it) {
            if (!(*it)->inUse && (*it)->sql == sql) {
                m_owned = std::move(*it);
                a.cache.erase(it);
                break;
            }
        }
        if (!m_owned)
            m_owned = prepare(a, tra, sql);
        m_owned->inUse = true;
        // Prepared statements hold the tables they read; a DDL statement of
        // this attachment must not find them in use.
        if (m_owned->type == isc_info_sql_stmt_ddl)
            a.releaseCache(false);
    }
    ~StatementLease()
    {
        if (!m_owned)
            return;
        m_owned->inUse = false;
        // A statement goes back only while its attachment is open; after closeAttachment the lease
        // frees it instead.
        if (m_att.att && cacheable(m_owned->type)) {
            // Returned statements go to the front, so trimming from the back drops the one least
            // recently used.
            m_att.cache.push_front(std::move(m_owned));
            while (m_att.cache.size() > kCacheSize)
                m_att.cache.pop_back();
        }
    }
    Prepared* operator->() { return m_owned.get(); }
    Prepared& operator*() { return *m_owned; }

private:
    AttState& m_att;
    std::unique_ptr<Prepared> m_owned;
};

// --- parameters ---

using valuekind::isFloating;
using valuekind::isIntegral;

// Plain text of a value bound to a text parameter (or left to the server to
// convert): numbers with '.', dates in the form the server reads.
QString textOf(const QVariant& v)
{
    // Dates, times and timestamps are written in ISO order with dashes and colons. Doubles use 17
    // significant digits, enough to read back the same double: 0.1 becomes 0.10000000000000001.
    switch (v.typeId()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 17);
    default:
        if (v.typeId() == qMetaTypeId<Decimal>())
            return v.value<Decimal>().toString();
        return v.toString();
    }
}

QByteArray textBytes(const QVariant& v, unsigned charset)
{
    // Bytes pass unchanged whatever the character set. Any other value goes through textOf and is
    // encoded in the target set, so a character Windows-1252 cannot hold raises EConvertError.
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    const QString s = textOf(v);
    return isUtf8(charset) ? s.toUtf8() : encode1252(s);
}

bool isNullValue(const QVariant& v)
{
    // An invalid QVariant and a null one of any type both bind as SQL NULL.
    return !v.isValid() || v.isNull();
}

// Exact units at the parameter's scale (scale <= 0 as Firebird counts it).
qint64 unitsOf(const QVariant& v, int fbScale)
{
    // For example, fbScale -2 gives scale 2, so the integer 12 becomes 1200 units.
    const int scale = -fbScale;
    // Any std::exception raised by the conversion, including the unsigned overflow below, becomes
    // one out-of-range message showing the value's text.
    try {
        const int id = v.typeId();
        if (id == qMetaTypeId<Decimal>())
            return v.value<Decimal>().rescaled(scale).units();
        if (isFloating(id))
            return Decimal::fromDouble(v.toDouble(), scale).units();
        // Unsigned values above qint64's maximum cannot be held as units, so they take the
        // out-of-range path.
        if (id == QMetaType::ULongLong || id == QMetaType::ULong) {
            const qulonglong u = v.toULongLong();
            if (u > qulonglong(std::numeric_limits<qint64>::max()))
                throw std::overflow_error("");
            return Decimal(qint64(u), 0).rescaled(scale).units();
        }
        return Decimal(v.toLongLong(), 0).rescaled(scale).units();
    } catch (const std::exception&) {
        throw Error(QStringLiteral("Valor numérico fora do intervalo permitido: %1").arg(textOf(v)));
    }
}

// Holds one parameter's converted value. bindOne fills the member that matches the layout it
// returns, and bindParams copies only that member.
struct Bound {
    bool null = false;
    qint64 i = 0;
    double d = 0;
    ISC_DATE date = 0;
    ISC_TIME time = 0;
    ISC_QUAD blob{};
    QByteArray bytes;
};

void writeBlob(AttState& a, ITransaction* tra, const QByteArray& data, ISC_QUAD* id)
{
    Status st;
    // createBlob fills the ISC_QUAD that the parameter then carries to the statement.
    Handle<IBlob> blob(a.att->createBlob(&st, tra, id, 0, nullptr));
    st.check();
    // Data is written in segments of at most 32768 bytes, and an empty array creates an empty
    // blob.
    for (qsizetype pos = 0; pos < data.size(); pos += 32768) {
        const unsigned n = unsigned(std::min<qsizetype>(32768, data.size() - pos));
        blob->putSegment(&st, n, data.constData() + pos);
        // On a failed segment the blob is cancelled rather than closed, and then the stored status
        // is thrown.
        if (st.failed()) {
            endQuietly(blob, [](IBlob* b, CheckStatusWrapper* s) { b->cancel(s); });
            st.check();
        }
    }
    endOrThrow(blob, [](IBlob* b, CheckStatusWrapper* s) { b->close(s); });
}

// Chooses how one value travels and converts it. The described type of the
// parameter is kept where the value fits it; text is sent as VARCHAR as long
// as the value (so that the server itself reports a text too long for its
// column), and a value of another kind goes as text for the server to convert.
ColumnLayout bindOne(AttState& a, ITransaction* tra, const ColumnLayout& described, const QVariant& v, Bound& b)
{
    ColumnLayout w = described;
    // An invalid date or timestamp binds as NULL, just like a missing value.
    if (isNullValue(v) || (v.typeId() == QMetaType::QDate && !v.toDate().isValid())
        || (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid())) {
        b.null = true;
        return w;
    }
    const int id = v.typeId();
    const bool integral = isIntegral(id), floating = isFloating(id);
    const bool decimal = id == qMetaTypeId<Decimal>();
    const bool numeric = integral || floating || decimal;

    // For example, a 20-byte text for a WIN1252 VARCHAR(10) parameter goes as VARYING of length 20
    // in that set. The server, not the client, then reports the overflow.
    auto asText = [&](unsigned charset) {
        b.bytes = textBytes(v, charset);
        if (b.bytes.size() > 32765)
            throw Error(QStringLiteral("Texto longo demais para um parâmetro (%1 bytes)").arg(b.bytes.size()));
        ColumnLayout t;
        t.type = SQL_VARYING;
        t.charset = charset;
        t.length = std::max<unsigned>(described.type == SQL_VARYING || described.type == SQL_TEXT ? described.length : 0,
                                      unsigned(b.bytes.size()));
        t.length = std::max<unsigned>(t.length, 1);
        return t;
    };

    // Used when the described type gives no guidance. The value's own kind decides: integers and
    // Decimals go as INT64 scaled by the Decimal, doubles as DOUBLE, dates and times natively, and
    // anything else as text in the attachment's set.
    auto natural = [&]() -> ColumnLayout {
        ColumnLayout t;
        if (integral || decimal) {
            t.type = SQL_INT64;
            t.length = 8;
            t.scale = decimal ? -v.value<Decimal>().scale() : 0;
            b.i = decimal ? v.value<Decimal>().units() : v.toLongLong();
            return t;
        }
        if (floating) {
            t.type = SQL_DOUBLE;
            t.length = 8;
            b.d = v.toDouble();
            return t;
        }
        switch (id) {
        case QMetaType::QDate:
            t.type = SQL_TYPE_DATE;
            t.length = sizeof(ISC_DATE);
            b.date = fromQDate(v.toDate());
            return t;
        case QMetaType::QTime:
            t.type = SQL_TYPE_TIME;
            t.length = sizeof(ISC_TIME);
            b.time = fromQTime(v.toTime());
            return t;
        case QMetaType::QDateTime:
            t.type = SQL_TIMESTAMP;
            t.length = sizeof(ISC_TIMESTAMP);
            b.date = fromQDate(v.toDateTime().date());
            b.time = fromQTime(v.toDateTime().time());
            return t;
        default:
            return asText(a.charsetId);
        }
    };

    switch (described.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        // Text parameters keep their own declared character set, not the attachment's.
        return asText(described.charset);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (!numeric)
            return asText(a.charsetId);
        // Every integer width travels as INT64 at the described scale, with the value turned into
        // exact units by unitsOf. A non-numeric value goes as text instead.
        w.type = SQL_INT64;
        w.length = 8;
        w.subType = 0;
        b.i = unitsOf(v, described.scale);
        return w;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        if (!numeric)
            return asText(a.charsetId);
        w.type = SQL_DOUBLE;
        w.length = 8;
        w.scale = 0;
        b.d = decimal ? v.value<Decimal>().toDouble() : v.toDouble();
        return w;
    case SQL_TYPE_DATE:
        // A QDateTime given to a DATE keeps only its date; any other kind goes as text for the
        // server to parse.
        if (id == QMetaType::QDate || id == QMetaType::QDateTime) {
            b.date = fromQDate(id == QMetaType::QDate ? v.toDate() : v.toDateTime().date());
            return w;
        }
        return asText(a.charsetId);
    case SQL_TYPE_TIME:
        if (id == QMetaType::QTime || id == QMetaType::QDateTime) {
            b.time = fromQTime(id == QMetaType::QTime ? v.toTime() : v.toDateTime().time());
            return w;
        }
        return asText(a.charsetId);
    case SQL_TIMESTAMP:
        if (id == QMetaType::QDateTime) {
            b.date = fromQDate(v.toDateTime().date());
            b.time = fromQTime(v.toDateTime().time());
            return w;
        }
        // A plain date given to a TIMESTAMP means midnight.
        if (id == QMetaType::QDate) {
            b.date = fromQDate(v.toDate());
            b.time = 0;
            return w;
        }
        return asText(a.charsetId);
    case SQL_BLOB: {
        // A text blob is written in its own character set, or the attachment's when it has none. A
        // binary blob takes a QByteArray as it is and any other value as Windows-1252 text. The
        // blob is written before the statement runs, in the same transaction.
        const unsigned cs = described.subType == 1 ? (described.charset ? described.charset : a.charsetId) : CsNone;
        writeBlob(a, tra, textBytes(v, cs), &b.blob);
        return w;
    }
    case SQL_BOOLEAN:
        // Integral values become true when non-zero; any other kind goes as text.
        if (integral) {
            b.i = v.toLongLong() != 0;
            return w;
        }
        return asText(a.charsetId);
    default:  // SQL_NULL ("? is null") and anything unforeseen
        return natural();
    }
}

void bindParams(AttState& a, ITransaction* tra, Prepared& p, const QVariantList& params)
{
    const size_t n = p.inSpecs.size();
    // A count mismatch is an error before anything is sent, and the message includes the statement
    // text.
    if (size_t(params.size()) != n)
        throw Error(QStringLiteral("O comando espera %1 parâmetro(s) e recebeu %2: %3")
                        .arg(n)
                        .arg(params.size())
                        .arg(p.sql));
    if (n == 0)
        return;
    std::vector<Bound> bound(n);
    std::vector<ColumnLayout> specs(n);
    // All values are converted first, which also writes any blobs, so every layout is known before
    // the wire metadata is chosen.
    for (size_t i = 0; i < n; ++i)
        specs[i] = bindOne(a, tra, p.inSpecs[i], params[qsizetype(i)], bound[i]);

    Status st;
    // The wire metadata is rebuilt only when this run's layouts differ from the last run's, so
    // calls with values of the same shape reuse it. A text longer than the described width changes
    // the length and forces a rebuild.
    if (!p.inWire || specs != p.wireSpecs) {
        Handle<IMetadataBuilder> builder(p.inDescribed->getBuilder(&st));
        st.check();
        for (unsigned i = 0; i < n; ++i) {
            const ColumnLayout& f = specs[i];
            // The low bit marks every parameter nullable, so a NULL can be sent for any of them.
            builder->setType(&st, i, f.type | 1u);
            builder->setSubType(&st, i, f.subType);
            builder->setLength(&st, i, f.length);
            builder->setScale(&st, i, f.scale);
            builder->setCharSet(&st, i, f.charset);
        }
        st.check();
        Handle<IMessageMetadata> meta(builder->getMetadata(&st));
        st.check();
        p.wireSpecs.clear();  // until the offsets below are read
        p.inWire = std::move(meta);
        p.wireOffsets.resize(n);
        p.wireNullOffsets.resize(n);
        for (unsigned i = 0; i < n; ++i) {
            p.wireOffsets[i] = p.inWire->getOffset(&st, i);
            p.wireNullOffsets[i] = p.inWire->getNullOffset(&st, i);
        }
        st.check();
        // wireSpecs is recorded only after the offsets are read, so a failure above leaves it
        // empty and the next run rebuilds.
        p.wireSpecs = specs;
    }
    const unsigned length = p.inWire->getMessageLength(&st);
    st.check();
    p.inBuffer.resize(length);
    unsigned char* buf = p.inBuffer.data();
    // The null flag is written for every parameter; a NULL leaves its zeroed data bytes untouched.
    for (size_t i = 0; i < n; ++i) {
        const Bound& b = bound[i];
        *reinterpret_cast<short*>(buf + p.wireNullOffsets[i]) = b.null ? -1 : 0;
        if (b.null)
            continue;
        unsigned char* at = buf + p.wireOffsets[i];
        switch (specs[i].type) {
        case SQL_VARYING: {
            // VARYING data is a two-byte length followed by the bytes; asText has already bounded
            // that length.
            const quint16 len = quint16(b.bytes.size());
            std::memcpy(at, &len, 2);
            std::memcpy(at + 2, b.bytes.constData(), len);
            break;
        }
        case SQL_INT64:
            std::memcpy(at, &b.i, 8);
            break;
        case SQL_DOUBLE:
            std::memcpy(at, &b.d, 8);
            break;
        case SQL_TYPE_DATE:
            std::memcpy(at, &b.date, sizeof b.date);
            break;
        case SQL_TYPE_TIME:
            std::memcpy(at, &b.time, sizeof b.time);
            break;
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP ts{b.date, b.time};
            std::memcpy(at, &ts, sizeof ts);
            break;
        }
        case SQL_BLOB:
            std::memcpy(at, &b.blob, sizeof b.blob);
            break;
        case SQL_BOOLEAN:
            *at = b.i ? FB_TRUE : FB_FALSE;
            break;
        default:
            break;
        }
    }
}

// --- results ---

QByteArray readBlob(AttState& a, ITransaction* tra, ISC_QUAD id)
{
    Status st;
    Handle<IBlob> blob(a.att->openBlob(&st, tra, &id, 0, nullptr));
    st.check();
    QByteArray data;
    // Reads in 32768-byte chunks on the stack. A segment larger than the chunk comes back as
    // RESULT_SEGMENT, is appended, and reading goes on.
    char chunk[32768];
    for (;;) {
        unsigned got = 0;
        const int rc = blob->getSegment(&st, sizeof chunk, chunk, &got);
        if (rc == IStatus::RESULT_OK || rc == IStatus::RESULT_SEGMENT) {
            data.append(chunk, got);
            continue;
        }
        if (rc == IStatus::RESULT_NO_DATA)
            break;
        // On a read error the blob is closed quietly before the stored error is thrown.
        endQuietly(blob, [](IBlob* b, CheckStatusWrapper* s) { b->close(s); });
        st.check();
        break;
    }
    endOrThrow(blob, [](IBlob* b, CheckStatusWrapper* s) { b->close(s); });
    return data;
}

QString decodeText(const char* p, unsigned n, unsigned charset)
{
    // Any set other than UTF8 and UNICODE_FSS, NONE and OCTETS included, is decoded as
    // Windows-1252.
    if (isUtf8(charset))
        return QString::fromUtf8(p, n);
    return win1252::decode(p, n);
}

void decodeRow(AttState& a, ITransaction* tra, Prepared& p, Row& row)
{
    const unsigned char* buf = p.outBuffer.data();
    const size_t n = p.out.size();
    // A row passed back in is reused as it is when it already has the right size.
    if (row.size() != qsizetype(n))
        row.resize(qsizetype(n));
    for (size_t i = 0; i < n; ++i) {
        const OutColumn& c = p.out[i];
        QVariant& dst = row[qsizetype(i)];
        // A non-zero null indicator makes the value an invalid QVariant, which is how NULL reaches
        // every caller.
        if (*reinterpret_cast<const short*>(buf + c.nullOffset)) {
            dst = QVariant();
            continue;
        }
        const unsigned char* at = buf + c.offset;
        const ColumnLayout& f = c.entry;
        switch (f.type) {
        // CHAR values keep their padding; only the extra byte padding of multi-byte sets is cut to
        // the declared character count. For example, a UTF8 CHAR(3) holding "ab" arrives as 12
        // bytes that decode to "ab" and ten blanks, and it is cut to "ab" and one blank.
        case SQL_TEXT: {
            QString s = decodeText(reinterpret_cast<const char*>(at), f.length, f.charset);
            if (isUtf8(f.charset)) {
                // A multi-byte CHAR(n) arrives padded to its byte width.
                const qsizetype chars = qsizetype(f.length) / bytesPerChar(f.charset);
                if (s.size() > chars)
                    s.truncate(chars);
            }
            dst = std::move(s);
            break;
        }
        case SQL_VARYING: {
            quint16 len;
            std::memcpy(&len, at, 2);
            dst = decodeText(reinterpret_cast<const char*>(at + 2), len, f.charset);
            break;
        }
        case SQL_SHORT: {
            qint16 v;
            std::memcpy(&v, at, 2);
            // Scaled integers become Decimal with the digit count; a SMALLINT 1234 with scale -2
            // reads as 12.34.
            dst = f.scale < 0 ? QVariant::fromValue(Decimal(v, -f.scale)) : QVariant(int(v));
            break;
        }
        case SQL_LONG: {
            qint32 v;
            std::memcpy(&v, at, 4);
            dst = f.scale < 0 ? QVariant::fromValue(Decimal(v, -f.scale)) : QVariant(int(v));
            break;
        }
        case SQL_INT64: {
            qint64 v;
            std::memcpy(&v, at, 8);
            // An unscaled BIGINT stays a qint64, while SMALLINT and INTEGER become int.
            dst = f.scale < 0 ? QVariant::fromValue(Decimal(v, -f.scale)) : QVariant(v);
            break;
        }
        case SQL_FLOAT: {
            float v;
            std::memcpy(&v, at, 4);
            dst = double(v);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double v;
            std::memcpy(&v, at, 8);
            dst = v;
            break;
        }
        case SQL_TYPE_DATE: {
            ISC_DATE v;
            std::memcpy(&v, at, sizeof v);
            dst = toQDate(v);
            break;
        }
        case SQL_TYPE_TIME: {
            ISC_TIME v;
            std::memcpy(&v, at, sizeof v);
            dst = toQTime(v);
            break;
        }
        case SQL_TIMESTAMP: {
            ISC_TIMESTAMP v;
            std::memcpy(&v, at, sizeof v);
            dst = QDateTime(toQDate(v.timestamp_date), toQTime(v.timestamp_time));
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id;
            std::memcpy(&id, at, sizeof id);
            // A blob is read in full right away, inside the same transaction, so a result holds
            // its whole content.
            QByteArray data = readBlob(a, tra, id);
            if (f.subType == 1)
                dst = decodeText(data.constData(), unsigned(data.size()), f.charset ? f.charset : a.charsetId);
            else
                dst = std::move(data);
            break;
        }
        case SQL_BOOLEAN:
            dst = bool(*at);
            break;
        default:
            dst = QVariant();
            break;
        }
    }
}

int affectedRows(Prepared& p)
{
    // Asks the statement for its record counts; a reply that does not start with
    // isc_info_sql_records counts as zero.
    const unsigned char items[] = {isc_info_sql_records, isc_info_end};
    unsigned char buf[128];
    Status st;
    p.stmt->getInfo(&st, sizeof items, items, sizeof buf, buf);
    st.check();
    if (buf[0] != isc_info_sql_records)
        return 0;
    // Values in the info reply are little-endian and are read byte by byte, whatever the machine's
    // byte order.
    auto readInt = [](const unsigned char* q, int len) {
        qint64 v = 0;
        for (int k = 0; k < len; ++k)
            v |= qint64(q[k]) << (8 * k);
        return v;
    };
    const unsigned char* q = buf + 3;
    const unsigned char* end = buf + sizeof buf;
    qint64 total = 0;
    while (q < end && *q != isc_info_end) {
        const unsigned char item = *q++;
        const int len = int(readInt(q, 2));
        q += 2;
        const qint64 value = readInt(q, len);
        q += len;
        // Insert, update and delete counts are summed, and any other count in the reply is
        // ignored.
        if (item == isc_info_req_insert_count || item == isc_info_req_update_count
            || item == isc_info_req_delete_count)
            total += value;
    }
    return int(total);
}

TraState& activeTransaction(TraState* d)
{
    // A transaction is usable only while it holds its handle and its attachment is still attached;
    // commit, rollback or a closed attachment ends that.
    if (!d || !d->tra || !d->att || !d->att->att)
        throw Error(QStringLiteral("A transação não está ativa"));
    return *d;
}

// --- text longer than what it is compared with ---
//
// The server converts each parameter to the type it described for it before
// the statement runs, so a text longer than a CHAR(13) it is compared with
// fails as "string right truncation" where the same statement with the text
// written in simply finds nothing. Such a parameter is given the room of its
// value with a cast: a comparison then sees the whole text (and matches
// nothing), while storing it in a column still fails on the column's width.

// Offsets of the parameter marks, outside literals, quoted names and comments.
QList<qsizetype> parameterMarks(const QString& sql)
{
    QList<qsizetype> marks;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // A doubled quote inside reads as a closing and an opening one.
            qsizetype j = i + 1;
            while (j < n && sql.at(j) != c)
                ++j;
            // i stops on the closing quote, or at the end, and the loop's ++i then steps past it.
            i = j;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed comment runs to the end of the text.
            i = end < 0 ? n : end + 1;
        } else if (c == u'?') {
            marks << i;
        }
    }
    return marks;
}

QString charsetName(unsigned id)
{
    switch (id) {
    case CsNone:
        return QStringLiteral("NONE");
    case CsOctets:
        return QStringLiteral("OCTETS");
    case 2:
        return QStringLiteral("ASCII");
    case CsUnicodeFss:
        return QStringLiteral("UNICODE_FSS");
    case CsUtf8:
        return QStringLiteral("UTF8");
    case CsWin1252:
        return QStringLiteral("WIN1252");
    default:
        // For any other set the name is empty, and widenedSql then leaves the statement as it is.
        return QString();
    }
}

// Characters of a text as the server counts them (trailing blanks do not
// count: the server drops them when it narrows a text).
int significantChars(const QByteArray& bytes, unsigned charset)
{
    qsizetype used = bytes.size();
    // For example, "ab" followed by two blanks counts 2. In UTF-8, "ção" is five bytes but three
    // characters, since only bytes not of the form 10xxxxxx start a character.
    while (used > 0 && bytes.at(used - 1) == ' ')
        --used;
    if (!isUtf8(charset))
        return int(used);
    int chars = 0;
    for (qsizetype i = 0; i < used; ++i)
        if ((uchar(bytes.at(i)) & 0xC0) != 0x80)
            ++chars;
    return chars;
}

// The statement with a cast around each text parameter whose value is longer
// than described; "" when none is (or the statement cannot be rewritten).
QString widenedSql(const Prepared& p, const QVariantList& params)
{
    if (size_t(params.size()) != p.inSpecs.size())
        return QString();  // reported when binding
    std::vector<std::pair<qsizetype, QString>> casts;
    for (size_t i = 0; i < p.inSpecs.size(); ++i) {
        const ColumnLayout& f = p.inSpecs[i];
        const QVariant& v = params[qsizetype(i)];
        if ((f.type != SQL_TEXT && f.type != SQL_VARYING) || isNullValue(v))
            continue;
        // For example, a WIN1252 CHAR(13) has room for 13 characters. A 20-character value is
        // wider, so its mark becomes cast(? as varchar(64) character set WIN1252).
        const int room = int(f.length) / bytesPerChar(f.charset);
        // No text has more characters than UTF-16 units or bytes.
        const qsizetype upperBound = v.typeId() == QMetaType::QByteArray ? v.toByteArray().size() : textOf(v).size();
        if (upperBound <= room)
            continue;
        const int chars = significantChars(textBytes(v, f.charset), f.charset);
        const int limit = 32765 / bytesPerChar(f.charset);
        const QString charset = charsetName(f.charset);
        // The value is skipped when only trailing blanks made it longer, when it exceeds the
        // limit, or when its set has no name here.
        if (chars <= room || chars > limit || charset.isEmpty())
            continue;
        // Rounded up, so that a few statements serve every length.
        const int width = std::min(limit, (chars + 63) / 64 * 64);
        casts.emplace_back(qsizetype(i), QStringLiteral("cast(? as varchar(%1) character set %2)").arg(width).arg(charset));
    }
    if (casts.empty())
        return QString();
    const QList<qsizetype> marks = parameterMarks(p.sql);
    // If the marks found do not match the parameter count, their offsets cannot be paired with
    // parameters, and the statement runs unchanged.
    if (marks.size() != params.size())
        return QString();
    QString sql = p.sql;
    // Marks are replaced from the last one backwards, so each replacement leaves the offsets of
    // the earlier marks valid.
    for (auto it = casts.rbegin(); it != casts.rend(); ++it)
        sql.replace(marks.at(it->first), 1, it->second);
    return sql;
}

void closeCursor(IResultSet* rs, CheckStatusWrapper* st)
{
    rs->close(st);
}

// Runs one statement. onRow, when given, receives each row; it returns false
// to stop. Returns rows affected for statements without a cursor.
int run(TraState& t, const QString& sql, const QVariantList& params,
        const std::function<bool(const QVector<Column>&, Row&)>& onRow)
{
    AttState& a = *t.att;
    ITransaction* tra = t.tra.get();
    // The given text is always leased first, because its description tells whether any text
    // parameter needs widening.
    StatementLease given(a, tra, sql);
    std::optional<StatementLease> widened;
    if (const QString wide = widenedSql(*given, params); !wide.isEmpty()) {
        try {
            widened.emplace(a, tra, wide);
        } catch (const Error& e) {
            // A lost connection still propagates. Any other failure to prepare the widened text
            // falls back to the statement as given.
            if (e.connectionLost())
                throw;
            // A place where a cast may not stand: the server judges the value as given.
        }
    }
    Prepared& p = widened ? **widened : *given;
    bindParams(a, tra, p, params);
    Status st;
    // The buffer gets at least one byte, so it is allocated even for a statement with no output.
    p.outBuffer.resize(std::max(p.outLength, 1u));
    if (p.hasCursor) {
        Handle<IResultSet> rs(p.stmt->openCursor(&st, tra, p.inWire.get(), p.inBuffer.data(), p.outMeta.get(), 0));
        st.check();
        struct CloseOnExit {
            Handle<IResultSet>& rs;
            // Closes the cursor quietly on an early exit, such as a decode or onRow that throws.
            // After the normal close below the handle is already empty, and this does nothing.
            ~CloseOnExit() { endQuietly(rs, closeCursor); }
        } closeOnExit{rs};
        Row row(p.columns.size());
        int count = 0;
        // Each fetched row is counted even without a callback, and a false from onRow stops
        // fetching without an error.
        while (rs->fetchNext(&st, p.outBuffer.data()) == IStatus::RESULT_OK) {
            ++count;
            if (!onRow)
                continue;
            decodeRow(a, tra, p, row);
            if (!onRow(p.columns, row))
                break;
        }
        // A fetch that ended in an error rather than in no-data is thrown here.
        st.check();
        endOrThrow(rs, closeCursor);
        // For a cursor, the return value is the number of rows fetched.
        return count;
    }
    const bool hasOutput = !p.out.empty();
    // Statements without a cursor that still return values, such as EXECUTE PROCEDURE or
    // RETURNING, get their single output row here.
    p.stmt->execute(&st, tra, p.inWire.get(), p.inBuffer.data(), hasOutput ? p.outMeta.get() : nullptr,
                    hasOutput ? p.outBuffer.data() : nullptr);
    st.check();
    if (hasOutput && onRow) {
        Row row(p.columns.size());
        decodeRow(a, tra, p, row);
        onRow(p.columns, row);
    }
    return affectedRows(p);
}

QVector<Column> columnsOnly(TraState& t, const QString& sql)
{
    // Used when a select returned no rows, so the result still has its columns. The lease usually
    // finds the statement that the run has just returned to the cache.
    StatementLease p(*t.att, t.tra.get(), sql);
    return p->columns;
}

// Read committed, reading the last committed version of a row without
// waiting; a change to a row another attachment holds waits for it, but not
// for longer than kLockTimeoutSeconds.
const QByteArray& readCommittedTpb()
{
    // Built once, on first use, and kept for the life of the program; every transaction begun
    // afterwards uses the same parameter block.
    static const QByteArray tpb = [] {
        Status st;
        Handle<IXpbBuilder> b(api().util->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0));
        st.check();
        b->insertTag(&st, isc_tpb_write);
        b->insertTag(&st, isc_tpb_read_committed);
        b->insertTag(&st, isc_tpb_rec_version);
        b->insertTag(&st, isc_tpb_wait);
        b->insertInt(&st, isc_tpb_lock_timeout, kLockTimeoutSeconds);
        const unsigned len = b->getBufferLength(&st);
        const unsigned char* bytes = b->getBuffer(&st);
        st.check();
        return QByteArray(reinterpret_cast<const char*>(bytes), int(len));
    }();
    return tpb;
}

QByteArray buildDpb(const ConnectParams& params, bool creating)
{
    Status st;
    Handle<IXpbBuilder> b(api().util->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0));
    st.check();
    if (!params.user.isEmpty())
        b->insertString(&st, isc_dpb_user_name, params.user.toLocal8Bit().constData());
    if (!params.password.isEmpty())
        b->insertString(&st, isc_dpb_password, params.password.toLocal8Bit().constData());
    // The role is left out when a database is created.
    if (!params.role.isEmpty() && !creating)
        b->insertString(&st, isc_dpb_sql_role_name, params.role.toLocal8Bit().constData());
    if (!params.charset.isEmpty()) {
        // The connection charset is sent as Latin-1, while the user name, password and role use
        // the local 8-bit encoding.
        b->insertString(&st, isc_dpb_lc_ctype, params.charset.toLatin1().constData());
        // When creating, the charset also becomes the database's default.
        if (creating)
            b->insertString(&st, isc_dpb_set_db_charset, params.charset.toLatin1().constData());
    }
    b->insertInt(&st, isc_dpb_sql_dialect, params.dialect);
    if (creating)
        b->insertInt(&st, isc_dpb_page_size, 8192);
    const unsigned len = b->getBufferLength(&st);
    const unsigned char* bytes = b->getBuffer(&st);
    st.check();
    return QByteArray(reinterpret_cast<const char*>(bytes), int(len));
}

// Only the three sets this file handles specially are recognised. Any other name, or none, counts
// as NONE, and text is then read and written as Windows-1252.
unsigned charsetIdOf(const QString& name)
{
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("UTF8"))
        return CsUtf8;
    if (n == QLatin1String("UNICODE_FSS"))
        return CsUnicodeFss;
    if (n == QLatin1String("WIN1252"))
        return CsWin1252;
    return CsNone;
}

void rollbackCall(ITransaction* t, CheckStatusWrapper* st)
{
    t->rollback(st);
}

// Ends an attachment and everything tied to it: transactions still alive are
// rolled back and left inert, prepared statements freed, then it detaches.
// On a lost connection each of these calls fails; the references are then
// simply released. Never throws.
void closeAttachment(AttState& a) noexcept
{
    if (!a.att)
        return;
    // The live list is taken out before the loop. Each transaction is rolled back and cut from the
    // attachment, so later use throws "not active" instead of reaching the closed attachment.
    for (TraState* t : std::exchange(a.live, {})) {
        endQuietly(t->tra, rollbackCall);
        t->att = nullptr;
    }
    // Every cached statement is freed before the attachment detaches.
    a.releaseCache(true);
    endQuietly(a.att, [](IAttachment* att, CheckStatusWrapper* st) { att->detach(st); });
}

// Rolls back without throwing, for destructors and move assignments; a lost
// connection found here drops the attachment.
void rollbackQuietly(TraState& t) noexcept
{
    bool lost = false;
    // Only a rollback that failed because the connection is gone closes the attachment; any other
    // rollback failure is dropped.
    if (!endQuietly(t.tra, rollbackCall, &lost) && lost && t.att)
        closeAttachment(*t.att);
}

// Runs a call on a live attachment. When it finds the connection lost, the
// attachment is dropped (the next connect() makes a new one) and the user
// is told so in Portuguese.
template <class F>
decltype(auto) guarded(AttState* a, F&& call)
{
    try {
        return call();
    } catch (const Error& e) {
        // A call with no attachment state, or one failing for another reason, passes its error on
        // unchanged.
        if (!e.connectionLost() || !a)
            throw;
        closeAttachment(*a);
        // The condition stays ConnectionLost, so callers can still test connectionLost().
        throw Error(kConnectionLostMessage, e.className(), e.gdsCode(), e.sqlCode(), Error::Condition::ConnectionLost);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Transaction

Transaction::Transaction(std::unique_ptr<Impl> impl) : d(std::move(impl))
{
    // Registered with its attachment so that closeAttachment can roll it back.
    d->att->live.push_back(d.get());
}

Transaction::Transaction(Transaction&&) noexcept = default;

Transaction& Transaction::operator=(Transaction&& other) noexcept
{
    if (this != &other) {
        if (d) {
            // The transaction being overwritten is rolled back and unregistered first, just as in
            // the destructor.
            rollbackQuietly(*d);
            if (d->att)
                std::erase(d->att->live, d.get());
        }
        d = std::move(other.d);
    }
    return *this;
}

Transaction::~Transaction()
{
    if (!d)
        return;
    // A transaction not committed is rolled back when it goes out of scope, so an exception
    // between begin and commit discards its changes.
    rollbackQuietly(*d);
    if (d->att)
        std::erase(d->att->live, d.get());
}

Result Transaction::select(const QString& sql, const QVariantList& params)
{
    TraState& t = activeTransaction(d.get());
    // The columns come from the first row. Each row is moved into the result, and the row object
    // is replaced with a fresh one for the next decode.
    return guarded(t.att, [&] {
        Result r;
        bool first = true;
        run(t, sql, params, [&](const QVector<Column>& columns, Row& row) {
            if (first) {
                r.columns = columns;
                first = false;
            }
            r.rows.append(std::move(row));
            row = Row(columns.size());
            return true;
        });
        // With no rows, the column list comes from a separate describe of the same text.
        if (first)
            r.columns = columnsOnly(t, sql);
        return r;
    });
}

void Transaction::forEach(const QString& sql, const QVariantList& params,
                          const std::function<bool(const QVector<Column>&, const Row&)>& onRow)
{
    TraState& t = activeTransaction(d.get());
    guarded(t.att, [&] {
        // The row is passed by reference and overwritten by the next fetch, so onRow must copy
        // whatever it keeps.
        run(t, sql, params, [&](const QVector<Column>& columns, Row& row) { return onRow(columns, row); });
    });
}

int Transaction::execute(const QString& sql, const QVariantList& params)
{
    TraState& t = activeTransaction(d.get());
    return guarded(t.att, [&] { return run(t, sql, params, {}); });
}

void Transaction::commit()
{
    TraState& t = activeTransaction(d.get());
    guarded(t.att, [&] {
        Status st;
        t.tra->commit(&st);
        st.check();
        // After a successful commit the handle is only taken, not released, and from here on the
        // transaction is inactive.
        t.tra.take();  // released by the successful commit
    });
}

void Transaction::rollback()
{
    TraState& t = activeTransaction(d.get());
    // endOrThrow leaves the handle empty whether the rollback succeeds or fails.
    guarded(t.att, [&] { endOrThrow(t.tra, rollbackCall); });
}

bool Transaction::isActive() const
{
    // The same test as activeTransaction, without throwing.
    return d && d->tra && d->att && d->att->att;
}

// ---------------------------------------------------------------------------
// Attachment

Attachment::Attachment() : d(std::make_unique<Impl>()) {}
Attachment::Attachment(Attachment&&) noexcept = default;
Attachment& Attachment::operator=(Attachment&& other) noexcept
{
    if (this != &other) {
        // The attachment being replaced is closed first, together with its transactions and cached
        // statements.
        disconnect();
        d = std::move(other.d);
    }
    return *this;
}

Attachment::~Attachment()
{
    disconnect();
}

void Attachment::connect(const QString& location, const ConnectParams& params)
{
    // A moved-from Attachment has no state, so connect gives it fresh state before use.
    if (!d)
        d = std::make_unique<Impl>();
    // Connecting an object that is already attached first ends the old attachment.
    disconnect();
    const QByteArray dpb = buildDpb(params, false);
    Status st;
    // The location is passed in the local 8-bit encoding.
    Handle<IAttachment> att(api().provider->attachDatabase(&st, location.toLocal8Bit().constData(),
                                                           unsigned(dpb.size()),
                                                           reinterpret_cast<const unsigned char*>(dpb.constData())));
    st.check();
    d->att = std::move(att);
    d->location = location;
    d->dialect = unsigned(params.dialect);
    // The charset name decides how statement text and parameters are encoded on this attachment.
    d->charsetId = charsetIdOf(params.charset);
}

Attachment Attachment::create(const QString& location, const ConnectParams& params)
{
    // The database is created with the page size and default charset, and without the role, as
    // buildDpb does for creation.
    const QByteArray dpb = buildDpb(params, true);
    Status st;
    Handle<IAttachment> att(api().provider->createDatabase(&st, location.toLocal8Bit().constData(),
                                                           unsigned(dpb.size()),
                                                           reinterpret_cast<const unsigned char*>(dpb.constData())));
    st.check();
    Attachment a;
    a.d->att = std::move(att);
    a.d->location = location;
    a.d->dialect = unsigned(params.dialect);
    a.d->charsetId = charsetIdOf(params.charset);
    return a;
}

void Attachment::disconnect()
{
    if (d)
        closeAttachment(*d);
}

bool Attachment::isConnected() const
{
    return d && d->att;
}

QString Attachment::location() const
{
    return d ? d->location : QString();
}

Transaction Attachment::begin()
{
    // This check comes before the guard, so an attachment never connected reports no connection
    // rather than a lost one.
    if (!isConnected())
        throw Error(QStringLiteral("Não há conexão com o banco de dados"));
    // Starting the transaction is guarded, so a connection found lost here closes the attachment
    // like any other call.
    return guarded(d.get(), [&] {
        const QByteArray& tpb = readCommittedTpb();
        Status st;
        Handle<ITransaction> tra(d->att->startTransaction(&st, unsigned(tpb.size()),
                                                          reinterpret_cast<const unsigned char*>(tpb.constData())));
        st.check();
        auto impl = std::make_unique<Transaction::Impl>();
        impl->att = d.get();
        impl->tra = std::move(tra);
        return Transaction(std::move(impl));
    });
}

Result Attachment::select(const QString& sql, const QVariantList& params)
{
    // Each call runs in its own transaction and commits it after the select. If anything throws
    // first, the transaction's destructor rolls it back.
    Transaction t = begin();
    Result r = t.select(sql, params);
    t.commit();
    return r;
}

int Attachment::execute(const QString& sql, const QVariantList& params)
{
    Transaction t = begin();
    const int n = t.execute(sql, params);
    t.commit();
    return n;
}

QString Attachment::connectionCharset()
{
    // Asks the server, through the monitoring tables, which character set this attachment actually
    // uses.
    const Result r = select(QStringLiteral(
        "select cs.rdb$character_set_name from mon$attachments a "
        "join rdb$character_sets cs on cs.rdb$character_set_id = a.mon$character_set_id "
        "where a.mon$attachment_id = current_connection"));
    if (r.rows.isEmpty())
        return QString();
    // Takes the first column of the first row, trimmed of trailing blanks.
    return r.rows.first().value(0).toString().trimmed();
}

}  // namespace fb
