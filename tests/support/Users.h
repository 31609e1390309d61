#pragma once
// Users of the suite database as the login tests need them.
#include <QChar>
#include <QString>

class TDM;

namespace testusers {

// ACESSO text of `length` characters for a user whose upper-cased name starts
// with `first`: right 2 (use the system) and right 24 (prices) as asked.
QString accessText(QChar first, bool useSystem, bool prices, int length = 40);

// A USUARIOS row with the name and password stored encoded, as the suite does.
void addUser(TDM& dm, const QString& name, const QString& password, const QString& access);

}  // namespace testusers
