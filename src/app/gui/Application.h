#pragma once
// The application object. An error that no handler caught ends up here and is
// shown in the general error box; the operation ends and the program goes on.
#include <QApplication>
#include <functional>

// The program's title: the application name, which message boxes take as
// their caption.
inline const QString kApplicationTitle = QStringLiteral("NORVIDE - Cadastro de Produtos de Revenda");

class Application : public QApplication {
    Q_OBJECT
public:
    // Sets the title. No display name is set: the platform would append it
    // to every window caption (" — NORVIDE - ..."), and the captions must be
    // exactly the window's own; without one, the display name is the title.
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Runs code outside event delivery (start-up steps, direct calls) with
    // the same guard. False when an error was shown.
    static bool runGuarded(const std::function<void()>& code);
    // The text the general error box shows for the exception being handled;
    // call only inside a catch block.
    static QString currentExceptionText();
};
