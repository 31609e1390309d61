#pragma once
// The base of the program's own exceptions: each carries the text the user is
// shown. Handlers that mean to catch "something this program reported" catch
// this, never `...`, so a programming error is not mistaken for one.
#include <QByteArray>
#include <QString>
#include <exception>

class NorvideError : public std::exception {
public:
    explicit NorvideError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
