#pragma once
// The program's start-up order: window (reads BORVANTE.INI), DM, DM2.
#include <QString>
#include <QStringList>
#include <memory>

class FormNorvide;
class TDM;
class TDM2;

class Startup {
public:
    Startup(const QString& programFolder, const QString& workingFolder, const QStringList& arguments);
    ~Startup();

    // Creates the window and the data modules in order. On a failure the
    // user has been told, nothing more is created, and exitCode() is not 0.
    bool create();
    int exitCode() const { return m_exitCode; }

    FormNorvide* window() const { return m_window.get(); }
    TDM* dm() const { return m_dm.get(); }
    TDM2* dm2() const { return m_dm2.get(); }

private:
    void attachRules();

    QString m_programFolder, m_workingFolder;
    QStringList m_arguments;
    int m_exitCode = 0;
    // Destroyed in reverse order: the window before the data it shows.
    std::unique_ptr<TDM> m_dm;
    std::unique_ptr<TDM2> m_dm2;
    std::unique_ptr<FormNorvide> m_window;
};
