#pragma once
// The login panel PainelLogin: the suite's user name and password checked
// against USUARIOS, the two access rights of the user, and the hand-over to
// the workstation session.
#include <QObject>
#include <QString>

class FormNorvide;
class WorkstationSession;

class LoginPanel : public QObject {
    Q_OBJECT
public:
    // Parented to the window; attaches itself to EditNome, EditSenhaU,
    // BotOkSenha and BotCancSenha.
    LoginPanel(FormNorvide& window, WorkstationSession& session);
    ~LoginPanel() override;

    // The login panel attached to a window (nullptr when none).
    static LoginPanel* of(const FormNorvide& window);

    // Handlers, named after their control and event.
    void EditNomeKeyPress(int key);     // Enter moves on to the next control
    void EditNomeExit();                // only a..z become capitals
    void EditSenhaUKeyPress(int key);   // Enter presses BotOkSenha
    void BotOkSenhaClick();             // the login check
    void BotCancSenhaClick();           // hides the panel and closes the window

    // A name or password the suite cannot store (outside Windows-1252).
    static inline const QString kInvalidCharactersMessage =
        QStringLiteral("O nome ou a senha contém caracteres inválidos.");

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkLogin();

    FormNorvide& m_window;
    WorkstationSession& m_session;
};

// Creates the login panel and the workstation session of a window whose data
// modules are set (Startup, after setDataModules). Timer2 starts here.
void AttachLoginAndSession(FormNorvide& window);
