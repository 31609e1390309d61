#pragma once
// A line edit bound to one field of a working copy's current row.
//
// Unfocused it shows the field's display text (display format, the locale's
// separators); entered, the plain editable text. The first change the user
// makes puts the row into edit state; the text reaches the field when the
// control is left (before exited() is emitted) and when the row is posted.
#include "data/ClientDataset.h"

#include <QLineEdit>
#include <functional>

namespace widgets { class FieldLink; }

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    ~DBEdit() override;

    void setDataSource(DataSource* ds);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;
    ClientDataset* dataset() const;

    // The field's width limits the text unless a length is set here.
    void setMaxLength(int length);

    // Background colour in the suite's encoding (red in the lowest byte).
    void setFieldColour(int bgrColour);
    int fieldColour() const { return m_colour; }

    // Writes the text into the field now if it changed. False when the text
    // is not valid for the field (the user has been told).
    bool updateRecord();
    // Shows the field's value again, discarding unwritten text.
    void reset();
    // Text not yet written to the field.
    bool isDirty() const { return m_dirty; }

    // Called first for every key press; return true when consumed.
    std::function<bool(QKeyEvent*)> keyPressHook;

signals:
    void entered();
    void exited();  // after the text reached the field

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    void refreshFromField();
    bool commit(QString* error);
    void leave();
    void applyMaxLength();

    widgets::FieldLink* m_link;
    int m_colour = 16777215;
    int m_explicitMaxLength = -1;
    bool m_dirty = false;
    bool m_inside = false;          // entered and not yet left
    bool m_refocusPending = false;  // an invalid text sends the focus back
    bool m_refreshing = false;
};
