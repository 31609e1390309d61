#include "fiscal/gui/FiscalPanel.h"

#include "base/Messages.h"
#include "data/DM.h"
#include "data/ProductData.h"
#include "fiscal/FiscalMigration.h"
#include "fiscal/FiscalRecord.h"
#include "fiscal/gui/FiscalPanelView.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/FieldLink.h"
#include "widgets/Keys.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// The control a key reached: an editable combo's line edit stands for its combo.
QWidget* fieldOf(QObject* watched)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && qobject_cast<QLineEdit*>(w) && qobject_cast<DBComboBox*>(w->parentWidget()))
        return w->parentWidget();
    return w;
}

}  // namespace

FiscalPanel::FiscalPanel(FiscalPanelView& view, FiscalPanelHost host, TDM& dm, QMenu& popupMenu, QAction& migrate,
                         QObject* parent)
    : QObject(parent), m_view(view), m_host(std::move(host)), m_dm(dm), m_popup(popupMenu),
      m_migrate(migrate)
{
    setObjectName(QStringLiteral("FiscalPanel"));
    m_view.bindTo(dm);
    connect(m_host.openButton, &QPushButton::clicked, this, &FiscalPanel::btn_DadosECFClick);
    connect(m_view.btn_Sair_pnl_ECF, &QPushButton::clicked, this, &FiscalPanel::btn_Sair_pnl_ECFClick);
    connect(m_view.BitBtn15, &QPushButton::clicked, this, &FiscalPanel::BitBtn15Click);
    connect(&m_migrate, &QAction::triggered, this, &FiscalPanel::ManualdeOperao1Click);
    for (QWidget* w : {static_cast<QWidget*>(&m_view), m_host.screen}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& at) { m_popup.popup(w->mapToGlobal(at)); });
    }
    m_view.Edit4->installEventFilter(this);
    m_view.BitBtn15->installEventFilter(this);
    m_view.btn_Sair_pnl_ECF->installEventFilter(this);
    for (QWidget* field : m_view.taxFields()) {
        field->installEventFilter(this);
        if (auto* combo = qobject_cast<DBComboBox*>(field); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(this);
    }
}

FiscalPanel::~FiscalPanel() = default;

void FiscalPanel::btn_DadosECFClick()
{
    // Text still unwritten in a product field (typed while the window was not
    // active, so the field was never left) reaches the product first: the
    // checks read what the screen shows, and the record must receive the same.
    for (QWidget* w : m_host.productFields) {
        auto* entry = dynamic_cast<widgets::FieldEntry*>(w);
        if (entry && entry->isDirty() && !entry->updateRecord())
            return;
    }
    const fiscal::FiscalOpenOutcome out = fiscal::OpenFiscalRecord(
        m_dm, *m_host.settings, m_host.fiscalProductColumns(), m_host.fieldTexts(), QLocale(), QDate::currentDate());

    if (out.focus != fiscal::CheckFocus::None) {
        m_host.focusField(out.focus);
        return;
    }
    if (out.listsRebuilt) {
        // Kept until the program ends: later products are offered the codes
        // the point of sale already uses.
        m_view.DBCB_CFOP->setItems(out.cfops);
        m_view.DBCB_CSOSN->setItems(out.csosns);
        m_view.DBCB_CST->setItems(out.csts);
    }
    if (!out.show)
        return;
    if (QWidget* screen = m_view.parentWidget())
        m_view.setGeometry(screen->rect());
    m_view.show();
    m_view.raise();
    m_view.DBCB_CSOSN->setFocus();
}

void FiscalPanel::btn_Sair_pnl_ECFClick()
{
    fiscal::PostFiscalRecordQuietly(m_dm);
    m_view.hide();
    if (m_host.openButton->isVisible())
        m_host.openButton->setFocus();
}

bool FiscalPanel::fieldKeyPress(QWidget* field, QKeyEvent* e)
{
    if (field == m_view.DBEdit_QDE_Estoque)
        return false;
    if (field == m_view.DBEdit_CEST) {
        if (!widgets::isEnterKey(e))
            return false;
        m_view.DBCB_CSOSN->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (widgets::isEnterKey(e)) {
        widgets::focusNextControl(field);
        return true;
    }
    // The fixed lists are chosen from, never typed into: a typed character
    // would otherwise pick an item by its first letter.
    const bool fixedList = field == m_view.DBCD_IAT || field == m_view.DBCB_IPPT || field == m_view.DBCB_COD_SIT_TRIB;
    return fixedList && !e->text().isEmpty() && e->text().at(0).isPrint();
}

void FiscalPanel::ManualdeOperao1Click()
{
    // The access code is asked inside the panel, which must be open first.
    if (!m_view.isVisible())
        btn_DadosECFClick();
    if (!m_view.isVisible())
        return;
    m_view.PainelSenhaQIR->setGeometry(169, 136, 272, 122);
    m_view.PainelSenhaQIR->show();
    m_view.PainelSenhaQIR->raise();
    m_view.Edit4->setFocus();
}

bool FiscalPanel::Edit4KeyPress(QKeyEvent* e)
{
    const bool escape = e->key() == Qt::Key_Escape;
    if (!escape && !widgets::isEnterKey(e))
        return false;
    if (!escape) {
        if (!fiscal::IsMigrationAccessCode(m_view.Edit4->text()))
            Messages::current().information(fiscal::kWrongAccessCode);
        else if (Messages::current().yesNo(fiscal::kMigrationQuestion, false))
            MigrateFiscalProducts();
    }
    m_view.PainelSenhaQIR->hide();
    if (m_view.isVisible())
        m_view.DBCB_CSOSN->setFocus();
    return true;
}

void FiscalPanel::BitBtn15Click()
{
    fiscal::ApplySimplesNacionalDefaults(*m_dm.Produto);
}

void FiscalPanel::MigrateFiscalProducts()
{
    const fiscal::MigrationValues values = fiscal::MigrationValuesFromRecord(*m_dm.Produto);
    m_view.PainelSenhaQIR->hide();
    FiscalPanelView& v = m_view;
    auto percent = [](int n, int total) { return total > 0 ? int(qint64(n) * 100 / total) : 0; };
    QElapsedTimer sincePaint;
    sincePaint.start();
    // The window stays responsive, but nothing in it may start anything
    // while the point of sale's table is being reloaded.
    QWidget* screen = m_view.parentWidget() ? m_view.parentWidget() : &m_view;
    screen->setEnabled(false);
    m_migrate.setEnabled(false);
    auto restore = qScopeGuard([&] {
        v.Gauge1->hide();
        v.Gauge2->hide();
        screen->setEnabled(true);
        m_migrate.setEnabled(true);
    });
    fiscal::MigrateFiscalProducts(
        m_dm, QDir(m_host.workingFolder).filePath(fiscal::kReportFileName), values,
        [&](const fiscal::MigrationProgress& p) {
            // Shown once the table could be emptied and the products counted.
            if (v.Gauge1->isHidden()) {
                v.Gauge1->show();
                v.Gauge2->show();
            }
            v.Gauge1->setValue(percent(p.inserted, p.total));
            v.Gauge2->setValue(percent(p.failed, p.total));
            if (!p.failedName.isEmpty())
                v.Label75->setText(p.failedName);
            if (!p.failedName.isEmpty() || sincePaint.elapsed() >= 100) {
                QApplication::processEvents();
                sincePaint.restart();
            }
        });
    // The record shown was read before the reload: its id may now be another
    // product's. It is read again, never written back under the old id.
    const QString code = CurrentText(*m_dm.Componentes, QStringLiteral("CODIGO"));
    LoadFiscalRecord(m_dm, m_host.fiscalProductColumns(), code);
    try {
        if (m_dm.Produto->isActive() && !m_dm.Produto->isEmpty())
            m_dm.Produto->edit();
    } catch (const NorvideError&) {
    }
}

bool FiscalPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == m_view.Edit4)
        return Edit4KeyPress(static_cast<QKeyEvent*>(event)) || QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Esc leaves the panel as "  Voltar" does; the window's Esc button
        // behind it is not the one meant.
        btn_Sair_pnl_ECFClick();
        return true;
    }
    if (event->type() == QEvent::KeyPress && fieldKeyPress(fieldOf(watched), static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}
