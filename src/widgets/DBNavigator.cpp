/*
 * Builds four navigator buttons and keeps their enabled state in step with the followed dataset.
 * setDataSource follows the source's dataset and routes its row, state and reset signals to
 * updateButtons, which enables first and prior unless the dataset reports bof and next and last
 * unless it reports eof. A click goes through press, which moves the dataset, recomputes the
 * buttons and then emits clicked with the button's object name. With no dataset, or an inactive
 * one, all four are disabled and clicks do nothing.
 */
#include "widgets/DBNavigator.h"

#include "widgets/FieldLink.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {

// Each button gets an object name, which press later reports through clicked, and the same hint as
// both tooltip and accessible name.
QToolButton* makeButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon,
                        const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::NoFocus);  // clicking must not take the focus from a field
    return b;
}

}  // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_first = makeButton(this, QStringLiteral("nbFirst"), QStyle::SP_MediaSkipBackward,
                         QStringLiteral("Primeiro cadastro"));
    m_prior = makeButton(this, QStringLiteral("nbPrior"), QStyle::SP_MediaSeekBackward,
                         QStringLiteral("Cadastro anterior"));
    m_next = makeButton(this, QStringLiteral("nbNext"), QStyle::SP_MediaSeekForward,
                        QStringLiteral("Próximo cadastro"));
    m_last = makeButton(this, QStringLiteral("nbLast"), QStyle::SP_MediaSkipForward,
                        QStringLiteral("Último cadastro"));
    for (QToolButton* b : {m_first, m_prior, m_next, m_last}) {
        layout->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, b] { press(b); });
    }
    updateButtons();
}

void DBNavigator::setDataSource(DataSource* ds)
{
    m_source = ds;
    // A source without a dataset is followed as none: the old dataset is disconnected and every
    // button ends up disabled.
    ClientDataset* d = ds ? ds->dataset() : nullptr;
    if (widgets::follow(m_connected, d, this)) {
        connect(d, &ClientDataset::currentChanged, this, &DBNavigator::updateButtons);
        connect(d, &ClientDataset::stateChanged, this, &DBNavigator::updateButtons);
        connect(d, &ClientDataset::rowsReset, this, &DBNavigator::updateButtons);
        connect(d, &ClientDataset::rowInserted, this, &DBNavigator::updateButtons);
        connect(d, &ClientDataset::rowRemoved, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::updateButtons()
{
    ClientDataset* ds = m_connected;
    // While the dataset has its controls disabled, the buttons keep whatever state they last had.
    if (ds && ds->controlsDisabled())
        return;
    const bool active = ds && ds->isActive();
    const bool up = active && !ds->bof();
    const bool down = active && !ds->eof();
    m_first->setEnabled(up);
    m_prior->setEnabled(up);
    m_next->setEnabled(down);
    m_last->setEnabled(down);
}

void DBNavigator::press(QToolButton* button)
{
    ClientDataset* ds = m_connected;
    if (!ds || !ds->isActive())
        return;
    // Any button other than the first three moves to the last record.
    if (button == m_first)
        ds->first();
    else if (button == m_prior)
        ds->prior();
    else if (button == m_next)
        ds->next();
    else
        ds->last();
    updateButtons();
    emit clicked(button->objectName());
}
