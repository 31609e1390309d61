/*
 * Connects the export view's buttons to the product screen's hooks and to
 * fiscal::ExportStartingValues and IncludeInRegms. Opening takes the starting values from the
 * host's product hook, or from an empty ExportSource when that hook is absent. A missing result
 * stops before the screen or panel changes; otherwise the screen is disabled, the fields are
 * filled, the radio is reset and the panel is shown. Cancel re-enables the screen and hides the
 * panel.
 */
#include "fiscal/gui/ExportPanel.h"

#include "base/Messages.h"
#include "fiscal/gui/ExportPanelView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

ExportPanel::ExportPanel(ExportPanelView& view, TDM& dm, ExportPanelHost host, QObject* parent)
    : QObject(parent), m_view(view), m_dm(dm), m_host(std::move(host))
{
    setObjectName(QStringLiteral("ExportPanel"));
    // The open button is optional; without it the panel opens only when BitBtn16Click is called
    // directly.
    if (m_host.openButton)
        connect(m_host.openButton, &QAbstractButton::clicked, this, &ExportPanel::BitBtn16Click);
    connect(m_view.BitBtn17, &QPushButton::clicked, this, &ExportPanel::BitBtn17Click);
    connect(m_view.BitBtn18, &QPushButton::clicked, this, &ExportPanel::BitBtn18Click);
}

void ExportPanel::BitBtn16Click()
{
    // 1
    const std::optional<fiscal::RegmsEntry> start =
        fiscal::ExportStartingValues(m_host.product ? m_host.product() : fiscal::ExportSource{}, Messages::current());
    if (!start)
        return;
    // 2
    if (m_host.setScreenEnabled)
        m_host.setScreenEnabled(false);
    // 3
    m_view.Edit3->setText(start->regms);
    m_view.Edit5->setText(start->produto);
    m_view.Edit6->setText(start->apresentacao);
    m_view.Edit7->setText(start->fornecedor);
    m_view.Edit8->setText(start->cnpj);
    // A panel opened before starts again at "Não".
    m_view.RadioButton2->setChecked(true);
    // 4
    m_view.setGeometry(3, 64, 778, 461);
    m_view.show();
    m_view.raise();
    // 5
    (m_view.Edit3->text().isEmpty() ? m_view.Edit3 : m_view.Edit5)->setFocus(Qt::OtherFocusReason);
}

void ExportPanel::BitBtn17Click()
{
    if (m_host.setScreenEnabled)
        m_host.setScreenEnabled(true);
    m_view.hide();
}

fiscal::RegmsEntry ExportPanel::entry() const
{
    fiscal::RegmsEntry e;
    e.regms = m_view.Edit3->text();
    e.produto = m_view.Edit5->text();
    e.apresentacao = m_view.Edit6->text();
    e.fornecedor = m_view.Edit7->text();
    e.cnpj = m_view.Edit8->text();
    // Antimicrobial is true only when "Sim" is checked.
    e.antimicrobial = m_view.RadioButton1->isChecked();
    return e;
}

void ExportPanel::BitBtn18Click()
{
    const fiscal::ExportResult result = fiscal::IncludeInRegms(m_dm, entry(), Messages::current());
    // Any other result keeps the panel open with the typed entries, so they can be corrected.
    if (result == fiscal::ExportResult::Inserted || result == fiscal::ExportResult::Failed)
        BitBtn17Click();
}
