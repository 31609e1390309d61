#pragma once
// The main window: a frame around the product screen. It reads BORVANTE.INI
// when created, owns the menus and timers of the window, presses the Esc
// button, tells start-up of its first activation and asks it before closing.
// The panels are views of their subsystems, placed in it by start-up.
#include "base/Error.h"
#include "widgets/EscapeKey.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QTimer;
struct ProductScreenState;

// BORVANTE.INI was not found or could not be read: the program must stop
// before any window shows, telling the user message().
class IniMissing : public NorvideError {
public:
    explicit IniMissing(const QString& message) : NorvideError(message) {}
};

class FormNorvide : public QMainWindow {
    Q_OBJECT
public:
    // Runs the window creation: reads programFolder/BORVANTE.INI into the
    // state's settings (throws IniMissing), sizes and paints the window.
    FormNorvide(ProductScreenState& state, const QString& programFolder, QWidget* parent = nullptr);
    ~FormNorvide() override;

    // The button the Esc key presses when no control took the key.
    EscapeKey& escape() { return m_escape; }

    // Context menus.
    QMenu* PopupMenu1 = nullptr;
    QAction* ManualdeOperao1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Atualizar1 = nullptr;

    // Timers (created stopped; their subsystems start them).
    QTimer* Timer1 = nullptr;  // specifications refresh, 3 s
    QTimer* Timer2 = nullptr;  // last-activity mark, 60 s
    QTimer* Timer3 = nullptr;  // specifications colour restore, 2 s

    // Decides a close request (FormClose): true lets the window close.
    void setCloseRequestHandler(std::function<bool()> handler) { m_closeRequest = std::move(handler); }

    bool activated() const { return m_activated; }

signals:
    // The first activation of the window (FormActivate); emitted once.
    void firstActivation();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate(ProductScreenState& state, const QString& programFolder);
    void activate();

    EscapeKey m_escape;
    std::function<bool()> m_closeRequest;
    bool m_activated = false;
};
