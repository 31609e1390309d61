#pragma once
// The login check of BotOkSenha without a screen: the typed name and password
// against USUARIOS, and the two access rights of the user's ACESSO text. The
// panels and the workstation that follow a success are the screen's part.
// Boxes go through the Messages given; database errors propagate.
#include <QString>

class Messages;
class TDM;

// A name or password the suite cannot store (outside Windows-1252).
inline const QString kInvalidCharactersMessage = QStringLiteral("O nome ou a senha contém caracteres inválidos.");
inline const QString kEmptyUserNameMessage = QStringLiteral("Não foi informado o Nome do Usuário.");
inline const QString kWrongPasswordMessage = QStringLiteral("Senha incorreta. Tente novamente.");
// "Usuário " + the name as typed + " não autorizado"
QString NotAuthorisedMessage(const QString& typedName);

// The login field that takes the focus after a refused attempt.
enum class LoginField { None, Name, Password };

struct LoginOutcome {
    bool accepted = false;
    LoginField focus = LoginField::None;  // None when accepted
    QString message;                      // the box shown, "" when accepted
    // LoginUserName: the name upper-cased (only a..z), at most 60 characters.
    // Set when accepted.
    QString userName;
    // The user's row was found and the password matched: UserAccess and
    // PriceEditingAllowed below are to be kept, even when the right to use
    // the system is missing.
    bool rightsRead = false;
    QString userAccess;                   // ACESSO, at most 100 characters
    bool priceEditingAllowed = false;
};

// The login check up to the decision: empty name; the user's row (looked for
// by the encoded upper-cased name); the password; ACESSO and its two rights.
// Names or passwords of more than 31 characters match nobody (the suite's
// transform would make them stand for shorter ones). The users dataset is
// opened for this check only and left closed with its catalogue select.
LoginOutcome CheckLogin(TDM& dm, const QString& typedName, const QString& typedPassword, Messages& messages);
