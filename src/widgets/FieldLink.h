#pragma once
// The part every bound control shares: following one field of the current row
// of a data source's working copy, putting the row into edit state at the
// first change, writing the control's text back when it loses the focus and
// when the row is posted, and painting the background colour screens choose.
#include "data/ClientDataset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QValidator>
#include <exception>
#include <functional>

class QWidget;
class QKeyEvent;

namespace widgets {

// Colours in the suite's encoding: red in the lowest byte (0x00BBGGRR).
QColor colourFromBgr(int bgr);
int bgrFromColour(const QColor& c);
// Sets QPalette::Base (and keeps the text readable), so it works under any style.
void paintFieldBackground(QWidget* w, int bgr);

// Plain editable text of a value: numbers with the locale's decimal
// separator and no grouping, decimals without trailing zeros.
QString editText(const FieldDef& def, const QVariant& v);
// Parses the text of a control into a value for the field (empty text: NULL).
// False, with *error set to the message the user sees, when it does not parse.
bool parseText(const FieldDef& def, const QString& text, QVariant* out, QString* error);
// Text of a value as a combo compares it with its items and keys: trailing
// blanks of fixed-width columns do not count.
QString keyText(const QVariant& v);

// Moves the focus on from a control exactly as the Tab key would (Enter as Tab).
void focusNextControl(QWidget* from);
// Sounds the refusal of a keystroke.
void refuseKey();
// Whether the key event would change the text of an edit.
bool isEditingKey(const QKeyEvent* e);
// A message box opening or a popup takes the focus without the user leaving
// the control.
bool isWindowFocusReason(Qt::FocusReason r);
// The message the user sees for what a dataset or the database raised.
QString errorText(const std::exception& e);

// Moves receiver's connections from the dataset it follows to ds. True when
// ds is another dataset, not null: the caller then connects to it.
bool follow(QPointer<ClientDataset>& followed, ClientDataset* ds, QObject* receiver);

// Refuses text that Windows-1252 cannot hold, so the database never sees it.
class Text1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* parent = nullptr);

    void setDataSource(DataSource* ds);
    DataSource* dataSource() const { return m_source; }
    ClientDataset* dataset() const;
    void setDataField(const QString& field);
    QString dataField() const { return m_field; }

    // A data source and a field name are set.
    bool isBound() const;
    // Bound, the dataset open, and the field exists in it.
    bool isActive() const;
    // Active and there is a current row to show.
    bool hasRow() const;
    const FieldDef* fieldDef() const;  // null when not active
    QVariant value() const;            // invalid when there is no row
    // How many characters the field takes: a text field's width, otherwise
    // an edit's own default.
    int textLimit() const;

    // The user is about to change the text: Browse -> Edit. False (refuse the
    // keystroke) when the dataset is closed, empty or lacks the field. An
    // unbound control may always be typed into.
    bool beginEdit();
    // Whether beginEdit() would succeed, without changing anything.
    bool canModify() const;
    // Writes a value to the field, entering edit state when needed; the
    // control's own echo of the change is suppressed.
    void write(const QVariant& v);

    // The control shows the field again; set by the control.
    std::function<void()> onRefresh;
    // The control writes its unwritten text; may throw to stop a post.
    std::function<void()> onUpdateRecord;
    // Tells whether the control holds text not yet written (stateChanged
    // then leaves it alone while the row stays in edit state).
    std::function<bool()> isDirty;

private:
    void connectDataset();
    void refresh();

    QPointer<DataSource> m_source;
    QPointer<ClientDataset> m_connected;
    QString m_field;
    bool m_writing = false;
};

}  // namespace widgets
