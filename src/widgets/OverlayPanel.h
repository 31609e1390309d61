#pragma once
// A panel shown over the product screen whose fields stay in the window
// behind it. Tab and Shift+Tab that start inside the panel go round the
// panel's own controls, so the keyboard never reaches a covered field.
#include <QFrame>

namespace widgets {

class OverlayPanel : public QFrame {
    Q_OBJECT
public:
    explicit OverlayPanel(QWidget* parent = nullptr) : QFrame(parent) {}

protected:
    bool focusNextPrevChild(bool next) override;
};

}  // namespace widgets
