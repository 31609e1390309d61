/*
 * Builds the main window's two context menus and three timers, then reads BORVANTE.INI into the
 * shared ProductScreenState and paints the window in the configured colour. The first
 * WindowActivate, or failing that the first Show, marks the window activated and emits
 * firstActivation once. Esc presses the EscapeKey's button when no control took the key. A close
 * is refused whenever the handler set by setCloseRequestHandler returns false.
 */
#include "app/gui/FormNorvide.h"

#include "base/Messages.h"
#include "products/ProductScreenState.h"
#include "widgets/FieldLink.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>

FormNorvide::FormNorvide(ProductScreenState& state, const QString& programFolder, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormNorvide"));
    setWindowTitle(QStringLiteral("Cadastro de Produtos de Revenda"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ManualdeOperao1 =
        PopupMenu1->addAction(QStringLiteral("Migrar todos os produtos para o TALVEXA com as aliquotas dessa tela"));
    ManualdeOperao1->setObjectName(QStringLiteral("ManualdeOperao1"));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Atualizar1 = PopupMenu2->addAction(QStringLiteral("Excluir"));
    Atualizar1->setObjectName(QStringLiteral("Atualizar1"));
    // Each timer is parented to the window, so it is deleted with it, and only gets its interval
    // here; nothing in this constructor starts any of them.
    auto timer = [this](const char* name, int ms) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(ms);
        return t;
    };
    Timer1 = timer("Timer1", 3000);
    Timer2 = timer("Timer2", 60000);
    Timer3 = timer("Timer3", 2000);

    // Runs after the menus and timers exist; an IniMissing thrown from it leaves the constructor,
    // so no window object is ever returned to the caller.
    FormCreate(state, programFolder);
}

FormNorvide::~FormNorvide() = default;

void FormNorvide::FormCreate(ProductScreenState& state, const QString& programFolder)
{
    state.RenameCheckArmed = true;
    resize(800, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    QStringList problems;
    SuiteSettings& settings = state.settings;
    const QString iniPath = QDir(programFolder).filePath(QStringLiteral("BORVANTE.INI"));
    // A failed read throws with its message. Problems that still let the read succeed are shown
    // afterwards as error boxes, one per problem.
    if (const IniRead read = ReadSuiteSettings(iniPath, settings, &problems); !read)
        throw IniMissing(read.message);
    // Appends a slash only when it is missing: "/opt/app" becomes "/opt/app/", while "/opt/app/"
    // stays as it is.
    settings.programFolder = programFolder.endsWith(QLatin1Char('/')) ? programFolder : programFolder + QLatin1Char('/');
    for (const QString& p : problems)
        Messages::current().error(p);
    state.ScreenColour = settings.screenColour;
    state.DescriptionMaxLength = settings.descriptionMaxLength;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, widgets::colourFromBgr(state.ScreenColour));
    setPalette(pal);
    setAutoFillBackground(true);
}

bool FormNorvide::event(QEvent* e)
{
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate && !m_activated) {
        activate();
    } else if (e->type() == QEvent::Show && !m_activated) {
        // Without a window manager (a bare X server) the window may never be
        // activated; the first showing then stands for the activation.
        QTimer::singleShot(0, this, [this] {
            // Checked again because a real WindowActivate may have arrived before this zero-delay
            // call ran.
            if (!m_activated) {
                activateWindow();
                activate();
            }
        });
    }
    return result;
}

void FormNorvide::activate()
{
    if (m_activated)
        return;
    m_activated = true;
    emit firstActivation();
}

void FormNorvide::keyPressEvent(QKeyEvent* e)
{
    // Keys that no control took: Esc presses the window's Esc button while
    // that button could take the focus.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && m_escape.press(this)) {
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void FormNorvide::closeEvent(QCloseEvent* e)
{
    // With no handler set, every close is accepted.
    if (m_closeRequest && !m_closeRequest()) {
        e->ignore();
        return;
    }
    e->accept();
}
