#include "widgets/DBEdit.h"

#include "base/Messages.h"
#include "data/Firebird.h"
#include "widgets/FieldLink.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

// Besides the Windows-1252 check, undoes a paste or drop that brought in a
// refused character. QLineEdit runs the validator after every change and
// puts back the text, cursor and undo history it had before an invalid one,
// which covers insertions whose text only the result shows.
class DBEdit::EntryValidator : public widgets::Text1252Validator {
public:
    explicit EntryValidator(DBEdit* edit) : Text1252Validator(edit), m_edit(edit) {}

    State validate(QString& input, int& pos) const override
    {
        const State state = Text1252Validator::validate(input, pos);
        if (state != Invalid && m_edit->refusesInsertion(input))
            return Invalid;
        return state;
    }

private:
    DBEdit* const m_edit;
};

// Marks a paste or drop of the user while it runs; at the end of the
// outermost one the user is told, once, if it was refused.
class DBEdit::UserInsertion {
public:
    explicit UserInsertion(DBEdit* edit) : m_edit(edit)
    {
        if (m_edit->m_insertionDepth++ == 0) {
            m_edit->m_textBeforeInsertion = m_edit->text();
            m_edit->m_insertionRefused = false;
        }
    }
    ~UserInsertion()
    {
        if (--m_edit->m_insertionDepth == 0 && m_edit->m_insertionRefused) {
            m_edit->m_insertionRefused = false;
            m_edit->tellRefused();
        }
    }
    UserInsertion(const UserInsertion&) = delete;
    UserInsertion& operator=(const UserInsertion&) = delete;

private:
    DBEdit* const m_edit;
};

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent), FieldEntry(this)
{
    setValidator(new EntryValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this] { noteTextChange(); });
    // Changes that bypass the keyboard (context-menu paste, drops) still
    // need an editable row.
    connect(this, &QLineEdit::textEdited, this, [this] {
        bool ok = false;
        try {
            ok = m_link->beginEdit();
        } catch (const std::exception& e) {
            Messages::current().error(widgets::errorText(e));
        }
        if (!ok) {
            widgets::refuseKey();
            refreshFromField();
        }
    });
}

DBEdit::~DBEdit() = default;

void DBEdit::setMaxLength(int length)
{
    m_explicitMaxLength = length;
    QLineEdit::setMaxLength(length);
}

void DBEdit::setRefusedCharacters(const QString& characters, const QString& message)
{
    m_refused = characters;
    m_refusedMessage = message;
}

bool DBEdit::holdsRefused(const QString& text) const
{
    for (QChar c : m_refused) {
        if (text.contains(c))
            return true;
    }
    return false;
}

bool DBEdit::refusesInsertion(const QString& text) const
{
    if (m_insertionDepth == 0 || m_refused.isEmpty())
        return false;
    // Counted, so that a refused character the field already held (older
    // data) does not block other changes.
    const auto count = [this](const QString& t) {
        qsizetype n = 0;
        for (QChar c : m_refused)
            n += t.count(c);
        return n;
    };
    if (count(text) <= count(m_textBeforeInsertion))
        return false;
    m_insertionRefused = true;
    return true;
}

void DBEdit::tellRefused()
{
    Messages::current().information(m_refusedMessage);
}

void DBEdit::applyMaxLength()
{
    if (m_explicitMaxLength >= 0)
        return;
    const int length = m_link->textLimit();
    if (maxLength() != length)
        QLineEdit::setMaxLength(length);
}

void DBEdit::refreshFromField()
{
    if (!m_link->isBound())
        return;
    m_refreshing = true;
    applyMaxLength();
    QString text;
    if (m_link->hasRow()) {
        if (m_inside)
            text = widgets::editText(*m_link->fieldDef(), m_link->value());
        else
            text = dataset()->displayText(dataField());
    }
    if (text != this->text())
        setText(text);
    m_dirty = false;
    m_refreshing = false;
}

QString DBEdit::typedForm(const FieldDef& def, const QVariant& value) const
{
    return widgets::editText(def, value);
}

void DBEdit::focusInEvent(QFocusEvent* e)
{
    // The editable text must be in place before the base class selects it
    // and before the screen's enter handler sees it.
    const bool entering = !m_inside;
    if (entering) {
        m_inside = true;
        if (!m_dirty)
            refreshFromField();
    }
    QLineEdit::focusInEvent(e);
    if (entering)
        emit entered();
}

void DBEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    leaveOnFocusOut(e);
}

void DBEdit::keyPressEvent(QKeyEvent* e)
{
    // Refused before the row is put into edit state.
    if (!isReadOnly() && !m_refused.isEmpty()
        && (holdsRefused(e->text())
            || (e->matches(QKeySequence::Paste) && holdsRefused(QGuiApplication::clipboard()->text())))) {
        e->accept();
        tellRefused();
        return;
    }
    if (!isReadOnly() && refuseEditingKey(e))
        return;
    QLineEdit::keyPressEvent(e);
}

void DBEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // A dead key composes its character in the preedit text, which is not
    // the field's text yet; only the commit is checked.
    if (!isReadOnly() && !e->commitString().isEmpty()) {
        if (!m_refused.isEmpty() && holdsRefused(e->commitString())) {
            e->setCommitString(QString());
            QLineEdit::inputMethodEvent(e);
            tellRefused();
            return;
        }
        if (!fb::fitsIn1252(e->commitString()) || !m_link->beginEdit()) {
            widgets::refuseKey();
            e->setCommitString(QString());
        }
    }
    QLineEdit::inputMethodEvent(e);
}

void DBEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The middle button pastes the selection clipboard here.
    UserInsertion insertion(this);
    QLineEdit::mouseReleaseEvent(e);
}

void DBEdit::dropEvent(QDropEvent* e)
{
    UserInsertion insertion(this);
    QLineEdit::dropEvent(e);
    if (m_insertionRefused) {
        // The text stays where it came from: a move must not delete it.
        e->setDropAction(Qt::IgnoreAction);
        e->ignore();
    }
}

void DBEdit::contextMenuEvent(QContextMenuEvent* e)
{
    if (m_refused.isEmpty()) {
        QLineEdit::contextMenuEvent(e);
        return;
    }
    // The menu's paste runs after this event, when the item is chosen.
    // Its Paste item is the action connected to paste(); Qt has connected
    // it by name or by pointer depending on the version.
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))
            || disconnect(action, &QAction::triggered, this, &QLineEdit::paste)) {
            connect(action, &QAction::triggered, this, [this] {
                UserInsertion insertion(this);
                QLineEdit::paste();
            });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}
