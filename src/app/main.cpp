/*
 * Starts the GUI program: installs Qt message boxes as the current Messages, has Startup build the
 * main window, and runs the event loop.
 */
#include "base/Messages.h"
#include "base/WorkingFolder.h"
#include "app/gui/Application.h"
#include "app/gui/FormNorvide.h"
#include "app/gui/QtMessages.h"
#include "app/gui/Startup.h"

int main(int argc, char** argv)
{
    Application app(argc, argv);
    QtMessages messages;
    // Installed before Startup runs, so any box it shows appears on screen rather than on stderr.
    Messages::setCurrent(&messages);

    QString programFolder = QCoreApplication::applicationDirPath();
    if (!programFolder.endsWith(QLatin1Char('/')))
        programFolder += QLatin1Char('/');
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();

    Startup startup(programFolder, WorkingFolder(), args);
    if (!startup.create())
        return startup.exitCode();
    startup.window()->show();
    return app.exec();
}
