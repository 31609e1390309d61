/*
 * Holds the helpers that bound controls share (colour conversion, formatting and parsing of field
 * text, key checks) and FieldLink, which ties one control to one field of a data source's dataset.
 * FieldLink follows the source's dataset, turns its row, reset, field and state signals into calls
 * of the onRefresh hook, and writes values back after putting the row into edit. Its m_writing
 * flag suppresses the echo of its own writes. The isDirty and onUpdateRecord hooks let the control
 * keep unwritten text and commit it when the record is updated.
 */
#include "widgets/FieldLink.h"

#include "data/Firebird.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QScopedValueRollback>
#include <QWidget>
#include <cmath>
#include <limits>

namespace widgets {

QColor colourFromBgr(int bgr)
{
    // The low byte is red: 255 gives QColor(255, 0, 0), and 0xFF0000 gives blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int bgrFromColour(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

void paintFieldBackground(QWidget* w, int bgr)
{
    const QColor colour = colourFromBgr(bgr);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    // A non-editable combo is drawn as a button by most styles.
    if (qobject_cast<QComboBox*>(w))
        p.setColor(QPalette::Button, colour);
    // Dark backgrounds would swallow the default dark text.
    const QColor text = colour.lightness() < 110 ? QColor(Qt::white) : QColor(Qt::black);
    p.setColor(QPalette::Active, QPalette::Text, text);
    p.setColor(QPalette::Inactive, QPalette::Text, text);
    p.setColor(QPalette::Active, QPalette::ButtonText, text);
    p.setColor(QPalette::Inactive, QPalette::ButtonText, text);
    w->setPalette(p);
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        combo->lineEdit()->setPalette(p);
}

namespace {

QString localeDecimalPoint()
{
    return QLocale().decimalPoint();
}

QString dateEditFormat()
{
    return DateEditFormat(QLocale());
}

}  // namespace

QString editText(const FieldDef& def, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    const QString dp = localeDecimalPoint();
    if (v.metaType() == QMetaType::fromType<Decimal>()) {
        QString s = v.value<Decimal>().toString();
        // Trailing zeros are trimmed only after a point, so 12.500 becomes 12.5 and 12.000 becomes
        // 12, while 1200 is left alone.
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
        return s.replace(QLatin1Char('.'), dp);
    }
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Shortest round-trip digits in fixed notation, then the locale's decimal point, so 0.1
        // stays 0.1.
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest)
            .replace(QLatin1Char('.'), dp);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(v.toLongLong());
    case QMetaType::QDate:
        return v.toDate().toString(dateEditFormat());
    case QMetaType::QDateTime:
        return v.toDateTime().toString(dateEditFormat() + QStringLiteral(" hh:mm:ss"));
    default:
        break;
    }
    Q_UNUSED(def);
    return v.toString();
}

bool parseText(const FieldDef& def, const QString& text, QVariant* out, QString* error)
{
    switch (def.type) {
    case FieldType::Text:
        *out = text.isEmpty() ? QVariant() : QVariant(def.size > 0 ? text.left(def.size) : text);
        return true;
    case FieldType::Blob:
        *out = text.isEmpty() ? QVariant() : QVariant(text);
        return true;
    default:
        break;
    }
    // The very reader the working copy uses for text it is given.
    ValueReading r = ReadFieldText(def, text);
    if (!r.ok()) {
        if (error)
            *error = r.error;
        return false;
    }
    *out = std::move(r.value);
    return true;
}

QString keyText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    QString s = v.metaType() == QMetaType::fromType<Decimal>() ? v.value<Decimal>().toString()
                                                               : v.toString();
    // Trailing spaces are dropped, so "AB  " and "AB" give the same key text; null gives an empty
    // string.
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

void focusNextControl(QWidget* from)
{
    if (!from)
        return;
    // The same event Tab sends, so the tab order and every exit rule apply.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(from, &tab);
}

void refuseKey()
{
    QApplication::beep();
}

bool isEditingKey(const QKeyEvent* e)
{
    // Clipboard, delete and undo/redo shortcuts change the text without typing a character, so
    // they count too.
    static const QKeySequence::StandardKey editing[] = {
        QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Delete,
        QKeySequence::Backspace, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
        QKeySequence::DeleteCompleteLine, QKeySequence::Undo, QKeySequence::Redo,
    };
    for (QKeySequence::StandardKey k : editing) {
        if (e->matches(k))
            return true;
    }
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
        return true;
    const QString t = e->text();
    if (t.isEmpty())
        return false;
    // Text with any non-printable character is not editing; only all-printable text is.
    for (QChar c : t) {
        if (!c.isPrint())
            return false;
    }
    return true;
}

bool isWindowFocusReason(Qt::FocusReason r)
{
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

QString errorText(const std::exception& e)
{
    // NorvideError is tried first, then fb::Error; anything else falls back to what() decoded as
    // local 8-bit text.
    if (auto* d = dynamic_cast<const NorvideError*>(&e))
        return d->message();
    if (auto* f = dynamic_cast<const fb::Error*>(&e))
        return f->message();
    return QString::fromLocal8Bit(e.what());
}

bool follow(QPointer<ClientDataset>& followed, ClientDataset* ds, QObject* receiver)
{
    // Returns true only when a different, non-null dataset is now followed, which tells the caller
    // to connect. Every connection from the old dataset to receiver is dropped first.
    if (followed == ds)
        return false;
    if (followed)
        QObject::disconnect(followed, nullptr, receiver, nullptr);
    followed = ds;
    return ds != nullptr;
}

QValidator::State Text1252Validator::validate(QString& input, int&) const
{
    // Invalid rather than Intermediate, so any keystroke that would add a character failing
    // fitsIn1252 is rejected.
    return fb::fitsIn1252(input) ? Acceptable : Invalid;
}

// ---------------------------------------------------------------------------

FieldLink::FieldLink(QObject* parent) : QObject(parent) {}

ClientDataset* FieldLink::dataset() const
{
    return m_source ? m_source->dataset() : nullptr;
}

void FieldLink::setDataSource(DataSource* ds)
{
    m_source = ds;
    connectDataset();
    refresh();
}

void FieldLink::setDataField(const QString& field)
{
    m_field = field;
    refresh();
}

bool FieldLink::isBound() const
{
    // Bound only means a source and a field name are set; the dataset may still be closed or lack
    // the field.
    return m_source && !m_field.isEmpty();
}

bool FieldLink::isActive() const
{
    ClientDataset* ds = dataset();
    return ds && !m_field.isEmpty() && ds->isActive() && ds->fieldIndex(m_field) >= 0;
}

bool FieldLink::hasRow() const
{
    if (!isActive())
        return false;
    ClientDataset* ds = dataset();
    // A row exists while inserting or editing, even in an empty dataset, or whenever the dataset
    // has records.
    return ds->state() == ClientDataset::Insert || ds->state() == ClientDataset::Edit || !ds->isEmpty();
}

const FieldDef* FieldLink::fieldDef() const
{
    if (!isActive())
        return nullptr;
    ClientDataset* ds = dataset();
    return &ds->fieldDefs().at(ds->fieldIndex(m_field));
}

QVariant FieldLink::value() const
{
    if (!hasRow())
        return {};
    return dataset()->value(m_field);
}

int FieldLink::textLimit() const
{
    const FieldDef* def = fieldDef();
    // Sized text fields limit the control to their size; every other case falls back to 32767
    // characters.
    return def && def->type == FieldType::Text && def->size > 0 ? def->size : 32767;
}

bool FieldLink::canModify() const
{
    if (!isBound())
        return true;
    return hasRow();
}

bool FieldLink::beginEdit()
{
    // An unbound control has nothing to edit and succeeds at once; a bound one without a row
    // fails.
    if (!isBound())
        return true;
    if (!hasRow())
        return false;
    ClientDataset* ds = dataset();
    if (ds->state() == ClientDataset::Browse) {
        // The control's text is already what the field holds: no echo wanted.
        const QScopedValueRollback<bool> writing(m_writing, true);
        ds->edit();
    }
    return true;
}

void FieldLink::write(const QVariant& v)
{
    if (!beginEdit())
        return;
    ClientDataset* ds = dataset();
    if (!ds)
        return;
    // Set while writing, so the fieldChanged echo of this very value does not redraw the control
    // over what was typed.
    const QScopedValueRollback<bool> writing(m_writing, true);
    ds->setValue(m_field, v);
}

void FieldLink::connectDataset()
{
    ClientDataset* ds = dataset();
    if (!follow(m_connected, ds, this))
        return;
    connect(ds, &ClientDataset::currentChanged, this, &FieldLink::refresh);
    connect(ds, &ClientDataset::rowsReset, this, &FieldLink::refresh);
    connect(ds, &ClientDataset::fieldChanged, this, [this](int column) {
        ClientDataset* d = dataset();
        if (m_writing || !d)
            return;
        if (column < 0 || column == d->fieldIndex(m_field))
            refresh();
    });
    connect(ds, &ClientDataset::stateChanged, this, [this] {
        ClientDataset* d = dataset();
        if (m_writing || !d)
            return;
        // Entering edit state changes no value; redrawing then would only
        // move the cursor of the control being typed into.
        if (d->state() == ClientDataset::Edit)
            return;
        // A change to insert state keeps the control's unwritten text instead of drawing the new
        // record's value over it.
        if (d->state() == ClientDataset::Insert && isDirty && isDirty())
            return;
        refresh();
    });
    connect(ds, &ClientDataset::updateRecord, this, [this] {
        // Only an active link asks the control to commit its text.
        if (onUpdateRecord && isActive())
            onUpdateRecord();
    });
}

void FieldLink::refresh()
{
    ClientDataset* ds = dataset();
    // While the dataset has its controls disabled, the control is not redrawn.
    if (ds && ds->controlsDisabled())
        return;
    if (onRefresh)
        onRefresh();
}

}  // namespace widgets
