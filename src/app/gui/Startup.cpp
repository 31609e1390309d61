#include "app/gui/Startup.h"

#include "app/Messages.h"
#include "app/gui/FormNorvide.h"
#include "data/DM.h"

Startup::Startup(const QString& programFolder, const QString& workingFolder, const QStringList& arguments)
    : m_programFolder(programFolder), m_workingFolder(workingFolder), m_arguments(arguments)
{
}

Startup::~Startup()
{
    m_window.reset();
    m_dm2.reset();
    m_dm.reset();
}

bool Startup::create()
{
    try {
        m_window = std::make_unique<FormNorvide>(m_programFolder, m_workingFolder, m_arguments);
    } catch (const IniMissing&) {
        Messages::current().error(kIniMissingMessage);
        m_exitCode = 1;
        return false;
    }
    m_dm = std::make_unique<TDM>(m_window->settings, m_workingFolder);
    try {
        m_dm2 = std::make_unique<TDM2>(m_window->settings, m_workingFolder);
    } catch (const ConnectionFailure& failure) {
        Messages::current().error(failure.message());
        m_window.reset();
        m_dm.reset();
        m_exitCode = 2;
        return false;
    }
    m_window->setDataModules(m_dm.get(), m_dm2.get());
    // The operating manual window of the suite is not part of this program.
    return true;
}
