/*
 * Shows the Messages calls as modal Qt message boxes over a chosen parent widget.
 */
#pragma once
// Message boxes shown as real modal Qt boxes.
#include "base/Messages.h"

class QWidget;

class QtMessages : public Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void information(const QString& text) override;
    void warning(const QString& caption, const QString& text) override;
    void error(const QString& text) override;
    bool yesNo(const QString& text, bool defaultYes) override;
    bool question(const QString& caption, const QString& text, bool defaultYes) override;
    bool okCancel(const QString& text) override;

private:
    // May be null, in which case the boxes attach to the active window; setParentWidget changes it
    // only for boxes shown afterwards.
    QWidget* m_parent;
};
