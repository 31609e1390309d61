#include "app/LoginCheck.h"

#include "app/Credential.h"
#include "base/Messages.h"
#include "base/TextRules.h"
#include "data/Catalogue.h"
#include "data/DM.h"

namespace {

// The suite's counters are 8 bits wide: from 32 characters on, the transform
// sees only the first (length mod 32) of them, so a long text would stand
// for a short one (or for the empty text). Such a text matches nobody.
const int kLongestEncodableText = 31;
const int kLongestUserName = 60;
const int kLongestAccess = 100;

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

LoginOutcome refused(Messages& messages, const QString& message, LoginField focus)
{
    LoginOutcome out;
    out.message = message;
    out.focus = focus;
    messages.information(message);
    return out;
}

}  // namespace

QString NotAuthorisedMessage(const QString& typedName)
{
    return QStringLiteral("Usuário ") + typedName + QStringLiteral(" não autorizado");
}

LoginOutcome CheckLogin(TDM& dm, const QString& typedName, const QString& typedPassword, Messages& messages)
{
    // 1
    if (typedName.isEmpty())
        return refused(messages, kEmptyUserNameMessage, LoginField::Name);

    // 3
    const QString name = UpperAZ(typedName).left(kLongestUserName);
    const QString password = UpperAZ(typedPassword);
    bool nameEncodable = false, passwordEncodable = false;
    const QString encodedName = EncodeCredential(name, &nameEncodable).left(kLongestUserName);
    const QString encodedPassword = EncodeCredential(password, &passwordEncodable);
    // The suite stores credentials as Windows-1252 bytes; a character it
    // cannot hold has no stored form to compare with, so say so plainly.
    if (!nameEncodable || !passwordEncodable)
        return refused(messages, kInvalidCharactersMessage, nameEncodable ? LoginField::Password : LoginField::Name);

    // 2, 4: only the row of this name is fetched. A name whose encoding is
    // longer than the column (more than 15 characters) has no row; the
    // database would refuse it as a value.
    ClientDataset* users = dm.Usuarios;
    UsersLookup lookup{users};
    const QString key = QStringLiteral("USUARIO");
    if (name.size() > kLongestEncodableText || encodedName.size() > users->fieldDef(key).size)
        return refused(messages, NotAuthorisedMessage(typedName), LoginField::Name);
    users->close();
    users->setCommandText(QStringLiteral("select ") + SelectColumnList(QStringLiteral("Usuarios"))
                              + QStringLiteral(" from USUARIOS where USUARIO = ? order by USUARIO"),
                          {encodedName});
    users->open();
    if (!users->locate({key}, {encodedName}))
        return refused(messages, NotAuthorisedMessage(typedName), LoginField::Name);

    // 5
    if (password.size() > kLongestEncodableText || encodedPassword != users->asString(QStringLiteral("SENHA")))
        return refused(messages, kWrongPasswordMessage, LoginField::Password);

    // 6
    LoginOutcome out;
    out.rightsRead = true;
    out.userAccess = users->asString(QStringLiteral("ACESSO")).left(kLongestAccess);
    users->close();

    // 7: every attempt that gets here decides the right anew.
    out.priceEditingAllowed = AccessRightGranted(out.userAccess, name, kPriceEditingPosition, kPriceEditingOffset);

    // 8
    if (!AccessRightGranted(out.userAccess, name, kUseSystemPosition, kUseSystemOffset)) {
        out.message = NotAuthorisedMessage(typedName);
        out.focus = LoginField::Name;
        messages.information(out.message);
        return out;
    }

    out.accepted = true;
    out.userName = name;
    return out;
}
