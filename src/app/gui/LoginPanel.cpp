/*
 * Runs the login panel. Enter in the name field moves the focus on, leaving that field turns a..z
 * into capitals, and Enter in the password field presses BotOkSenha, whose click runs CheckLogin.
 * On success it shows the product screen, clears both fields, points the Escape key at
 * BotFecharComp and asks the workstation session for a database name. With no name it ends the
 * session and emits closeRequested; otherwise it locks the product fields, enters Browsing mode
 * and focuses a browse button. The constructor installs this object as event filter on both edits,
 * so their keys and focus reach the handlers through eventFilter.
 */
#include "app/gui/LoginPanel.h"

#include "app/LoginCheck.h"
#include "base/Messages.h"
#include "app/gui/Application.h"
#include "app/gui/LoginPanelView.h"
#include "app/gui/WorkstationSession.h"
#include "data/Catalogue.h"
#include "data/DM.h"
#include "products/ProductScreenState.h"
#include "products/gui/ProductScreenView.h"
#include "widgets/EscapeKey.h"
#include "base/TextRules.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Both the main Return key and the keypad Enter count.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

}  // namespace

LoginPanel::LoginPanel(LoginPanelView& login, ProductScreenView& view, ProductScreenState& state, TDM& dm,
                       WorkstationSession& session, EscapeKey& escape, QObject* parent)
    : QObject(parent), m_login(login), m_view(view), m_state(state), m_dm(dm), m_session(session), m_escape(escape)
{
    setObjectName(QStringLiteral("LoginPanel"));
    m_login.EditNome->installEventFilter(this);
    m_login.EditSenhaU->installEventFilter(this);
    connect(m_login.BotOkSenha, &QPushButton::clicked, this, &LoginPanel::BotOkSenhaClick);
    connect(m_login.BotCancSenha, &QPushButton::clicked, this, &LoginPanel::BotCancSenhaClick);
}

LoginPanel::~LoginPanel() = default;

bool LoginPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (isEnter(key) && watched == m_login.EditNome) {
            EditNomeKeyPress(key);
            // Returning true consumes the Enter, so the edit never sees it.
            return true;
        }
        if (isEnter(key) && watched == m_login.EditSenhaU) {
            EditSenhaUKeyPress(key);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_login.EditNome) {
        // Leaving the field, not the window: a message box or another
        // application taking the focus is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to window deactivation or a popup does not count as leaving the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            EditNomeExit();
    }
    return QObject::eventFilter(watched, event);
}

void LoginPanel::EditNomeKeyPress(int key)
{
    if (!isEnter(key))
        return;
    // Enter acts as Tab: the window's own focus chain picks the next control.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    // The synthetic Tab passes this filter again; it is not Enter, so it reaches the edit, which
    // moves the focus on.
    QCoreApplication::sendEvent(m_login.EditNome, &tab);
}

void LoginPanel::EditNomeExit()
{
    QLineEdit* edit = m_login.EditNome;
    const QString upper = UpperAZ(edit->text());
    // setText only runs on a real change, so unchanged text keeps its cursor position.
    if (upper != edit->text())
        edit->setText(upper);
}

void LoginPanel::EditSenhaUKeyPress(int key)
{
    if (isEnter(key))
        m_login.BotOkSenha->click();
}

void LoginPanel::BotOkSenhaClick()
{
    Application::runGuarded([this] { checkLogin(); });
}

void LoginPanel::checkLogin()
{
    Messages& messages = Messages::current();
    // 1 to 8
    const LoginOutcome outcome = CheckLogin(m_dm, m_login.EditNome->text(), m_login.EditSenhaU->text(), messages);
    // When the rights were not read, the previous UserAccess and PriceEditingAllowed values stay.
    if (outcome.rightsRead) {
        // Every attempt that reads the rights decides them anew.
        m_state.UserAccess = outcome.userAccess;
        m_state.PriceEditingAllowed = outcome.priceEditingAllowed;
    }
    if (!outcome.accepted) {
        (outcome.focus == LoginField::Password ? static_cast<QWidget*>(m_login.EditSenhaU) : m_login.EditNome)
            ->setFocus();
        return;
    }
    const QString name = outcome.userName;

    // 9
    m_view.show();
    m_login.hide();
    m_login.EditNome->clear();
    m_login.EditSenhaU->clear();
    m_escape.setButton(m_view.BotFecharComp);
    m_view.pnl_Cabecalho_Principal->setEnabled(true);
    m_view.EnableBrowseButtons();

    // 10
    m_state.LoginUserName = name;
    const QString databaseName = m_session.SelectWorkstation();

    // 11
    if (databaseName.isEmpty()) {
        messages.information(QStringLiteral("Não foi identificada uma área de trabalho para o usuáro ")
                             + UpperAZ(m_login.EditNome->text()));
        m_session.endSession();
        emit closeRequested();
        return;
    }

    // 12
    m_view.LockProductFields();
    m_state.mode = ScreenMode::Browsing;
    // The login panel is gone: the keyboard goes to the product screen, so
    // that typing and Enter can never run the login again.
    for (QWidget* first : {static_cast<QWidget*>(m_view.btn_Acessar_Um_a_Um), static_cast<QWidget*>(m_view.BotPesqcomp)}) {
        if (first->isEnabled() && first->isVisible()) {
            first->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

void LoginPanel::BotCancSenhaClick()
{
    m_login.hide();
    emit closeRequested();
}
