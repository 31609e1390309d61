#include "app/gui/Startup.h"

#include "base/Messages.h"
#include "app/gui/FormNorvide.h"
#include "data/DM.h"
#include "data/WriteThrough.h"
#include "app/gui/LoginPanel.h"
#include "products/gui/ProductBrowser.h"
#include "products/gui/ProductEditing.h"
#include "products/gui/ProductFields.h"
#include "products/gui/ProductRefresh.h"
#include "widgets/DBGrid.h"

#include <QLineEdit>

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
    } catch (const IniMissing& e) {
        Messages::current().error(e.message());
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
    attachRules();
    // The operating manual window of the suite is not part of this program.
    return true;
}

void Startup::attachRules()
{
    FormNorvide* w = m_window.get();
    WriteThroughContext ctx;
    ctx.fieldText = [w](const QString& controlName) {
        const auto* edit = w->findChild<QLineEdit*>(controlName);
        return edit ? edit->text() : QString();
    };
    ctx.fabricInserted = [w] {
        DBGrid* grid = w->ui.DBGrid2;
        if (grid && grid->model() && grid->currentIndex().isValid())
            grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), 0));
    };
    ctx.defaultMarkupPercent = [w] { return w->settings.defaultMarkupPercent; };
    AttachWriteThrough(*m_dm, ctx);
    // The refresh must be in place before the first activation: the command
    // line may open the product list.
    AttachProductRefresh(*w);
    AttachProductFields(*w);
    AttachProductEditing(*w);
    AttachProductBrowser(*w);
    AttachLoginAndSession(*w);
}
