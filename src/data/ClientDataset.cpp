/*
 * Implements ClientDataset, an in-memory working copy of a select's rows that is browsed and
 * edited, then written back to one table as generated INSERT, UPDATE and DELETE statements. Impl
 * holds the rows, the pending deletes, the cursor and an edit buffer. edit and insert fill the
 * buffer, post moves it into the row and marks the row Modified or Inserted with a sequence
 * number, and remove moves the row's database values into the delete list. The apply methods
 * replay these changes in sequence order and only then mark them written. Values are converted to
 * field types by toFieldValue, ordered by compareValues and shown through displayOf.
 */
#include "data/ClientDataset.h"

#include "base/Win1252.h"
#include "base/ValueKinds.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// How this working copy behaves where callers could reasonably expect
// otherwise:
// - afterScroll runs after open and refresh (even when no row results),
//   after a delete, and whenever navigation, locate or findNearest makes
//   another row current; not for a move that stays on the same row, nor for
//   insert/append (the new row is not a record until posted) or cancel.
// - With controls disabled no signal reaches bound controls (events still
//   run); enableControls() emits rowsReset once, after which controls re-read
//   the state and the current row.
// - recordCount() counts a row being inserted, so a grid shows it.
// - An empty text given to setValue() makes the field NULL, as the suite's
//   text fields do, unless the field already holds an empty text.
// - Texts order as the database's WIN1252 binary collation does (byte value,
//   blank padded) in findNearest; locate compares exactly (or ignoring case).
// - A post abandoned by onPostError leaves state() in Edit or Insert: that is
//   how a caller learns that the post did not happen.
// - applyUpdates()/refresh() in Edit or Insert post first; when that post is
//   abandoned they raise DatasetError rather than report a false success.
// - A key-only provider without key fields locates rows by all columns, and
//   an update or delete that would touch more than one row is rolled back and
//   counted as rejected.

namespace {

// Fetched: untouched since the fetch or the last apply. Modified: posted changes, with the
// database values kept in original. Inserted: a posted new row. Unposted: the placeholder that
// stands in the list while an Insert is under way.
enum Kind : quint8 { Fetched, Modified, Inserted, Unposted };

const QString kNotEditing = QStringLiteral("Dataset não está em modo de edição");
const QString kMustApplyFirst = QStringLiteral("É necessário aplicar as alterações antes de atualizar os dados");
const QString kNotFound = QStringLiteral("Registro não encontrado ou alterado por outro usuário");

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString;
}

// Precondition: isText(v). Gives a reference to the stored string without building a new one.
const QString& textRef(const QVariant& v)
{
    return *static_cast<const QString*>(v.constData());
}

bool isDecimal(const QVariant& v)
{
    return v.typeId() == qMetaTypeId<Decimal>();
}

using valuekind::isFloating;
using valuekind::isIntegral;

// "1234.50000000" -> "1234.5"; "60.00" -> "60".
QString plainDecimal(const Decimal& d, const QString& point = QStringLiteral("."))
{
    QString s = d.toString();
    // Only a value with a scale loses trailing zeros, so "1200" at scale 0 keeps them. "-0.00"
    // trims to "-0", which is written "0".
    if (d.scale() > 0) {
        qsizetype end = s.size();
        while (s.at(end - 1) == QLatin1Char('0'))
            --end;
        if (s.at(end - 1) == QLatin1Char('.'))
            --end;
        s.truncate(end);
        if (s == QLatin1String("-0"))
            s = QStringLiteral("0");
        s.replace(QLatin1Char('.'), point);
    }
    return s;
}

// Fifteen significant digits hide the binary tail of values such as 0.1, which shows as "0.1".
// Very large or very small magnitudes switch to exponent form.
QString plainDouble(double v, const QString& point = QStringLiteral("."))
{
    QString s = QString::number(v, 'g', 15);
    if (point != QLatin1String("."))
        s.replace(QLatin1Char('.'), point);
    return s;
}

QString dateTimeText(const QDateTime& dt)
{
    // A timestamp holding only a date shows as a date.
    if (dt.time() == QTime(0, 0))
        return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Gives the locale-free text of a value: '.' as decimal point and dd/MM/yyyy dates. Byte arrays go
// through fb::decode1252. asString uses this text, while displayOf uses the locale form.
QString textOfValue(const QVariant& v)
{
    if (isText(v))
        return textRef(v);
    if (isDecimal(v))
        return plainDecimal(v.value<Decimal>());
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return plainDouble(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return dateTimeText(v.toDateTime());
    case QMetaType::QByteArray:
        return fb::decode1252(v.toByteArray());
    default:
        return v.toString();
    }
}

// A text given for a number or a date, read by the rule every control uses.
QVariant readText(const FieldDef& f, const QString& text)
{
    // Uses ReadFieldText's default locale, so a text given to the dataset reads exactly as a
    // control would read it.
    ValueReading r = ReadFieldText(f, text);
    if (!r.ok())
        throw DatasetError(r.error);
    return std::move(r.value);
}

// Converts a value to the kind the field holds. Throws DatasetError when a
// text cannot be read as such.
QVariant toFieldValue(const FieldDef& f, const QVariant& v, bool cutText, bool emptyTextIsNull)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    const int id = v.typeId();
    const bool text = id == QMetaType::QString;
    // A blank text given for a number or a date becomes NULL before any reading, as a cleared
    // control does.
    if (text && f.type != FieldType::Text && f.type != FieldType::Blob && textRef(v).trimmed().isEmpty())
        return QVariant();
    try {
        switch (f.type) {
        case FieldType::Text: {
            QString s = textOfValue(v);
            if (s.isEmpty())
                return emptyTextIsNull ? QVariant() : QVariant(QString(QLatin1String("")));
            if (cutText && f.size > 0 && s.size() > f.size)
                s.truncate(f.size);
            return s;
        }
        case FieldType::Integer: {
            // Int and LongLong are kept as they are. Any other integer is rebuilt as int when it
            // fits and as qint64 otherwise, so a value beyond int is kept rather than cut.
            if (id == QMetaType::Int || id == QMetaType::LongLong)
                return v;
            qint64 n;
            if (isIntegral(id)) {
                n = v.toLongLong();
            } else if (isDecimal(v)) {
                n = v.value<Decimal>().rescaled(0).units();
            } else if (isFloating(id)) {
                // A double is rounded to whole units through Decimal::fromDouble, not truncated by
                // a cast.
                n = Decimal::fromDouble(v.toDouble(), 0).units();
            } else {
                return readText(f, v.toString());
            }
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                return int(n);
            return n;
        }
        case FieldType::Double: {
            if (id == QMetaType::Double)
                return v;
            if (isDecimal(v))
                return v.value<Decimal>().toDouble();
            if (isIntegral(id) || isFloating(id))
                return v.toDouble();
            return readText(f, v.toString());
        }
        case FieldType::Decimal: {
            Decimal d;
            if (isDecimal(v)) {
                d = v.value<Decimal>().rescaled(f.scale);
            } else if (isIntegral(id)) {
                // An integer becomes a Decimal of scale 0 and is then brought to the field's
                // scale.
                d = Decimal(v.toLongLong(), 0).rescaled(f.scale);
            } else if (isFloating(id)) {
                d = Decimal::fromDouble(v.toDouble(), f.scale);
            } else {
                return readText(f, v.toString());
            }
            // The same rule as the text reader: precision 5 gives limit 100000 on the units.
            if (f.precision > 0 && f.precision <= 18) {
                qint64 limit = 1;
                for (int i = 0; i < f.precision; ++i)
                    limit *= 10;
                if (d.units() >= limit || d.units() <= -limit)
                    throw DatasetError(QStringLiteral("O valor %1 está fora do intervalo do campo '%2'")
                                           .arg(plainDecimal(d), f.name));
            }
            return QVariant::fromValue(d);
        }
        case FieldType::Date: {
            // An invalid QDate or QDateTime is stored as NULL.
            if (id == QMetaType::QDate)
                return v.toDate().isValid() ? v : QVariant();
            if (id == QMetaType::QDateTime)
                return v.toDateTime().date();
            return readText(f, v.toString());
        }
        case FieldType::Timestamp: {
            if (id == QMetaType::QDateTime)
                return v.toDateTime().isValid() ? v : QVariant();
            if (id == QMetaType::QDate)
                return v.toDate().isValid() ? QVariant(QDateTime(v.toDate(), QTime(0, 0))) : QVariant();
            return readText(f, v.toString());
        }
        // Byte arrays and texts are stored as they came; anything else becomes its string.
        case FieldType::Blob:
            if (id == QMetaType::QByteArray || text)
                return v;
            return v.toString();
        }
    } catch (const std::overflow_error&) {
        throw DatasetError(QStringLiteral("O valor %1 está fora do intervalo do campo '%2'").arg(v.toString(), f.name));
    } catch (const std::out_of_range&) {
        throw DatasetError(QStringLiteral("O valor %1 está fora do intervalo do campo '%2'").arg(v.toString(), f.name));
    }
    return v;
}

// Ordering of two values of one field; NULL first, as the database sorts.
int compareValues(const QVariant& a, const QVariant& b, FieldType type)
{
    const bool an = !a.isValid(), bn = !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    switch (type) {
    case FieldType::Text:
        if (isText(a) && isText(b))
            return win1252::compare(textRef(a), textRef(b));
        return win1252::compare(a.toString(), b.toString());
    case FieldType::Integer: {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case FieldType::Decimal:
        if (isDecimal(a) && isDecimal(b)) {
            const auto o = a.value<Decimal>() <=> b.value<Decimal>();
            return o < 0 ? -1 : o > 0 ? 1 : 0;
        }
        // When only one side holds a Decimal, both are compared as doubles.
        [[fallthrough]];
    case FieldType::Double: {
        const double x = isDecimal(a) ? a.value<Decimal>().toDouble() : a.toDouble();
        const double y = isDecimal(b) ? b.value<Decimal>().toDouble() : b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case FieldType::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case FieldType::Timestamp: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    case FieldType::Blob:
        break;
    }
    const QPartialOrdering o = QVariant::compare(a, b);
    return o == QPartialOrdering::Less ? -1 : o == QPartialOrdering::Greater ? 1 : 0;
}

// Exact sameness, for change detection: a text differing only in trailing
// blanks is a change.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    if (isText(a) && isText(b))
        return textRef(a) == textRef(b);
    return a == b;
}

// --- display formats ("#,###,##0.00", "0.00", ...) ---

struct NumberFormat {
    QString prefix, suffix;
    int decimals = 0;     // digits after the point
    int minDecimals = 0;  // '0's after the point: always shown
    int minInteger = 0;   // '0's before the point
    bool grouping = false;
};

// The pattern characters are '#', '0', ',' and '.', whatever the locale. "#,###,##0.00" gives
// grouping, minInteger 1, decimals 2 and minDecimals 2. "0.0##" gives no grouping, minInteger 1,
// decimals 3 and minDecimals 1.
NumberFormat parseFormat(const QString& pattern)
{
    NumberFormat f;
    auto isPatternChar = [](QChar c) {
        return c == QLatin1Char('#') || c == QLatin1Char('0') || c == QLatin1Char(',') || c == QLatin1Char('.');
    };
    qsizetype begin = 0;
    while (begin < pattern.size() && !isPatternChar(pattern.at(begin)))
        ++begin;
    qsizetype end = begin;
    while (end < pattern.size() && isPatternChar(pattern.at(end)))
        ++end;
    f.prefix = pattern.left(begin);
    f.suffix = pattern.mid(end);
    const QString core = pattern.mid(begin, end - begin);
    const qsizetype point = core.indexOf(QLatin1Char('.'));
    const QString integral = point < 0 ? core : core.left(point);
    const QString fraction = point < 0 ? QString() : core.mid(point + 1);
    f.grouping = integral.contains(QLatin1Char(','));
    f.minInteger = int(integral.count(QLatin1Char('0')));
    f.decimals = int(fraction.count(QLatin1Char('0')) + fraction.count(QLatin1Char('#')));
    f.minDecimals = int(fraction.count(QLatin1Char('0')));
    return f;
}

// In pt_BR, -1234.5 with "#,###,##0.00" rescales to "-1234.50". The integral part "1234" is
// grouped to "1.234", the fraction "50" keeps both required zeros, and the result is "-1.234,50".
QString formatDecimal(const Decimal& value, const QString& pattern)
{
    const NumberFormat f = parseFormat(pattern);
    const QLocale locale;
    const QString digits = value.rescaled(f.decimals).toString();  // "-1234.50"
    const bool negative = digits.startsWith(QLatin1Char('-'));
    const QString unsignedDigits = negative ? digits.mid(1) : digits;
    const qsizetype point = unsignedDigits.indexOf(QLatin1Char('.'));
    QString integral = point < 0 ? unsignedDigits : unsignedDigits.left(point);
    QString fraction = point < 0 ? QString() : unsignedDigits.mid(point + 1);
    while (fraction.size() > f.minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // "#" positions do not force a digit: 0.5 with "#.##" is ".5".
    if (integral == QLatin1String("0") && f.minInteger == 0)
        integral.clear();
    while (integral.size() < f.minInteger)
        integral.prepend(QLatin1Char('0'));
    if (f.grouping) {
        const QString sep = locale.groupSeparator();
        // Separators are inserted from the right, so earlier positions stay valid: "1234567"
        // becomes "1234.567" at i=4, then "1.234.567" at i=1.
        for (qsizetype i = integral.size() - 3; i > 0; i -= 3)
            integral.insert(i, sep);
    }
    QString out = integral;
    if (!fraction.isEmpty())
        out += locale.decimalPoint() + fraction;
    // A negative value that rounds to zero at this many decimals is shown without a minus sign.
    const bool allZero = !value.rescaled(f.decimals).units();
    if (negative && !allZero)
        out.prepend(locale.negativeSign());
    return f.prefix + out + f.suffix;
}

// A numeric value with a display format goes through formatDecimal; a double is first taken to the
// format's decimals. A value too large for a Decimal falls back to QLocale's fixed notation.
// Without a format, numbers use the locale's decimal point and other values use textOfValue; NULL
// shows as empty text.
QString displayOf(const FieldDef& f, const QVariant& v)
{
    if (!v.isValid())
        return QString();
    const int id = v.typeId();
    const bool numeric = isDecimal(v) || isIntegral(id) || isFloating(id);
    if (numeric && !f.displayFormat.isEmpty()) {
        const NumberFormat nf = parseFormat(f.displayFormat);
        Decimal d;
        try {
            if (isDecimal(v))
                d = v.value<Decimal>();
            else if (isFloating(id))
                d = Decimal::fromDouble(v.toDouble(), nf.decimals);
            else
                d = Decimal(v.toLongLong(), 0);
            return formatDecimal(d, f.displayFormat);
        } catch (const std::overflow_error&) {  // beyond what a Decimal holds
            return QLocale().toString(v.toDouble(), 'f', nf.decimals);
        } catch (const std::out_of_range&) {
            return QLocale().toString(v.toDouble(), 'f', nf.decimals);
        }
    }
    const QString point = QLocale().decimalPoint();
    if (isDecimal(v))
        return plainDecimal(v.value<Decimal>(), point);
    if (isFloating(id))
        return plainDouble(v.toDouble(), point);
    return textOfValue(v);
}

// kind tells executeChange whether the statement must touch exactly one row; an empty sql means
// there is nothing to run.
struct Statement {
    enum Kind { Insert, Update, Delete } kind = Update;
    QString sql;
    QVariantList params;
};

}  // namespace

// Texts and blobs are returned as given. A Decimal carries the field's precision and scale, so
// reading rounds and checks it as the field requires.
ValueReading ReadFieldText(const FieldDef& def, const QString& text, const QLocale& locale)
{
    ValueShape shape;
    switch (def.type) {
    case FieldType::Text:
    case FieldType::Blob:
        return ValueReading{text, {}};
    case FieldType::Integer:
        shape.kind = ValueKind::Integer;
        break;
    case FieldType::Double:
        shape.kind = ValueKind::Double;
        break;
    case FieldType::Decimal:
        shape = {ValueKind::Decimal, def.precision, def.scale};
        break;
    case FieldType::Date:
        shape.kind = ValueKind::Date;
        break;
    case FieldType::Timestamp:
        shape.kind = ValueKind::Timestamp;
        break;
    }
    return ReadValueText(text, shape, locale);
}

// ---------------------------------------------------------------------------

struct ClientDataset::Row {
    fb::Row values;    // as posted
    // Read by updateOf and the WHERE clause, and restored by cancelUpdates.
    fb::Row original;  // as fetched or last applied; only while Modified
    quint8 kind = Fetched;
    // Set once, when the row first becomes pending; later posts keep it, so the row's statement
    // keeps its place in the apply order.
    quint64 seq = 0;   // order of its pending change
};

// A pending delete: the row is gone from the list, its original values wait
// for the apply.
struct ClientDataset::Change {
    fb::Row original;
    quint64 seq = 0;
    int position = 0;  // where it stood, for cancelUpdates
};

struct ClientDataset::Impl {
    ClientDataset* q;
    std::vector<Row> rows;
    std::vector<Change> deleted;
    int cur = -1;
    int prevCur = -1;       // current row before an insert
    fb::Row buffer;         // values of the row being edited or inserted
    // Rows that are Modified or Inserted; changeCount adds the pending deletes.
    int pendingRows = 0;    // rows Modified or Inserted
    quint64 nextSeq = 1;
    // True when m_defs were built from the select's columns instead of set by setFieldDefs; such
    // defs are rebuilt on each fetch and dropped on close.
    bool derivedDefs = false;
    // A cache for nearestRecNo's binary search: dataChanged resets every entry to unknown, and
    // rowChanged keeps what a single post leaves valid.
    std::vector<qint8> sorted;  // per field: -1 unknown, 0 no, 1 yes

    explicit Impl(ClientDataset* owner) : q(owner) {}

    bool quiet() const { return q->m_disableCount > 0; }
    bool editing() const { return q->m_state == Edit || q->m_state == Insert; }
    int count() const { return int(rows.size()); }

    void dataChanged() { std::fill(sorted.begin(), sorted.end(), qint8(-1)); }

    void requireActive() const
    {
        if (q->m_state == Inactive)
            throw DatasetError(QStringLiteral("%1: Não é possível executar esta operação com o conjunto de dados fechado")
                                   .arg(q->objectName()));
    }

    int column(const QString& name) const
    {
        const int i = q->fieldIndex(name);
        if (i < 0)
            throw DatasetError(QStringLiteral("%1: Campo '%2' não encontrado").arg(q->objectName(), name));
        return i;
    }

    // Posts a pending edit before moving, as the suite's datasets do. False
    // when the post was abandoned and the row is still being edited.
    bool checkBrowseMode()
    {
        if (editing())
            q->post();
        return !editing();
    }

    void emitCurrent()
    {
        if (!quiet())
            emit q->currentChanged();
    }
    void emitState()
    {
        if (!quiet())
            emit q->stateChanged();
    }
    void emitReset()
    {
        if (!quiet())
            emit q->rowsReset();
    }
    // Not gated by quiet(): events reach their listeners even while controls are disabled.
    void fireScroll() { emit q->afterScroll(*q); }

    // Makes row `index` current; afterScroll only when that is another row.
    void scrollTo(int index)
    {
        const int old = cur;
        cur = index;
        if (old != index) {
            emitCurrent();
            fireScroll();
        }
    }

    // While editing, the buffer stands for the current row, so value() shows edits that are not
    // yet posted.
    const fb::Row* currentValues() const
    {
        if (cur < 0 || cur >= count())
            return nullptr;
        return editing() ? &buffer : &rows[size_t(cur)].values;
    }

    // --- loading ---

    static FieldDef defOf(const fb::Column& c)
    {
        FieldDef f;
        f.name = c.name;
        f.required = !c.nullable;
        switch (c.type) {
        case fb::ColumnType::Text:
            f.type = FieldType::Text;
            f.size = c.length;
            break;
        case fb::ColumnType::SmallInt:
        case fb::ColumnType::Integer:
        case fb::ColumnType::BigInt:
        case fb::ColumnType::Boolean:
            f.type = FieldType::Integer;
            break;
        case fb::ColumnType::Double:
            f.type = FieldType::Double;
            break;
        case fb::ColumnType::Decimal:
            f.type = FieldType::Decimal;
            f.precision = 18;
            f.scale = c.scale;
            break;
        case fb::ColumnType::Date:
            f.type = FieldType::Date;
            break;
        case fb::ColumnType::Time:
        case fb::ColumnType::Timestamp:
            f.type = FieldType::Timestamp;
            break;
        case fb::ColumnType::Blob:
        case fb::ColumnType::TextBlob:
            f.type = FieldType::Blob;
            break;
        }
        return f;
    }

    // Runs the select and returns the rows in field order, normalised.
    std::vector<Row> fetch()
    {
        if (!q->m_connection)
            throw DatasetError(QStringLiteral("%1: conjunto de dados sem conexão").arg(q->objectName()));
        fb::Result r = q->m_connection->select(q->m_sql, q->m_params);
        // Derived defs are rebuilt on each fetch so they follow the columns the select returns
        // now.
        if (q->m_defs.isEmpty() || derivedDefs) {
            QVector<FieldDef> defs;
            defs.reserve(r.columns.size());
            for (const fb::Column& c : r.columns)
                defs.append(defOf(c));
            q->m_defs = defs;
            derivedDefs = true;
            sorted.assign(size_t(defs.size()), qint8(-1));
        }
        const QVector<FieldDef>& defs = q->m_defs;
        const int n = int(defs.size());
        std::vector<int> source(static_cast<size_t>(n));
        // When every def sits at its own column index, whole rows are moved with no reordering.
        bool identity = r.columns.size() == n;
        for (int j = 0; j < n; ++j) {
            source[size_t(j)] = r.indexOf(defs[j].name);
            if (source[size_t(j)] < 0)
                throw DatasetError(QStringLiteral("%1: Campo '%2' não encontrado").arg(q->objectName(), defs[j].name));
            identity = identity && source[size_t(j)] == j;
        }
        std::vector<Row> out(static_cast<size_t>(r.rows.size()));
        for (qsizetype i = 0; i < r.rows.size(); ++i) {
            fb::Row& src = r.rows[i];
            fb::Row& dst = out[size_t(i)].values;
            if (identity) {
                dst = std::move(src);
            } else {
                dst.resize(n);
                for (int j = 0; j < n; ++j)
                    dst[j] = std::move(src[source[size_t(j)]]);
            }
            // Derived defs come from the same result, so their values already match; only declared
            // defs need normalising.
            if (!derivedDefs)
                normaliseFetched(dst);
        }
        return out;
    }

    // Values are held as the field types say; the database mostly gives them
    // so already, and only the exceptions are converted.
    void normaliseFetched(fb::Row& row) const
    {
        const QVector<FieldDef>& defs = q->m_defs;
        for (int j = 0; j < defs.size(); ++j) {
            QVariant& v = row[j];
            if (!v.isValid())
                continue;
            const FieldDef& f = defs[j];
            const int id = v.typeId();
            switch (f.type) {
            case FieldType::Text:
                if (id == QMetaType::QString) {
                    if (f.size > 0 && textRef(v).size() > f.size)
                        v = textRef(v).left(f.size);
                    continue;
                }
                break;
            case FieldType::Integer:
                if (id == QMetaType::Int || id == QMetaType::LongLong)
                    continue;
                break;
            case FieldType::Double:
                if (id == QMetaType::Double)
                    continue;
                break;
            case FieldType::Decimal:
                if (isDecimal(v) && v.value<Decimal>().scale() == f.scale)
                    continue;
                break;
            case FieldType::Date:
                if (id == QMetaType::QDate)
                    continue;
                break;
            case FieldType::Timestamp:
                if (id == QMetaType::QDateTime)
                    continue;
                break;
            case FieldType::Blob:
                continue;
            }
            v = toFieldValue(f, v, true, false);
        }
    }

    void clearRows()
    {
        rows.clear();
        deleted.clear();
        buffer.clear();
        cur = -1;
        prevCur = -1;
        pendingRows = 0;
        dataChanged();
    }

    // --- editing ---

    void startInsert(bool atEnd)
    {
        requireActive();
        if (!checkBrowseMode())
            return;
        const int pos = (atEnd || cur < 0) ? count() : cur;
        prevCur = cur;
        Row r;
        r.values = fb::Row(q->m_defs.size());
        r.kind = Unposted;
        rows.insert(rows.begin() + pos, std::move(r));
        buffer = fb::Row(q->m_defs.size());
        cur = pos;
        q->m_state = Insert;
        q->m_bof = q->m_eof = false;
        dataChanged();
        if (!quiet())
            emit q->rowInserted(pos + 1);
        emitCurrent();
        emitState();
        emit q->afterInsert(*q);
    }

    // Only NULL fails: an empty text counts as a value here.
    void checkRequired() const
    {
        const QVector<FieldDef>& defs = q->m_defs;
        for (int j = 0; j < defs.size(); ++j)
            if (defs[j].required && !buffer[j].isValid())
                throw DatasetError(QStringLiteral("O campo '%1' deve ter um valor").arg(defs[j].name));
    }

    bool sameRow(const fb::Row& a, const fb::Row& b) const
    {
        for (qsizetype j = 0; j < a.size(); ++j)
            if (!sameValue(a[j], b[j]))
                return false;
        return true;
    }

    // Insert turns the placeholder into Inserted with a new seq. A Fetched row becomes Modified
    // only when the buffer differs from it, so posting an untouched edit leaves nothing pending. A
    // row that is already pending takes the new values and keeps its seq.
    void store()
    {
        Row& r = rows[size_t(cur)];
        // The values before the post, to keep what is known of the order of
        // the columns it leaves alone (an insert changes them all).
        const fb::Row before = q->m_state == Insert ? fb::Row() : r.values;
        if (q->m_state == Insert) {
            r.values = std::move(buffer);
            r.kind = Inserted;
            r.seq = nextSeq++;
            ++pendingRows;
        } else if (r.kind == Fetched) {
            if (!sameRow(buffer, r.values)) {
                r.original = std::move(r.values);
                r.values = std::move(buffer);
                r.kind = Modified;
                r.seq = nextSeq++;
                ++pendingRows;
            }
        } else {
            r.values = std::move(buffer);
            // Edited back to what the database holds: nothing left to write.
            if (r.kind == Modified && sameRow(r.values, r.original)) {
                r.kind = Fetched;
                r.original.clear();
                --pendingRows;
            }
        }
        buffer.clear();
        rowChanged(size_t(cur), before);
    }

    // One row's values changed (all of them when before is empty): a column
    // known to be in order stays so when the changed value still sits between
    // its neighbours, so a post does not cost the next search a full check.
    void rowChanged(size_t row, const fb::Row& before)
    {
        const QVector<FieldDef>& defs = q->m_defs;
        // The cache has not been sized for these defs yet.
        if (sorted.size() != size_t(defs.size()))
            return;  // nothing known yet
        const fb::Row& now = rows[row].values;
        for (int col = 0; col < defs.size(); ++col) {
            const FieldType t = defs[col].type;
            if (!before.empty() && compareValues(before[col], now[col], t) == 0)
                continue;
            qint8& s = sorted[size_t(col)];
            if (s != 1) {
                s = -1;
                continue;
            }
            const bool afterPrevious = row == 0 || compareValues(rows[row - 1].values[col], now[col], t) <= 0;
            const bool beforeNext = row + 1 >= rows.size() || compareValues(now[col], rows[row + 1].values[col], t) <= 0;
            if (!afterPrevious || !beforeNext)
                s = 0;
        }
    }

    // --- searching ---

    bool isSorted(int col)
    {
        if (sorted.size() != size_t(q->m_defs.size()))
            sorted.assign(size_t(q->m_defs.size()), qint8(-1));
        qint8& s = sorted[size_t(col)];
        if (s < 0) {
            const FieldType t = q->m_defs[col].type;
            s = 1;
            for (size_t i = 1; i < rows.size(); ++i) {
                if (compareValues(rows[i - 1].values[col], rows[i].values[col], t) > 0) {
                    s = 0;
                    break;
                }
            }
        }
        return s == 1;
    }

    // --- applying ---

    QStringList locateFields() const
    {
        const QVector<FieldDef>& defs = q->m_defs;
        QStringList keys;
        if (q->m_updateMode == UpdateMode::KeyOnly)
            for (const FieldDef& f : defs)
                if (f.key)
                    keys << f.name;
        if (keys.isEmpty())
            for (const FieldDef& f : defs)
                if (f.type != FieldType::Blob)
                    keys << f.name;
        return keys;
    }

    // A NULL original needs IS NULL, since "= NULL" matches no row. The parameters are appended
    // after those of the SET list, in the same order as the placeholders.
    void where(const fb::Row& original, Statement& s) const
    {
        QStringList conditions;
        for (const QString& name : locateFields()) {
            const int j = q->fieldIndex(name);
            if (!original[j].isValid()) {
                conditions << name + QStringLiteral(" IS NULL");
            } else {
                conditions << name + QStringLiteral(" = ?");
                s.params << original[j];
            }
        }
        s.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }

    Statement insertOf(const fb::Row& values) const
    {
        Statement s;
        s.kind = Statement::Insert;
        const QVector<FieldDef>& defs = q->m_defs;
        QStringList columns, marks;
        // Columns left NULL are left out, so that the table's defaults apply.
        for (int j = 0; j < defs.size(); ++j) {
            if (values[j].isValid()) {
                columns << defs[j].name;
                marks << QStringLiteral("?");
                s.params << values[j];
            }
        }
        if (columns.isEmpty()) {
            s.sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(q->m_table);
            return s;
        }
        s.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(q->m_table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        return s;
    }

    // Only the columns that differ from the database values are written. When none differ, the sql
    // stays empty and executeChange skips it.
    Statement updateOf(const fb::Row& original, const fb::Row& values) const
    {
        Statement s;
        s.kind = Statement::Update;
        const QVector<FieldDef>& defs = q->m_defs;
        QStringList sets;
        for (int j = 0; j < defs.size(); ++j) {
            if (!sameValue(original[j], values[j])) {
                sets << defs[j].name + QStringLiteral(" = ?");
                s.params << values[j];
            }
        }
        if (sets.isEmpty())
            return s;  // nothing to write
        s.sql = QStringLiteral("UPDATE %1 SET %2").arg(q->m_table, sets.join(QStringLiteral(", ")));
        where(original, s);
        return s;
    }

    Statement deleteOf(const fb::Row& original) const
    {
        Statement s;
        s.kind = Statement::Delete;
        s.sql = QStringLiteral("DELETE FROM %1").arg(q->m_table);
        where(original, s);
        return s;
    }

    struct Pending {
        quint64 seq;
        bool isDelete;
        size_t index;
    };

    // Changes replay in the order they were made, so deleting a row (seq 3) and then inserting one
    // with the same key (seq 4) runs the DELETE before the INSERT.
    std::vector<Pending> pendingInOrder() const
    {
        std::vector<Pending> list;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == Modified || rows[i].kind == Inserted)
                list.push_back({rows[i].seq, false, i});
        for (size_t i = 0; i < deleted.size(); ++i)
            list.push_back({deleted[i].seq, true, i});
        std::sort(list.begin(), list.end(), [](const Pending& a, const Pending& b) { return a.seq < b.seq; });
        return list;
    }

    Statement statementOf(const Pending& p) const
    {
        if (p.isDelete)
            return deleteOf(deleted[p.index].original);
        const Row& r = rows[p.index];
        return r.kind == Inserted ? insertOf(r.values) : updateOf(r.original, r.values);
    }

    // Whether there is anything to apply; refuses when it cannot be applied.
    bool readyToApply()
    {
        requireActive();
        if (!checkBrowseMode())
            throw DatasetError(QStringLiteral("%1: o registro em edição não pôde ser gravado").arg(q->objectName()));
        q->m_applyErrors.clear();
        if (!q->hasPendingChanges())
            return false;
        if (!q->m_connection)
            throw DatasetError(QStringLiteral("%1: conjunto de dados sem conexão").arg(q->objectName()));
        if (q->m_table.isEmpty())
            throw DatasetError(QStringLiteral("%1: tabela de atualização não definida").arg(q->objectName()));
        return true;
    }

    // The changes at these places are in the database now.
    void markWritten(const std::vector<size_t>& written, std::vector<size_t> deletes)
    {
        for (size_t i : written) {
            Row& r = rows[i];
            r.kind = Fetched;
            r.original.clear();
            --pendingRows;
        }
        std::sort(deletes.rbegin(), deletes.rend());
        for (size_t i : deletes)
            deleted.erase(deleted.begin() + qsizetype(i));
    }
};

// ---------------------------------------------------------------------------

ClientDataset::ClientDataset(const QString& name, QObject* parent) : QObject(parent), d(new Impl(this))
{
    setObjectName(name);
}

ClientDataset::~ClientDataset()
{
    delete d;
}

// Declared defs stop derivation and reset the sort cache; they take effect on the next fetch.
void ClientDataset::setFieldDefs(const QVector<FieldDef>& defs)
{
    m_defs = defs;
    d->derivedDefs = false;
    d->sorted.assign(size_t(defs.size()), qint8(-1));
}

// The first def whose name matches, ignoring case; -1 when none does.
int ClientDataset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const FieldDef& ClientDataset::fieldDef(const QString& name) const
{
    return m_defs[d->column(name)];
}

void ClientDataset::setCommandText(const QString& sql, const QVariantList& params)
{
    m_sql = sql;
    m_params = params;
}

// --- life ---

void ClientDataset::open()
{
    if (isActive())
        return;
    emit beforeOpen(*this);
    std::vector<Row> rows = d->fetch();
    d->clearRows();
    d->rows = std::move(rows);
    d->cur = d->rows.empty() ? -1 : 0;
    m_state = Browse;
    m_bof = true;
    m_eof = d->rows.empty();
    d->emitState();
    d->emitReset();
    emit afterOpen(*this);
    d->fireScroll();
}

// Derived defs are dropped so the next open builds them from the new select; declared defs stay.
void ClientDataset::close()
{
    if (!isActive())
        return;
    emit beforeClose(*this);
    d->clearRows();
    if (d->derivedDefs) {
        m_defs.clear();
        d->derivedDefs = false;
    }
    m_state = Inactive;
    m_bof = m_eof = true;
    d->emitReset();
    d->emitState();
}

// Refuses while changes are pending, since the fetch would replace them. After the fetch the
// cursor returns to the first row with the same key values. Failing that, it takes the same record
// number, clamped: record 8 of a result that now has 5 rows becomes record 5.
void ClientDataset::refresh()
{
    d->requireActive();
    if (!d->checkBrowseMode())
        throw DatasetError(kMustApplyFirst);
    if (hasPendingChanges())
        throw DatasetError(kMustApplyFirst);

    // Remember where the cursor stood: by key when there is one.
    QVector<int> keyCols;
    for (int j = 0; j < m_defs.size(); ++j)
        if (m_defs[j].key)
            keyCols << j;
    fb::Row keyValues;
    if (const fb::Row* row = d->currentValues())
        for (int j : keyCols)
            keyValues << row->at(j);
    const int oldRecNo = recNo();

    std::vector<Row> rows = d->fetch();
    d->clearRows();
    d->rows = std::move(rows);
    int target = -1;
    if (!keyValues.isEmpty()) {
        for (size_t i = 0; i < d->rows.size() && target < 0; ++i) {
            bool same = true;
            for (int k = 0; k < keyCols.size() && same; ++k)
                same = sameValue(d->rows[i].values[keyCols[k]], keyValues[k]);
            if (same)
                target = int(i);
        }
    }
    if (target < 0 && !d->rows.empty())
        target = std::clamp(oldRecNo, 1, d->count()) - 1;
    d->cur = target;
    m_bof = m_eof = d->rows.empty();
    d->emitReset();
    d->emitCurrent();
    d->fireScroll();
}

// --- navigation ---

int ClientDataset::recordCount() const
{
    return isActive() ? d->count() : 0;
}

int ClientDataset::recNo() const
{
    return (isActive() && d->cur >= 0) ? d->cur + 1 : 0;
}

// bof is set even when scrollTo fires nothing because the first row was already current.
void ClientDataset::first()
{
    d->requireActive();
    if (!d->checkBrowseMode())
        return;
    m_bof = true;
    m_eof = d->rows.empty();
    if (!d->rows.empty())
        d->scrollTo(0);
}

void ClientDataset::last()
{
    d->requireActive();
    if (!d->checkBrowseMode())
        return;
    m_eof = true;
    m_bof = d->rows.empty();
    if (!d->rows.empty())
        d->scrollTo(d->count() - 1);
}

// At the last row only eof is set; the cursor stays and no afterScroll fires.
void ClientDataset::next()
{
    d->requireActive();
    if (!d->checkBrowseMode())
        return;
    if (d->cur + 1 < d->count()) {
        m_bof = m_eof = false;
        d->scrollTo(d->cur + 1);
    } else {
        m_eof = true;
    }
}

void ClientDataset::prior()
{
    d->requireActive();
    if (!d->checkBrowseMode())
        return;
    if (d->cur > 0) {
        m_bof = m_eof = false;
        d->scrollTo(d->cur - 1);
    } else {
        m_bof = true;
    }
}

// Out-of-range numbers are clamped: moveTo(0) gives the first row, and moveTo(999) on 10 rows
// gives the last.
void ClientDataset::moveTo(int recNo)
{
    d->requireActive();
    if (!d->checkBrowseMode() || d->rows.empty())
        return;
    m_bof = m_eof = false;
    d->scrollTo(std::clamp(recNo, 1, d->count()) - 1);
}

// Search values are converted to each field's type first, without cutting texts or turning empty
// texts into NULL. Rows are scanned from the first, and the first full match becomes current. On a
// miss the cursor stays where it was and false is returned.
bool ClientDataset::locate(const QStringList& fields, const QVariantList& values, bool caseInsensitive,
                           bool partialKey)
{
    d->requireActive();
    if (fields.size() != values.size())
        throw DatasetError(QStringLiteral("%1: número de campos e de valores diferente na busca").arg(objectName()));
    if (!d->checkBrowseMode())
        return false;
    struct Key {
        int col;
        FieldType type;
        QVariant value;
        QString text;
    };
    std::vector<Key> keys;
    for (qsizetype k = 0; k < fields.size(); ++k) {
        const int col = d->column(fields[k]);
        const FieldDef& f = m_defs[col];
        Key key{col, f.type, toFieldValue(f, values[k], false, false), {}};
        if (f.type == FieldType::Text && key.value.isValid())
            key.text = key.value.toString();
        keys.push_back(std::move(key));
    }
    const Qt::CaseSensitivity cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    auto matches = [&](const fb::Row& row) {
        for (const Key& k : keys) {
            const QVariant& v = row[k.col];
            if (!k.value.isValid()) {
                if (v.isValid())
                    return false;
                continue;
            }
            if (k.type == FieldType::Text) {
                // A NULL text cell matches an empty search text, since an empty text given to
                // setValue is stored as NULL.
                if (!v.isValid()) {
                    if (!k.text.isEmpty())
                        return false;
                    continue;
                }
                const QString& s = isText(v) ? textRef(v) : v.toString();
                if (partialKey ? !s.startsWith(k.text, cs)
                               : (caseInsensitive ? s.compare(k.text, cs) != 0 : s != k.text))
                    return false;
            } else if (!v.isValid() || compareValues(v, k.value, k.type) != 0) {
                return false;
            }
        }
        return true;
    };
    for (size_t i = 0; i < d->rows.size(); ++i) {
        if (matches(d->rows[i].values)) {
            m_bof = m_eof = false;
            d->scrollTo(int(i));
            return true;
        }
    }
    return false;
}

// Looks the field up before the empty-list test, so an unknown field throws even on an empty list.
void ClientDataset::findNearest(const QString& field, const QVariant& value)
{
    d->requireActive();
    d->column(field);  // an unknown field is an error even on an empty list
    if (!d->checkBrowseMode() || d->rows.empty())
        return;
    const int target = nearestRecNo(field, value) - 1;
    m_bof = m_eof = false;
    d->scrollTo(target);
}

// The first row whose value is not below the key: a binary search when the column is known to be
// sorted, otherwise a scan in list order. With sorted values 10, 20, 30, key 25 gives record 3,
// and key 40 also gives record 3 because the result is capped at the last row.
int ClientDataset::nearestRecNo(const QString& field, const QVariant& value) const
{
    if (!isActive() || d->rows.empty())
        return 0;
    const int col = d->column(field);
    const FieldDef& f = m_defs[col];
    // An empty search text becomes NULL, and NULL sorts first, so it returns record 1.
    const QVariant key = toFieldValue(f, value, false, true);
    if (!key.isValid())
        return 1;
    auto before = [&](const Row& r) { return compareValues(r.values[col], key, f.type) < 0; };
    const auto it = d->isSorted(col) ? std::partition_point(d->rows.begin(), d->rows.end(), before)
                                     : std::find_if_not(d->rows.begin(), d->rows.end(), before);
    return std::min(int(it - d->rows.begin()), d->count() - 1) + 1;
}

bool ClientDataset::isOrderedOn(const QString& field) const
{
    return isActive() && d->isSorted(d->column(field));
}

// --- values ---

QVariant ClientDataset::value(const QString& field) const
{
    return value(d->column(field));
}

// A column index outside the defs throws; no current row gives NULL.
QVariant ClientDataset::value(int column) const
{
    if (column < 0 || column >= m_defs.size())
        throw DatasetError(QStringLiteral("%1: campo %2 não existe").arg(objectName()).arg(column));
    const fb::Row* row = d->currentValues();
    return row ? row->at(column) : QVariant();
}

QString ClientDataset::asString(const QString& field) const
{
    const QVariant v = value(field);
    return v.isValid() ? textOfValue(v) : QString();
}

QString ClientDataset::displayText(const QString& field) const
{
    const int col = d->column(field);
    return displayOf(m_defs[col], value(col));
}

// For a Modified row this is the database value; for a Fetched row it is the current value. An
// Inserted or Unposted row has no old value and gives NULL. During Edit the posted values are
// returned, not the buffer.
QVariant ClientDataset::oldValue(const QString& field) const
{
    const int col = d->column(field);
    if (!isActive() || d->cur < 0)
        return QVariant();
    const Row& r = d->rows[size_t(d->cur)];
    switch (r.kind) {
    case Modified:
        return r.original[col];
    case Fetched:
        return r.values[col];
    default:
        return QVariant();
    }
}

// Requires Edit or Insert. An empty text stays an empty text only when the field already holds
// one. A value equal in sameValue but of another type, such as an int replacing a qlonglong, is
// still stored and signalled.
void ClientDataset::setValue(const QString& field, const QVariant& v)
{
    const int col = d->column(field);
    if (!d->editing())
        throw DatasetError(kNotEditing);
    QVariant& slot = d->buffer[col];
    const FieldDef& f = m_defs[col];
    const bool keepEmpty = f.type == FieldType::Text && isText(slot) && textRef(slot).isEmpty();
    QVariant nv = toFieldValue(f, v, true, !keepEmpty);
    if (sameValue(slot, nv) && slot.typeId() == nv.typeId())
        return;
    slot = std::move(nv);
    if (!d->quiet())
        emit fieldChanged(col);
}

// The row being edited returns its buffer, so a grid shows unposted edits; anything out of range
// is NULL.
QVariant ClientDataset::valueAt(int recNo, int column) const
{
    if (!isActive() || recNo < 1 || recNo > d->count() || column < 0 || column >= m_defs.size())
        return QVariant();
    if (recNo - 1 == d->cur && d->editing())
        return d->buffer[column];
    return d->rows[size_t(recNo - 1)].values[column];
}

QString ClientDataset::displayTextAt(int recNo, int column) const
{
    if (column < 0 || column >= m_defs.size())
        return QString();
    return displayOf(m_defs[column], valueAt(recNo, column));
}

// --- editing ---

void ClientDataset::edit()
{
    // Already editing: kept as it is, so the buffer's edits survive a second call.
    d->requireActive();
    if (d->editing())
        return;
    if (d->cur < 0)
        throw DatasetError(QStringLiteral("%1: não há registro para alterar").arg(objectName()));
    d->buffer = d->rows[size_t(d->cur)].values;
    m_state = Edit;
    d->emitState();
}

void ClientDataset::insert()
{
    d->startInsert(false);
}

void ClientDataset::append()
{
    d->startInsert(true);
}

// updateRecord goes first so that bound controls write their text before beforePost and
// checkRequired run. Errors from the program (NorvideError) or the database (fb::Error) go to
// onPostError. Abort leaves the state unchanged; any other action rethrows.
void ClientDataset::post()
{
    if (!d->editing())
        return;
    // Bound controls write what the user typed.
    emit updateRecord();
    auto abandoned = [this](const QString& message) {
        PostErrorAction action = PostErrorAction::Raise;
        emit onPostError(*this, message, action);
        return action == PostErrorAction::Abort;
    };
    // Only what the program or the database reported goes to the post-error
    // listeners; a programming error is never abandoned silently.
    try {
        emit beforePost(*this);
        // A beforePost listener cancelled the edit; store must not run on the cleared buffer.
        if (!d->editing())
            return;  // a listener cancelled
        d->checkRequired();
    } catch (const fb::Error& e) {
        if (abandoned(e.message()))
            return;
        throw;
    } catch (const NorvideError& e) {
        if (abandoned(e.message()))
            return;
        throw;
    }
    d->store();
    m_state = Browse;
    d->emitState();
    emit afterPost(*this);
}

// Cancelling an Insert removes the placeholder and returns to prevCur, clamped. A prevCur of -1
// becomes row 0 if rows remain. Nothing is emitted outside Edit or Insert.
void ClientDataset::cancel()
{
    if (m_state == Edit) {
        d->buffer.clear();
        m_state = Browse;
        d->emitState();
        d->emitCurrent();  // the row shows its posted values again
    } else if (m_state == Insert) {
        const int pos = d->cur;
        d->rows.erase(d->rows.begin() + pos);
        d->buffer.clear();
        d->dataChanged();
        d->cur = d->rows.empty() ? -1 : std::clamp(d->prevCur, 0, d->count() - 1);
        m_state = Browse;
        m_bof = m_eof = d->rows.empty();
        if (!d->quiet())
            emit rowRemoved(pos + 1);
        d->emitCurrent();
        d->emitState();
    } else {
        return;
    }
    emit afterCancel(*this);
}

// Cancelling an Insert counts as its removal. An Inserted row is dropped. A Modified row sends its
// original values to the delete list, since the WHERE must match what the database holds. The
// cursor keeps the same position, which is the next row or the new last row.
void ClientDataset::remove()
{
    d->requireActive();
    if (m_state == Insert) {
        cancel();
        return;
    }
    if (d->cur < 0)
        throw DatasetError(QStringLiteral("%1: não há registro para excluir").arg(objectName()));
    if (m_state == Edit) {
        d->buffer.clear();
        m_state = Browse;
        d->emitState();
    }
    const int pos = d->cur;
    Row& r = d->rows[size_t(pos)];
    switch (r.kind) {
    case Inserted:  // never reached the database: simply dropped
        --d->pendingRows;
        break;
    case Modified:
        d->deleted.push_back({std::move(r.original), d->nextSeq++, pos});
        --d->pendingRows;
        break;
    default:
        d->deleted.push_back({std::move(r.values), d->nextSeq++, pos});
        break;
    }
    d->rows.erase(d->rows.begin() + pos);
    d->dataChanged();
    d->cur = d->rows.empty() ? -1 : std::min(pos, d->count() - 1);
    m_bof = m_eof = d->rows.empty();
    if (!d->quiet())
        emit rowRemoved(pos + 1);
    d->emitCurrent();
    emit afterDelete(*this);
    d->fireScroll();
}

// --- change log ---

int ClientDataset::changeCount() const
{
    return d->pendingRows + int(d->deleted.size());
}

namespace {

// Runs one change's statement in t; an update or delete must touch exactly
// one row.
void executeChange(fb::Transaction& t, const Statement& s)
{
    if (s.sql.isEmpty())
        return;
    const int affected = t.execute(s.sql, s.params);
    if (s.kind != Statement::Insert && affected != 1)
        throw fb::Error(affected == 0
                            ? kNotFound
                            : QStringLiteral("A alteração atingiria %1 registros; nada foi gravado").arg(affected));
}

}  // namespace

// maxErrors below 0 means no limit, and 0 stops at the first rejection. Each rejected change stays
// pending with its message in m_applyErrors; the result is the number rejected.
int ClientDataset::applyUpdates(int maxErrors)
{
    if (!d->readyToApply())
        return 0;
    int errors = 0;
    std::vector<size_t> appliedRows, appliedDeletes;
    for (const Impl::Pending& p : d->pendingInOrder()) {
        try {
            // Each change in a short transaction of its own: a rejected one
            // leaves the others written.
            fb::Transaction t = m_connection->attachment().begin();
            executeChange(t, d->statementOf(p));
            t.commit();
            (p.isDelete ? appliedDeletes : appliedRows).push_back(p.index);
        } catch (const fb::Error& e) {
            ++errors;
            m_applyErrors << e.message();
            if (maxErrors >= 0 && errors > maxErrors)
                break;
        }
    }
    // Marking happens after the loop, because it erases entries and would shift the indices that
    // pendingInOrder gave.
    d->markWritten(appliedRows, std::move(appliedDeletes));
    return errors;
}

// Every change runs in the caller's transaction, which is committed here even when nothing is
// pending. On any exception the transaction is rolled back if still active, the changes stay
// pending, and the exception passes on.
void ClientDataset::applyUpdatesAndCommit(fb::Transaction& t)
{
    try {
        std::vector<size_t> rows, deletes;
        if (d->readyToApply()) {
            for (const Impl::Pending& p : d->pendingInOrder()) {
                executeChange(t, d->statementOf(p));
                (p.isDelete ? deletes : rows).push_back(p.index);
            }
        }
        t.commit();
        // Only now: until the commit, nothing of it is in the database.
        d->markWritten(rows, std::move(deletes));
    } catch (...) {
        try {
            if (t.isActive())
                t.rollback();
        } catch (const fb::Error&) {
            // The transaction went with its connection: nothing was written.
        }
        throw;
    }
}

// Any edit or insert is cancelled, Inserted rows are dropped and Modified rows get their database
// values back. Deleted rows are reinserted from the latest delete to the earliest: deleting B
// (position 1) and then C (position 1 again) from A B C reinserts C and then B at 1, giving back A
// B C.
void ClientDataset::cancelUpdates()
{
    if (!isActive())
        return;
    cancel();
    std::vector<Row> kept;
    kept.reserve(d->rows.size());
    for (Row& r : d->rows) {
        if (r.kind == Inserted)
            continue;
        if (r.kind == Modified) {
            r.values = std::move(r.original);
            r.original.clear();
            r.kind = Fetched;
        }
        kept.push_back(std::move(r));
    }
    d->rows = std::move(kept);
    std::vector<Change> deleted = std::move(d->deleted);
    d->deleted.clear();
    std::sort(deleted.begin(), deleted.end(), [](const Change& a, const Change& b) { return a.seq > b.seq; });
    for (Change& c : deleted) {
        Row r;
        r.values = std::move(c.original);
        // Dropped Inserted rows can leave a position past the end, so it is clamped.
        const int at = std::clamp(c.position, 0, d->count());
        d->rows.insert(d->rows.begin() + at, std::move(r));
    }
    d->pendingRows = 0;
    d->dataChanged();
    // The cursor keeps its index, clamped to the new list; no afterScroll fires.
    d->cur = d->rows.empty() ? -1 : std::clamp(d->cur, 0, d->count() - 1);
    m_bof = m_eof = d->rows.empty();
    d->emitReset();
}

// Lists the statements in apply order, without their parameters; updates with nothing to write are
// left out.
QString ClientDataset::generatedUpdateSql() const
{
    QStringList out;
    for (const Impl::Pending& p : d->pendingInOrder()) {
        const Statement s = d->statementOf(p);
        if (!s.sql.isEmpty())
            out << s.sql;
    }
    return out.join(QLatin1Char('\n'));
}

// --- controls ---

void ClientDataset::disableControls()
{
    // Calls nest: controls hear nothing until every disable is matched by an enable.
    ++m_disableCount;
}

void ClientDataset::enableControls()
{
    // An enable with no disable before it is ignored.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0)
        emit rowsReset();
}

// Empty for a closed dataset or an empty one in Browse. During an Insert into an empty dataset the
// placeholder row is read.
QString CurrentText(const ClientDataset& ds, const QString& field)
{
    if (!ds.isActive() || (ds.state() == ClientDataset::Browse && ds.isEmpty()))
        return QString();
    return ds.asString(field);
}
