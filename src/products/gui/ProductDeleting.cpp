#include "products/gui/ProductDeleting.h"

#include "base/Messages.h"
#include "data/DM.h"
#include "products/DeleteProduct.h"
#include "products/ProductList.h"
#include "products/ProductScreenState.h"
#include "products/gui/DeletePasswordView.h"
#include "products/gui/ProductScreenView.h"
#include "widgets/Keys.h"

#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

ProductDeleting::ProductDeleting(const ProductScreen& screen, DeletePasswordView& panel, QObject* parent)
    : QObject(parent), m_dm(screen.dm), m_state(screen.state), m_list(screen.list), m_view(screen.view),
      m_panel(panel)
{
    setObjectName(QStringLiteral("ProductDeleting"));
    connect(m_view.BotApagarComp, &QPushButton::clicked, this, &ProductDeleting::BotApagarCompClick);
    m_panel.Edit1->installEventFilter(this);
}

bool ProductDeleting::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_panel.Edit1 && event->type() == QEvent::KeyPress
        && Edit1KeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

void ProductDeleting::BotApagarCompClick()
{
    // 1
    m_list.refreshQuietly();
    // 2
    m_panel.setGeometry(10, 75, 203, 48);
    m_panel.show();
    m_panel.raise();
    m_panel.Edit1->setFocus(Qt::OtherFocusReason);
    // 3
    m_state.DeletePasswordPending = true;
    // 4. The rest of the toolbar waits too: "Alterar", "&Novo" or another
    // product chosen while the password is asked would leave the deletion
    // aimed at a product, or a screen mode, the user did not confirm.
    m_view.DisableBrowseButtons();
    m_view.pnl_Cabecalho_Principal->setEnabled(false);
    m_view.LockProductFields();
}

bool ProductDeleting::Edit1KeyPress(QKeyEvent* e)
{
    if (!widgets::isEnterKey(e))
        return false;
    answerPassword();
    return true;
}

void ProductDeleting::answerPassword()
{
    const QString typed = m_panel.Edit1->text();
    m_panel.hide();
    // However the answer ends (an error reaches the general error box), the
    // screen is left browsing, with its buttons back and the entry empty.
    struct BackToBrowsing {
        ProductDeleting& c;
        ~BackToBrowsing()
        {
            c.m_view.pnl_Cabecalho_Principal->setEnabled(true);
            c.m_view.EnableBrowseButtons();
            c.m_view.LockProductFields();
            c.m_panel.Edit1->clear();
            c.m_panel.hide();
        }
    } back{*this};
    products::AnswerDeletePassword(m_dm, m_state, typed, QDate::currentDate(), Messages::current(),
                                   [this] { m_view.rb_Cadastro_Inativo->setChecked(true); });
}
