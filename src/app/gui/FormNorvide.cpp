#include "app/gui/FormNorvide.h"

#include "base/Messages.h"
#include "base/WorkingFolder.h"
#include "app/gui/WorkstationSession.h"
#include "data/Catalogue.h"
#include "data/DM.h"
#include "data/ProductData.h"
#include "products/ProductSelects.h"
#include "products/gui/ProductBrowser.h"
#include "widgets/DBComboBox.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/DBLookupComboBox.h"
#include "widgets/DBNavigator.h"
#include "widgets/FieldLink.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace {

// Browsing shows the product in locked fields: their text must stay
// readable on the screen colour, not fade into it.
void keepLockedFieldsReadable(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x30, 0x30, 0x30));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    w->setPalette(pal);
}

void paintBackground(QWidget* w, int bgr)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, widgets::colourFromBgr(bgr));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

}  // namespace

FormNorvide::FormNorvide(const QString& programFolder, const QString& workingFolder_,
                         const QStringList& startupCommandLine, QWidget* parent)
    : QMainWindow(parent), workingFolder(workingFolder_), StartupCommandLine(startupCommandLine)
{
    setObjectName(QStringLiteral("FormNorvide"));
    ui.setupUi(this);
    keepLockedFieldsReadable(this);
    for (QWidget* field : ui.productFields()) {
        // List-only combos draw their text as button text.
        if (auto* combo = qobject_cast<QComboBox*>(field); combo && !combo->isEditable()) {
            QPalette pal = combo->palette();
            pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x30, 0x30, 0x30));
            combo->setPalette(pal);
        }
    }
    FormCreate(programFolder);
}

FormNorvide::~FormNorvide() = default;

void FormNorvide::FormCreate(const QString& programFolder)
{
    RenameCheckArmed = true;
    resize(800, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    QStringList problems;
    if (const IniRead read = ReadSuiteSettings(QDir(programFolder).filePath(QStringLiteral("BORVANTE.INI")), settings, &problems); !read)
        throw IniMissing(read.message);
    settings.programFolder = programFolder.endsWith(QLatin1Char('/')) ? programFolder : programFolder + QLatin1Char('/');
    for (const QString& p : problems)
        Messages::current().error(p);
    ScreenColour = settings.screenColour;
    DescriptionMaxLength = settings.descriptionMaxLength;
    paintBackground(this, ScreenColour);
}

void FormNorvide::setDataModules(TDM* dm, TDM2* dm2)
{
    m_dm = dm;
    m_dm2 = dm2;
    DataSource* products = dm->dataSource(QStringLiteral("DS_Componentes"));
    const struct { DBEdit* edit; const char* field; } edits[] = {
        {ui.dbedtDCB, "DCB"}, {ui.DBEdit50, "CODIGO"}, {ui.DBEdit4, "FORNECEDOR"},
        {ui.DBEdit1, "COMPONENTE"}, {ui.DBEdit3, "EXCIPIENTE4"}, {ui.DBEdit13, "NOMECIENTIFICO"},
        {ui.DBEdit14, "GRUPOPRECO"}, {ui.DBEdit_Fabric, "FABRICANTE"}, {ui.DBEdit16, "FAMILIA"},
        {ui.DBEdit10, "REGMSMEDICAM"}, {ui.DBEditComissao, "COMISSAO"}, {ui.DBEditBC, "BC"},
        {ui.DBEdit11, "DESCONTO"}, {ui.DBEdit15, "DENSIDADE"}, {ui.DBEdit25, "ESTOQUECRITICO"},
        {ui.DBEdit90, "ESTOQUEMAXIMO"}, {ui.DBEdit2, "CUSTOUNITR"}, {ui.DBEdit17, "DIVISORUNID"},
        {ui.DBEdit5, "MULTIPLICADOR"}, {ui.DBEdit8, "PRECOR"},
    };
    for (const auto& e : edits) {
        e.edit->setDataSource(products);
        e.edit->setDataField(QString::fromLatin1(e.field));
    }
    const struct { DBComboBox* combo; const char* field; } combos[] = {
        {ui.DBComboBox6, "USOCONTINUO"}, {ui.DBComboBox4, "CONTROLADA"},
        {ui.DBCBLista, "LISTA"}, {ui.DBCBUnid, "UNID"},
    };
    for (const auto& c : combos) {
        c.combo->setDataSource(products);
        c.combo->setDataField(QString::fromLatin1(c.field));
    }
    ui.DBLookupComboBox3->setDataSource(products);
    ui.DBLookupComboBox3->setDataField(QStringLiteral("TIPORECEITA"));
    ui.DBLookupComboBox3->setListSource(dm->dataSource(QStringLiteral("DS_TiposReceita")));
    ui.DBLookupComboBox3->setKeyField(QStringLiteral("CODIGO"));
    ui.DBLookupComboBox3->setListField(QStringLiteral("DESCRICAO"));
    ui.DBNavigator1->setDataSource(products);
}

void FormNorvide::paintField(QWidget* field, int bgrColour)
{
    if (auto* edit = qobject_cast<DBEdit*>(field))
        edit->setFieldColour(bgrColour);
    else if (auto* combo = qobject_cast<DBComboBox*>(field))
        combo->setFieldColour(bgrColour);
    else if (auto* lookup = qobject_cast<DBLookupComboBox*>(field))
        lookup->setFieldColour(bgrColour);
    else
        widgets::paintFieldBackground(field, bgrColour);
}

bool FormNorvide::event(QEvent* e)
{
    const bool result = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate && !m_activated) {
        FormActivate();
    } else if (e->type() == QEvent::Show && !m_activated) {
        // Without a window manager (a bare X server) the window may never be
        // activated; the first showing then stands for the activation.
        QTimer::singleShot(0, this, [this] {
            if (!m_activated) {
                activateWindow();
                FormActivate();
            }
        });
    }
    return result;
}

void FormNorvide::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    // 1
    if (settings.fiscalDatabasePath.isEmpty())
        ui.btn_DadosECF->setEnabled(false);
    // 2
    FiscalProductColumns = ::FiscalProductColumns();
    LotInsertColumns = ::LotInsertColumns();
    // 3
    const FieldColours colours = ReadFieldColours(workingFolder);
    NormalFieldColour = colours.normal;
    FocusedFieldColour = colours.focused;
    const QList<QWidget*> coloured = {
        ui.DBEdit50, ui.DBEdit1, ui.DBEdit13, ui.DBEdit14, ui.DBEdit16, ui.DBEdit10, ui.DBEdit_Fabric,
        ui.DBComboBox6, ui.DBEditComissao, ui.DBEditBC, ui.DBEdit11, ui.DBEdit15, ui.DBComboBox4,
        ui.DBCBLista, ui.DBLookupComboBox3, ui.DBCBUnid, ui.DBEdit25, ui.DBEdit90, ui.DBEdit2,
        ui.DBEdit5, ui.DBEdit8, ui.dbedtDCB,
    };
    for (QWidget* w : coloured)
        paintField(w, NormalFieldColour);
    // 4
    PriceChangeSnapshot.clear();
    NormaliseDescriptionOnEnter = true;
    // 5
    ui.Painel_Opcoes_de_Fabricantes->setGeometry(14, 11, 750, 508);
    ui.Painel_Opcoes_de_Nomes_Cientificos->setGeometry(364, 115, 332, 436);
    ui.Painel_Opcoes_de_Grupos_de_Preco->setGeometry(51, 115, 332, 436);
    ui.Painel_Opcoes_de_Familias->setGeometry(47, 115, 332, 436);
    // No list yet: nothing to change or delete (the after-scroll of a list
    // opened by the command line decides again).
    ui.btn_Alterar->setEnabled(false);
    ui.BotApagarComp->setEnabled(false);
    // 6
    applyStartupCommandLine();
    // 7
    paintBackground(ui.PainelComponentes, ScreenColour);
    ui.PainelComponentes->show();
    RecalcPriceOnSave = true;
    // 8
    LockProductFields();
    // 9
    fillUnitAndListCombos();
    // 10
    DisableBrowseButtons();
    // The login panel does not cover the toolbar: until a user is known, none
    // of its buttons may start anything (Novo would create a product).
    ui.pnl_Cabecalho_Principal->setEnabled(false);
    LockProductFields();
    DeletePasswordPending = false;
    // 11
    ui.PainelLogin->setGeometry(152, 109, 331, 130);
    ui.PainelLogin->show();
    ui.PainelLogin->raise();
    if (ui.EditNome->isEnabled() && ui.EditNome->isVisible())
        ui.EditNome->setFocus();
    // 12
    setEscapeButton(ui.BotCancSenha);
    // 13
    LotInsertPending = false;
    NewProductPending = false;
    EditCancelled = false;
    // 14
    if (m_dm)
        m_dm->TipoRec->open();
    // 15
    bool whole = false;
    const int maxLength = DescriptionMaxLength.toInt(&whole);
    if (!whole || maxLength <= 0)
        DescriptionMaxLength = QStringLiteral("70");
    ui.DBEdit1->setMaxLength(DescriptionMaxLength.toInt());
    ui.lblQdeCaracterDescProd->setText(QStringLiteral(" (Máximo ") + DescriptionMaxLength + QStringLiteral(" caracteres)"));

    for (const auto& hook : onFirstActivation)
        hook();
}

void FormNorvide::applyStartupCommandLine()
{
    if (StartupCommandLine.isEmpty() || !m_dm)
        return;
    if (StartupCommandLine.first() == QLatin1String("3")) {
        ReloadProductList(*this, {TDM::defaultSelect(QStringLiteral("Componentes")), {}});
        m_dm->Componentes->append();
        m_dm->Componentes->setValue(QStringLiteral("CODIGO"), StartupCommandLine.value(1));
        return;
    }
    ReloadProductList(*this, ProductSelects::anyGroupByCode(StartupCommandLine.first()));
}

namespace {
// Every value of one column of a register, in its select's order; the
// register is opened for this and closed again.
QStringList columnValues(ClientDataset& ds, const QString& column)
{
    QStringList values;
    ds.open();
    for (ds.first(); !ds.eof(); ds.next())
        values << ds.asString(column);
    ds.close();
    return values;
}
}  // namespace

void FormNorvide::fillUnitAndListCombos()
{
    if (!m_dm)
        return;
    ui.DBCBUnid->setItems(columnValues(*m_dm->Unidades, QStringLiteral("UNIDADE")));
    ui.DBCBLista->setItems(m_dm2 ? columnValues(*m_dm2->Listas, QStringLiteral("LISTA")) : QStringList());
}

void FormNorvide::LockProductFields()
{
    for (QWidget* w : ui.productFields())
        w->setEnabled(false);
    ui.NomeComponente->setEnabled(false);
    ui.rb_Cadastro_Ativo->setEnabled(false);
    ui.rb_Cadastro_Inativo->setEnabled(false);
}

void FormNorvide::UnlockProductFields()
{
    for (QWidget* w : ui.productFields())
        w->setEnabled(w != ui.DBEdit50);
    ui.NomeComponente->setEnabled(true);
    ui.rb_Cadastro_Ativo->setEnabled(true);
    ui.rb_Cadastro_Inativo->setEnabled(true);
}

void FormNorvide::DisableBrowseButtons()
{
    ui.BotFecharComp->setEnabled(false);
    ui.botgradecomp->setEnabled(false);
    ui.BotPesqcomp->setEnabled(false);
}

void FormNorvide::EnableBrowseButtons()
{
    ui.BotFecharComp->setEnabled(true);
    ui.botgradecomp->setEnabled(true);
    ui.BotPesqcomp->setEnabled(true);
}

void FormNorvide::keyPressEvent(QKeyEvent* e)
{
    // Keys that no control took: Esc presses the window's Esc button while
    // that button could take the focus.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && m_escapeButton
        && m_escapeButton->isEnabled() && m_escapeButton->isVisibleTo(this) && !m_escapeButton->isHidden()) {
        e->accept();
        m_escapeButton->click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void FormNorvide::closeEvent(QCloseEvent* e)
{
    // 1: a product is being edited
    if (ui.DBEdit1->isEnabled() && !ui.pnl_Cabecalho_Alteracao_Alterar->isHidden()) {
        Messages::current().warning(QStringLiteral("Fechar Cadatro de Produtos"),
                                    QStringLiteral("Salve ou Cancele as alterações realizadas."));
        e->ignore();
        return;
    }
    if (auto* session = WorkstationSession::of(*this))
        session->endSession();
    // 2
    QFile::remove(QDir(workingFolder).filePath(QStringLiteral("Em_Uso.txt")));
    // 3
    EnableBrowseButtons();
    UnlockProductFields();
    // 4
    if (m_dm) {
        m_dm->Componentes->close();
        m_dm->ESTLOTE->close();
        m_dm->Ensaios->close();
    }
    // 5
    ui.PainelComponentes->hide();
    e->accept();
}
