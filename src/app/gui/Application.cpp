/*
 * Turns any exception that escapes event delivery or a guarded call into the general error box,
 * with text chosen by exception type in currentExceptionText. The failed call returns false, and
 * the program keeps running.
 */
#include "app/gui/Application.h"

#include "base/Messages.h"
#include "data/ClientDataset.h"
#include "data/Firebird.h"

#include <exception>

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(kApplicationTitle);
}

QString Application::currentExceptionText()
{
    try {
        // Rethrows the exception in flight so that the catch clauses below can sort it by type;
        // with no active exception this would terminate the program.
        throw;
    } catch (const fb::Error& e) {
        return e.message();
    } catch (const DatasetError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Erro inesperado.");
    }
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        Messages::current().error(currentExceptionText());
        return false;
    }
}

bool Application::runGuarded(const std::function<void()>& code)
{
    try {
        code();
        return true;
    } catch (...) {
        Messages::current().error(currentExceptionText());
        return false;
    }
}
