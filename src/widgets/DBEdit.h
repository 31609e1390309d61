#pragma once
// A line edit bound to one field of a working copy's current row.
//
// Unfocused it shows the field's display text (display format, the locale's
// separators); entered, the plain editable text. The first change the user
// makes puts the row into edit state; the text reaches the field when the
// control is left (before exited() is emitted) and when the row is posted.
#include "widgets/FieldControl.h"

#include <QLineEdit>

class DBEdit : public QLineEdit, public widgets::FieldEntry {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    ~DBEdit() override;

    // The field's width limits the text unless a length is set here.
    void setMaxLength(int length);

    // Characters the user may not bring into the text. Typing one, pasting
    // (Ctrl+V, Shift+Insert, the context menu, the middle button), dropping
    // or an input method committing text that holds one refuses the whole
    // attempt: the text stays as it was, the row is not put into edit state,
    // and message is shown once per attempt. Text the program sets is not
    // checked. An empty set (the default) refuses nothing.
    void setRefusedCharacters(const QString& characters, const QString& message);
    QString refusedCharacters() const { return m_refused; }

signals:
    void entered();
    void exited();  // after the text reached the field

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

    void refreshFromField() override;
    QString typedText() const override { return text(); }
    QString typedForm(const FieldDef& def, const QVariant& value) const override;
    void selectForFixing() override { selectAll(); }
    void emitExited() override { emit exited(); }

private:
    class EntryValidator;
    class UserInsertion;

    void applyMaxLength();
    bool holdsRefused(const QString& text) const;
    // Whether a user insertion turning the text into text must be undone.
    bool refusesInsertion(const QString& text) const;
    void tellRefused();

    int m_explicitMaxLength = -1;
    QString m_refused;
    QString m_refusedMessage;
    // While a user insertion that only the result shows (paste, drop) runs:
    // the text before it, and whether the validator undid it.
    int m_insertionDepth = 0;
    QString m_textBeforeInsertion;
    mutable bool m_insertionRefused = false;
};
