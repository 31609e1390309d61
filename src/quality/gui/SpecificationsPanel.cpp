/*
 * Wires the specifications panel to its buttons, timers and grid menu, and carries out each action
 * through the quality functions. Opening loads the list for the current product's CODIGO, lays the
 * panel over the product screen, disables the browse buttons and starts the refresh timer;
 * "Voltar" undoes each of these. m_open, set on open and cleared on close, gates "Excluir". Each
 * pointer and the callback in Parts is checked before use.
 */
#include "quality/gui/SpecificationsPanel.h"

#include "data/DM.h"
#include "quality/Specifications.h"
#include "quality/gui/SpecificationsPanelView.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

SpecificationsPanel::SpecificationsPanel(SpecificationsPanelView& view, TDM& dm, const Parts& parts,
                                         QObject* parent)
    : QObject(parent), m_view(view), m_dm(dm), m_parts(parts)
{
    // The edit shows COMPONENTE from the product list's current row. The grid shows the Ensaios
    // list that OpenSpecifications fills.
    m_view.DBEdit_Produto_CQ->setDataSource(dm.dataSource(QStringLiteral("DS_Componentes")));
    m_view.DBEdit_Produto_CQ->setDataField(QStringLiteral("COMPONENTE"));
    m_view.DBGrid1->setDataSource(dm.dataSource(QStringLiteral("DS_Ensaios")));

    if (m_parts.opener)
        connect(m_parts.opener, &QAbstractButton::clicked, this, [this] { BitBtn1Click(); });
    connect(m_view.BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
    connect(m_view.BitBtn14, &QPushButton::clicked, this, [this] { BitBtn14Click(); });
    connect(m_view.DBNavigator2, &QToolButton::clicked, this, [this] { DBNavigator2Click(); });
    if (m_parts.refreshTimer)
        connect(m_parts.refreshTimer, &QTimer::timeout, this, [this] { Timer1Timer(); });
    if (m_parts.colourTimer)
        connect(m_parts.colourTimer, &QTimer::timeout, this, [this] { Timer3Timer(); });
    if (m_parts.deleteAction)
        connect(m_parts.deleteAction, &QAction::triggered, this, [this] { Atualizar1Click(); });
    if (m_parts.gridMenu) {
        m_view.DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(m_view.DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
            // The row under the mouse is the one "Excluir" removes.
            const QModelIndex row = m_view.DBGrid1->indexAt(at);
            if (row.isValid())
                m_view.DBGrid1->setCurrentIndex(row);
            // The position comes in the grid viewport's coordinates, so it is mapped from the
            // viewport.
            m_parts.gridMenu->popup(m_view.DBGrid1->viewport()->mapToGlobal(at));
        });
    }
}

SpecificationsPanel::~SpecificationsPanel() = default;

void SpecificationsPanel::BitBtn1Click()
{
    const QString code = CurrentText(*m_dm.Componentes, QStringLiteral("CODIGO"));
    // On failure the user has already been told. The panel stays hidden, the buttons keep their
    // state and the timer is not started.
    if (!quality::OpenSpecifications(m_dm, code))
        return;
    if (m_parts.productScreen)
        m_view.setGeometry(m_parts.productScreen->rect());
    m_view.show();
    m_view.raise();
    m_view.BitBtn7->setFocus();
    if (m_parts.setBrowseButtonsEnabled)
        m_parts.setBrowseButtonsEnabled(false);
    m_open = true;
    if (m_parts.refreshTimer)
        m_parts.refreshTimer->start();
}

void SpecificationsPanel::BitBtn7Click()
{
    // The timer is stopped before the list closes, so no refresh tick follows the close.
    if (m_parts.refreshTimer)
        m_parts.refreshTimer->stop();
    if (m_parts.setBrowseButtonsEnabled)
        m_parts.setBrowseButtonsEnabled(true);
    m_dm.Ensaios->close();
    m_view.hide();
    m_open = false;
}

void SpecificationsPanel::Atualizar1Click()
{
    // The menu action stays connected while the panel is hidden, so this check stops it then.
    if (!m_open)
        return;
    // The outcome is dropped; any failure has already been shown in a box.
    quality::DeleteCurrentSpecification(m_dm);
}

void SpecificationsPanel::BitBtn14Click()
{
    // Grey while the editor comes up; Timer3 brings the cream back.
    m_view.setPanelColour(QApplication::palette().color(QPalette::Button));
    if (m_parts.colourTimer)
        m_parts.colourTimer->start();
    // The result is dropped; a missing or unstartable editor is reported by a box inside the call.
    quality::StartSpecificationEditor(m_parts.programFolder);
}

void SpecificationsPanel::DBNavigator2Click()
{
    // Uses the same quiet refresh as the timer: the chosen row is found again and database errors
    // are ignored.
    quality::RefreshSpecificationsQuietly(m_dm);
}

void SpecificationsPanel::Timer1Timer()
{
    quality::RefreshSpecificationsQuietly(m_dm);
}

void SpecificationsPanel::Timer3Timer()
{
    // Each tick sets the cream colour again, which undoes the grey set by "Novo".
    m_view.setPanelColour(SpecificationsPanelView::kCream);
}
