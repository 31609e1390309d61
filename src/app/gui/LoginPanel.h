#pragma once
// The login panel PainelLogin: the suite's user name and password checked
// against USUARIOS, the two access rights of the user, and the hand-over to
// the workstation session.
#include <QObject>
#include <QString>

class EscapeKey;
class LoginPanelView;
class ProductScreenView;
class TDM;
class WorkstationSession;
struct ProductScreenState;

class LoginPanel : public QObject {
    Q_OBJECT
public:
    // Attaches itself to EditNome, EditSenhaU, BotOkSenha and BotCancSenha.
    LoginPanel(LoginPanelView& login, ProductScreenView& view, ProductScreenState& state, TDM& dm,
               WorkstationSession& session, EscapeKey& escape, QObject* parent = nullptr);
    ~LoginPanel() override;

    // Handlers, named after their control and event.
    void EditNomeKeyPress(int key);     // Enter moves on to the next control
    void EditNomeExit();                // only a..z become capitals
    void EditSenhaUKeyPress(int key);   // Enter presses BotOkSenha
    void BotOkSenhaClick();             // the login check
    void BotCancSenhaClick();           // hides the panel and closes the window

signals:
    // Cancel, or a user without a workstation: the program ends.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkLogin();

    LoginPanelView& m_login;
    ProductScreenView& m_view;
    ProductScreenState& m_state;
    TDM& m_dm;
    WorkstationSession& m_session;
    EscapeKey& m_escape;
};
