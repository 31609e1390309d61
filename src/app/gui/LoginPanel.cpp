#include "app/gui/LoginPanel.h"

#include "app/Credential.h"
#include "base/Messages.h"
#include "app/gui/Application.h"
#include "app/gui/FormNorvide.h"
#include "app/gui/WorkstationSession.h"
#include "data/Catalogue.h"
#include "data/DM.h"
#include "base/TextRules.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The suite's counters are 8 bits wide: from 32 characters on, the transform
// sees only the first (length mod 32) of them, so a long text would stand
// for a short one (or for the empty text). Such a text matches nobody.
const int kLongestEncodableText = 31;

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The users dataset is opened for one check only, restricted to one name;
// whatever happens, it is closed and gets its catalogue select back.
struct UsersLookup {
    ClientDataset* users;
    ~UsersLookup()
    {
        users->close();
        users->setCommandText(TDM::defaultSelect(QStringLiteral("Usuarios")));
    }
};

}  // namespace

LoginPanel::LoginPanel(FormNorvide& window, WorkstationSession& session)
    : QObject(&window), m_window(window), m_session(session)
{
    setObjectName(QStringLiteral("LoginPanel"));
    FormNorvideUi& ui = window.ui;
    ui.EditNome->installEventFilter(this);
    ui.EditSenhaU->installEventFilter(this);
    connect(ui.BotOkSenha, &QPushButton::clicked, this, &LoginPanel::BotOkSenhaClick);
    connect(ui.BotCancSenha, &QPushButton::clicked, this, &LoginPanel::BotCancSenhaClick);
}

LoginPanel::~LoginPanel() = default;

LoginPanel* LoginPanel::of(const FormNorvide& window)
{
    return window.findChild<LoginPanel*>(QString(), Qt::FindDirectChildrenOnly);
}

bool LoginPanel::eventFilter(QObject* watched, QEvent* event)
{
    FormNorvideUi& ui = m_window.ui;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (isEnter(key) && watched == ui.EditNome) {
            EditNomeKeyPress(key);
            return true;
        }
        if (isEnter(key) && watched == ui.EditSenhaU) {
            EditSenhaUKeyPress(key);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && watched == ui.EditNome) {
        // Leaving the field, not the window: a message box or another
        // application taking the focus is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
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
    QCoreApplication::sendEvent(m_window.ui.EditNome, &tab);
}

void LoginPanel::EditNomeExit()
{
    QLineEdit* edit = m_window.ui.EditNome;
    const QString upper = UpperAZ(edit->text());
    if (upper != edit->text())
        edit->setText(upper);
}

void LoginPanel::EditSenhaUKeyPress(int key)
{
    if (isEnter(key))
        m_window.ui.BotOkSenha->click();
}

void LoginPanel::BotOkSenhaClick()
{
    Application::runGuarded([this] { checkLogin(); });
}

void LoginPanel::checkLogin()
{
    FormNorvide& w = m_window;
    FormNorvideUi& ui = w.ui;
    Messages& messages = Messages::current();
    const QString typedName = ui.EditNome->text();
    const QString notAuthorised = QStringLiteral("Usuário ") + typedName + QStringLiteral(" não autorizado");

    // 1
    if (typedName.isEmpty()) {
        messages.information(QStringLiteral("Não foi informado o Nome do Usuário."));
        ui.EditNome->setFocus();
        return;
    }

    // 3
    const QString name = UpperAZ(typedName).left(60);
    const QString password = UpperAZ(ui.EditSenhaU->text());
    bool nameEncodable = false, passwordEncodable = false;
    const QString encodedName = EncodeCredential(name, &nameEncodable);
    const QString encodedPassword = EncodeCredential(password, &passwordEncodable);
    // The suite stores credentials as Windows-1252 bytes; a character it
    // cannot hold has no stored form to compare with, so say so plainly.
    if (!nameEncodable || !passwordEncodable) {
        messages.information(kInvalidCharactersMessage);
        (nameEncodable ? static_cast<QWidget*>(ui.EditSenhaU) : ui.EditNome)->setFocus();
        return;
    }

    // 2, 4: only the row of this name is fetched.
    ClientDataset* users = w.dm()->Usuarios;
    UsersLookup lookup{users};
    users->close();
    users->setCommandText(QStringLiteral("select ") + SelectColumnList(QStringLiteral("Usuarios"))
                              + QStringLiteral(" from USUARIOS where USUARIO = ? order by USUARIO"),
                          {encodedName.left(60)});
    users->open();
    const QString key = QStringLiteral("USUARIO");
    if (name.size() > kLongestEncodableText || !users->locate({key}, {encodedName.left(60)})) {
        messages.information(notAuthorised);
        ui.EditNome->setFocus();
        return;
    }

    // 5
    if (password.size() > kLongestEncodableText || encodedPassword != users->asString(QStringLiteral("SENHA"))) {
        messages.information(QStringLiteral("Senha incorreta. Tente novamente."));
        ui.EditSenhaU->setFocus();
        return;
    }

    // 6
    w.UserAccess = users->asString(QStringLiteral("ACESSO")).left(100);
    users->close();

    // 7: every attempt that gets here decides the right anew.
    w.PriceEditingAllowed = AccessRightGranted(w.UserAccess, name, kPriceEditingPosition, kPriceEditingOffset);

    // 8
    if (!AccessRightGranted(w.UserAccess, name, kUseSystemPosition, kUseSystemOffset)) {
        messages.information(notAuthorised);
        ui.EditNome->setFocus();
        return;
    }

    // 9
    ui.PainelComponentes->show();
    ui.PainelLogin->hide();
    ui.EditNome->clear();
    ui.EditSenhaU->clear();
    w.setEscapeButton(ui.BotFecharComp);
    w.ui.pnl_Cabecalho_Principal->setEnabled(true);
    w.EnableBrowseButtons();

    // 10
    w.LoginUserName = name;
    const QString databaseName = m_session.SelectWorkstation();

    // 11
    if (databaseName.isEmpty()) {
        messages.information(QStringLiteral("Não foi identificada uma área de trabalho para o usuáro ")
                             + UpperAZ(ui.EditNome->text()));
        m_session.endSession();
        w.close();
        return;
    }

    // 12
    w.LockProductFields();
}

void LoginPanel::BotCancSenhaClick()
{
    m_window.ui.PainelLogin->hide();
    m_window.close();
}

void AttachLoginAndSession(FormNorvide& window)
{
    if (LoginPanel::of(window))
        return;  // attached once per window
    auto* session = new WorkstationSession(window);
    new LoginPanel(window, *session);
}
