/*
 * Makes login-test users. accessText() fills an ACESSO string with 'X' and replaces up to two
 * positions with characters derived from the name's first letter. addUser() inserts the row
 * through the data module's connection, with the name and password encoded.
 */
#include "support/Users.h"

#include "app/Credential.h"
#include "data/DM.h"

namespace testusers {

QString accessText(QChar first, bool useSystem, bool prices, int length)
{
    QString s(length, QLatin1Char('X'));
    // For first 'M' (77), index 1 becomes 'P' (80) and index 23 becomes 'f' (102). The length
    // checks leave a short string all 'X'.
    if (useSystem && length >= 2)
        s[1] = QChar(char16_t((first.unicode() + 3) % 256));
    if (prices && length >= 24)
        s[23] = QChar(char16_t((first.unicode() + 25) % 256));
    return s;
}

void addUser(TDM& dm, const QString& name, const QString& password, const QString& access)
{
    // Bound parameters carry the values, so quotes in a name or password cannot break the
    // statement.
    dm.SQLConnection1->execute(QStringLiteral("insert into USUARIOS (USUARIO, SENHA, ACESSO) values (?, ?, ?)"),
                               {EncodeCredential(name), EncodeCredential(password), access});
}

}  // namespace testusers
