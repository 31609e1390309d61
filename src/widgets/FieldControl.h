#pragma once
// What the bound controls share on top of their Qt widget. A control derives
// from its Qt widget first (moc needs the QObject base first) and from one of
// these second; its own header then declares only what is its own.
#include "data/ClientDataset.h"

#include <QMetaObject>
#include <QString>
#include <functional>

class QFocusEvent;
class QKeyEvent;
class QWidget;

namespace widgets {

class FieldLink;

// The link to one field of a data source and the background colour: DBEdit,
// DBComboBox and DBLookupComboBox. Screens that handle keys of a control
// install an event filter on it.
class FieldControl {
public:
    FieldControl(const FieldControl&) = delete;
    FieldControl& operator=(const FieldControl&) = delete;

    void setDataSource(DataSource* ds);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;
    ClientDataset* dataset() const;

    // Background colour in the suite's encoding (red in the lowest byte).
    void setFieldColour(int bgrColour);
    int fieldColour() const { return m_colour; }

protected:
    explicit FieldControl(QWidget* self);
    ~FieldControl();

    // Shows the field's value; run whenever the link says the field changed.
    virtual void refreshFromField() = 0;

    QWidget* widget() const { return m_self; }

    FieldLink* const m_link;

private:
    QWidget* const m_self;
    int m_colour = 16777215;
};

// A control the user types into: DBEdit, an editable DBComboBox. The first
// change puts the row into edit state; the typed text reaches the field when
// the control is left (before exited() is emitted) and when the row is
// posted. Text that is not valid for the field keeps the user in the control,
// with the text kept for fixing.
class FieldEntry : public FieldControl {
public:
    // Writes the typed text into the field now if it changed. False when the
    // text is not valid for the field (the user has been told).
    bool updateRecord();
    // Shows the field's value again, discarding unwritten text.
    void reset() { refreshFromField(); }
    // Text not yet written to the field.
    bool isDirty() const { return m_dirty; }

protected:
    explicit FieldEntry(QWidget* self);
    ~FieldEntry();

    // The text the user typed.
    virtual QString typedText() const = 0;
    // A field value as the control would show it for typing: the same text
    // typed again is no change.
    virtual QString typedForm(const FieldDef& def, const QVariant& value) const = 0;
    // Whether typed text is written at all (a combo that only offers its
    // items writes nothing on leaving).
    virtual bool takesTyping() const { return true; }
    // Selects the text, once the control has the focus back for fixing it.
    virtual void selectForFixing() = 0;
    virtual void emitExited() = 0;

    // For the control's text-changed signal: the text is unwritten unless
    // the control itself is showing the field (m_refreshing).
    void noteTextChange();
    // For focusOutEvent, after the Qt base class's.
    void leaveOnFocusOut(const QFocusEvent* e);
    // For keyPressEvent where the text is editable: refuses (beeps, accepts)
    // a key that would change the text when the character cannot be stored
    // or the row cannot be edited. True when refused.
    bool refuseEditingKey(QKeyEvent* e);

    bool m_dirty = false;
    bool m_inside = false;          // entered and not yet left
    bool m_refocusPending = false;  // an invalid text sends the focus back
    bool m_refreshing = false;

private:
    bool commit(QString* error);
    void leave();

    QMetaObject::Connection m_focusWatch;
};

}  // namespace widgets
