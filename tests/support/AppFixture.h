#pragma once
// Starts the real program in-process for GUI tests: a program folder with its
// BORVANTE.INI, a working folder with the suite database, scripted boxes, and
// the login panel driven as a user would.
#include "base/Messages.h"
#include "app/gui/Startup.h"
#include "support/WindowUi.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class FormNorvide;

namespace testapp {

// One BORVANTE.INI line: the 48-character label, a blank, the value.
QString iniLine(const QString& label, const QString& value);

// The demo suite database's user with every right.
inline const QString kDemoUser = QStringLiteral("MARIA");
inline const QString kDemoPassword = QStringLiteral("1234");

class AppFixture {
public:
    AppFixture();
    ~AppFixture();

    QString programFolder() const;  // ends with "/"
    QString workingFolder() const;

    // Settings written to BORVANTE.INI by writeIni(): label -> value. The
    // defaults: empty server address (embedded suite database), no fiscal
    // database, markup 60, description length 70, selling without lot "SIM".
    QMap<QString, QString> ini;
    void writeIni();
    void writeIniLines(const QStringList& lines);  // raw lines, Windows-1252
    void removeIni();

    // Copies a database template to <working folder>/dados/borvante.bd.
    void installSuiteDatabase(const QString& templateName = QStringLiteral("demo-suite"));
    // Copies a fiscal template and points the INI at it; returns its path.
    QString installFiscalDatabase(const QString& templateName = QStringLiteral("demo-fiscal"));

    // Writes the INI (when not written yet) and runs the start-up order.
    // Returns false when start-up stopped (see startup()->exitCode()).
    bool start(const QStringList& arguments = {});
    // start(), then show the window and wait until it is active (the first
    // activation runs). The login panel is then up.
    bool startAndShow(const QStringList& arguments = {});

    // Types name and password into the login panel and clicks its OK button.
    // True when the panel went away, i.e. the user is logged in.
    bool loginAs(const QString& name, const QString& password);
    // The start of the tests past the login: the demo suite database (unless
    // one is installed already), startAndShow(), loginAs(). False when a step
    // failed or any box was shown; messages tells which.
    bool startLoggedIn(const QString& name = kDemoUser, const QString& password = kDemoPassword);

    // After a start that could not reach the suite database at address:
    // empty when it stopped with the one error box that names the address
    // and carries the database's own words, else what was wrong.
    QString unreachableDatabaseProblem(const QString& address) const;

    Startup* startup() const { return m_startup.get(); }
    // Ends the program as it stands (the window may still be shown); the
    // folders and databases stay for inspection.
    void stop() { m_startup.reset(); }
    FormNorvide* window() const;
    // The window's controls by name, its data module and its screen state.
    WindowUi ui() const;
    TDM* dm() const;
    ProductScreenState* state() const;

    ScriptedMessages messages;

private:
    QTemporaryDir m_program, m_working;
    bool m_iniWritten = false;
    std::unique_ptr<Startup> m_startup;
    QByteArray m_oldBorvanteDir;
};

}  // namespace testapp
