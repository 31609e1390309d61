/*
 * Drives one lookup panel from a LookupPanelConfig. Leaving the product field runs CheckOnLeaving
 * and opens the panel when the name is not held; the panel then switches between selection and
 * editing. Buttons, grid keys caught by the event filter and cell-editor closings all lead into
 * the same few steps: choose or abandon in selection, save or cancel in editing. m_open and m_mode
 * are the shared state every handler checks first, and applyMode keeps the view in step with
 * m_mode. Choosing copies the register's current name into the product row, and close hands the
 * focus back before hiding the panel.
 */
#include "registers/gui/LookupPanel.h"

#include "base/Messages.h"
#include "base/TextRules.h"
#include "data/DM.h"
#include "registers/gui/LookupPanelView.h"
#include "widgets/DBEdit.h"
#include "widgets/DBGrid.h"
#include "widgets/Keys.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QLineEdit>

using registers::Register;

namespace lookupconfigs {

// Configs are function-local statics, so the reference a LookupPanel keeps in m_config stays valid
// for the program's life.
const LookupPanelConfig& manufacturers()
{
    static const LookupLabels selection{"Abandonar seleção de fabricante", "Editar a tabela de fabricantes"};
    static const LookupLabels editing{"Abandonar alterações da tabela de fabricantes",
                                      "Salvar alterações da tabela de fabricantes"};
    // Manufacturers show the same labels for both ways into editing, and the selection labels
    // after saving, cancelling or Esc.
    static const LookupPanelConfig config{Register::Manufacturers, "DS_Fabric", editing, editing,
                                          selection, selection, selection};
    return config;
}

const LookupPanelConfig& genericNames()
{
    static const LookupPanelConfig config{
        Register::GenericNames, "DS_NomeCie",
        {"Abandonar alterações da Tab. de Nomes Científ.", "Salvar alterações Tab. de Nomes Científicos"},
        {"Abandonar alteração Tab. de Nomes", "Salvar alteração da Tab. de Nomes"},
        {"Abandonar seleção do Nome Científico", "Editar a tabela de Nomes Cientificos"},
        {"Abandonar seleção de Nome Científico", "Editar a tabela de Nomes Científicos"},
        {"Abandonar seleção de Nome Científico", "Editar a tabela de Nomes Cientif."}};
    return config;
}

const LookupPanelConfig& priceGroups()
{
    static const LookupPanelConfig config{
        Register::PriceGroups, "DS_GrupoPreco",
        {"Abandonar alterações Tab. Grupos Preço", "Salvar alterações Tab. Grupos de Preço"},
        {"Abandonar alterações Tab. Grupos de Preço", "Salvar alterações da Tab. Grupos de Preço"},
        {"Abandonar seleção do Grupo de Preço", "Editar a tabela de Grupos de Preço"},
        {"Abandonar seleção de Grupos de Preço", "Editar a tabela de Grupos de Preço"},
        {"Abandonar seleção de Grupos de Preço", "Editar a tabela de Grupos de Preço"}};
    return config;
}

const LookupPanelConfig& families()
{
    static const LookupPanelConfig config{
        Register::Families, "DS_Familias",
        {"Abandonar alterações Tab. Famílias", "Salvar alterações Tab. Famílias"},
        {"Abandonar alterações Tab. Famílias", "Salvar alterações da Tab. Famílias"},
        {"Abandonar seleção da Famílias", "Editar a tabela de Famílias"},
        {"Abandonar seleção de Família", "Editar a tabela de Famílias"},
        {"Abandonar seleção de Família", "Editar a tabela de Famílias"}};
    return config;
}

}  // namespace lookupconfigs

namespace {

// A cell of the grid is being typed: its editor has the focus.
bool cellBeingTyped(const DBGrid* grid)
{
    const QWidget* f = QApplication::focusWidget();
    // The grid itself having the focus does not count as typing; only a widget inside it, such as
    // a cell editor, does.
    return f && f != grid && grid->isAncestorOf(f);
}

// The manufacturers' state column: typed, or picked from the 27 federative
// units.
class PickListDelegate : public QStyledItemDelegate {
public:
    PickListDelegate(const QStringList& items, QObject* parent) : QStyledItemDelegate(parent), m_items(items) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        // The combo is editable with NoInsert: up to two characters may be typed, and nothing
        // typed is added to the list.
        combo->setEditable(true);
        combo->addItems(m_items);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->lineEdit()->setMaxLength(2);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QComboBox*>(editor)->setEditText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // currentText also returns typed text, so a value outside kStates is accepted.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    QStringList m_items;
};

const QStringList kStates = {
    QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
    QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
    QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
    QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RO"),
    QStringLiteral("RN"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
    QStringLiteral("SP"), QStringLiteral("TO")};

}  // namespace

LookupPanel::LookupPanel(LookupPanelView& view, const LookupPanelConfig& config, TDM& dm, LookupFields fields,
                         QObject* parent)
    : QObject(parent), m_view(view), m_config(config), m_dm(dm), m_fields(std::move(fields))
{
    setObjectName(view.objectName() + QStringLiteral("_Controller"));
    // Without a separate Ok target, choosing by Ok moves the focus to the same place as choosing
    // by Enter.
    if (!m_fields.afterChoiceByOk)
        m_fields.afterChoiceByOk = m_fields.afterChoice;
    DBGrid* grid = m_view.grid;
    grid->setDataSource(m_dm.dataSource(QLatin1String(m_config.dataSource)));
    // The filter sees the grid's key presses before the grid does; eventFilter handles them.
    grid->installEventFilter(this);
    QList<QAbstractItemDelegate*> delegates{grid->itemDelegate()};
    if (m_config.which == Register::Manufacturers) {
        // Only the manufacturers' panel follows column changes, so that columnLeft can capitalise
        // names and copy them.
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &LookupPanel::columnLeft);
        const auto& columns = grid->datasetModel()->columns();
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].field == QLatin1String("ESTADO")) {
                auto* states = new PickListDelegate(kStates, grid);
                grid->setItemDelegateForColumn(i, states);
                delegates << states;
            }
    }
    // Enter and Esc in a cell being typed are the cell editor's first: Enter
    // stores the cell, Esc drops the typing. The grid's rule for the key
    // follows, once the grid has closed the editor (it listens first).
    for (QAbstractItemDelegate* d : delegates)
        connect(d, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                    // Editors closing while the panel is closed or in selection mode are ignored.
                    if (!m_open || m_mode != Mode::Editing)
                        return;
                    if (hint == QAbstractItemDelegate::SubmitModelCache)
                        gridEnter();
                    else if (hint == QAbstractItemDelegate::RevertModelCache)
                        gridEscape();
                });

    connect(m_view.ok, &QPushButton::clicked, this, &LookupPanel::okClick);
    connect(m_view.cancel, &QPushButton::clicked, this, &LookupPanel::cancelClick);
    connect(m_view.edit, &QPushButton::clicked, this, &LookupPanel::editClick);
    connect(m_fields.field, &DBEdit::exited, this, &LookupPanel::fieldExit);

    // The panel starts hidden and in selection mode until fieldExit opens it.
    m_view.hide();
    applyMode();
}

LookupPanel::~LookupPanel() = default;

ClientDataset& LookupPanel::reg() const
{
    return *m_dm.dataset(QLatin1String(registers::registerDef(m_config.which).dataset));
}

// --- the product field -------------------------------------------------------

void LookupPanel::fieldExit()
{
    // While the panel is open, leaving the field runs no check, so the focus moving into the panel
    // does not start a new check.
    if (m_open || (m_fields.checkApplies && !m_fields.checkApplies()))
        return;
    DBEdit* field = m_fields.field;
    const QString name = CapitaliseName(field->text());
    // The normalised text is what the product holds and what is looked for.
    ClientDataset* products = field->dataset();
    // The product row is written only when it has a current row and the stored text differs, so an
    // unchanged name does not put the row into edit.
    if (products && products->isActive() && products->recNo() > 0
        && products->asString(field->dataField()) != name) {
        products->edit();
        products->setValue(field->dataField(), name);
    }
    field->reset();
    const registers::LeaveCheck check = registers::CheckOnLeaving(m_dm, m_config.which, name);
    // Found and Empty leave the panel closed; only PanelOpens shows it.
    if (check.outcome == registers::LeaveOutcome::PanelOpens)
        open();
}

void LookupPanel::open()
{
    m_open = true;
    m_mode = Mode::Selection;
    applyMode();
    m_view.show();
    m_view.raise();
    // The grid takes the focus so that Enter, Esc and Insert reach the event filter at once.
    m_view.grid->setFocus(Qt::OtherFocusReason);
}

// --- mode --------------------------------------------------------------------

void LookupPanel::applyMode()
{
    const bool editing = m_mode == Mode::Editing;
    // Ok is disabled while editing, and okClick also ignores it in that mode.
    m_view.ok->setEnabled(!editing);
    m_view.edit->setText(editing ? QStringLiteral("&Salvar") : QStringLiteral("&Editar"));
    DBGrid* grid = m_view.grid;
    grid->setReadOnly(!editing);
    // Editing shows the cell that Enter and typing act on; selection the row.
    grid->setSelectionBehavior(editing ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    // Selection shows the grid in the panel's colour, editing in the
    // standard window colour.
    QPalette pal = grid->palette();
    const QColor base = editing ? QApplication::palette().color(QPalette::Base)
                                : m_view.palette().color(QPalette::Window);
    pal.setColor(QPalette::Base, base);
    grid->setPalette(pal);
    // Only views built with the active-keys box have one, and its key list is visible only while
    // editing.
    if (m_view.activeKeys)
        m_view.activeKeys->setVisible(editing);
}

void LookupPanel::setLabels(const LookupLabels& labels)
{
    m_view.cancelLabel->setText(QString::fromUtf8(labels.cancel));
    m_view.editLabel->setText(QString::fromUtf8(labels.edit));
}

void LookupPanel::beginEditing(const LookupLabels& labels, bool byInsertKey)
{
    m_mode = Mode::Editing;
    setLabels(labels);
    applyMode();
    DBGrid* grid = m_view.grid;
    grid->setFocus(Qt::OtherFocusReason);
    // Insert on a manufacturer moves to the first column of the current row, so typing starts at
    // the beginning of the row.
    if (byInsertKey && m_config.which == Register::Manufacturers && grid->currentIndex().isValid())
        grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), 0));
}

void LookupPanel::finishCellEditing()
{
    // A cell still being typed gives up its focus and with it its text.
    if (cellBeingTyped(m_view.grid))
        m_view.grid->setFocus(Qt::OtherFocusReason);
}

void LookupPanel::toSelection(const LookupLabels& labels)
{
    m_mode = Mode::Selection;
    setLabels(labels);
    applyMode();
    m_view.grid->setFocus(Qt::OtherFocusReason);
}

bool LookupPanel::save(const LookupLabels& labels)
{
    finishCellEditing();
    // A refused post leaves the mode, the labels and the pending row as they are. It returns
    // false, so gridEnter does not go on to choose.
    if (!registers::PostRegisterRow(reg(), Messages::current()))
        return false;
    toSelection(labels);
    return true;
}

void LookupPanel::cancelEditing(const LookupLabels& labels)
{
    finishCellEditing();
    registers::CancelRegisterRow(reg());
    toSelection(labels);
}

// --- choose and abandon --------------------------------------------------------

void LookupPanel::choose(Choice how)
{
    ClientDataset& r = reg();
    // With no current row, because the register is closed or empty, Ok and Enter do nothing and
    // the panel stays open.
    if (!registers::HasCurrentRow(r))
        return;
    // By Ok the price groups' panel stores nothing: a row offered for an
    // empty register goes with the register's closing.
    const bool store = !(m_config.which == Register::PriceGroups && how == Choice::ByOk);
    // Stored first, so that a row the database refuses is not chosen.
    if (store && !registers::PostRegisterRow(r, Messages::current()))
        return;
    const QString name = registers::CurrentName(r, m_config.which);
    ClientDataset* products = m_fields.field->dataset();
    // CopyIntoProduct puts the product row into edit; the row is not posted here.
    registers::CopyIntoProduct(*products, m_config.which, name);
    // For example, price groups chosen by Ok focus afterChoiceByOk, and those chosen by Enter
    // focus afterChoice.
    close(how == Choice::ByOk ? m_fields.afterChoiceByOk : m_fields.afterChoice);
}

void LookupPanel::abandon()
{
    // Abandoning copies nothing. The product row keeps the name fieldExit wrote, and the focus
    // returns to the product field.
    close(m_fields.field);
}

void LookupPanel::close(QWidget* focus)
{
    // The register is closed on every way out, and clearing m_open lets the next fieldExit check
    // again.
    reg().close();
    m_open = false;
    m_mode = Mode::Selection;
    applyMode();
    // The focus goes where it belongs before the panel goes: hiding first
    // would hand it to whatever control comes next, and run its rules.
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    m_view.hide();
}

// --- buttons -----------------------------------------------------------------

void LookupPanel::okClick()
{
    if (m_open && m_mode == Mode::Selection)
        choose(Choice::ByOk);
}

void LookupPanel::cancelClick()
{
    if (!m_open)
        return;
    if (m_mode == Mode::Selection)
        abandon();
    else
        cancelEditing(m_config.cancelled);
}

void LookupPanel::editClick()
{
    if (!m_open)
        return;
    if (m_mode == Mode::Selection)
        beginEditing(m_config.editar, false);
    else
        save(m_config.saved);
}

// --- grid keys -----------------------------------------------------------------

void LookupPanel::gridInsert()
{
    if (!m_open)
        return;
    // A cell still being typed is given up before the new row is inserted. beginEditing switches
    // to editing even from selection, so Insert works in both modes.
    finishCellEditing();
    beginEditing(m_config.insertKey, true);
    // The grid, writable now, inserts a row; the register's after-insert
    // rule gives it the next code and the name typed in the product field.
    // The row being edited is posted first.
    reg().insert();
}

void LookupPanel::gridCtrlDelete()
{
    // Ctrl+Del acts only in editing mode; in selection mode the key is consumed and does nothing.
    if (!m_open || m_mode != Mode::Editing)
        return;
    finishCellEditing();
    registers::DeleteRegisterRow(reg(), Messages::current());
}

void LookupPanel::gridEnter()
{
    if (!m_open)
        return;
    if (m_mode == Mode::Selection) {
        choose(Choice::ByEnter);
        return;
    }
    DBGrid* grid = m_view.grid;
    if (m_config.which == Register::Manufacturers) {
        // Column by column along the row, round to the first again.
        const QModelIndex at = grid->currentIndex();
        if (!at.isValid())
            return;
        const int columns = grid->model()->columnCount();
        // For example, with 16 columns, Enter on column 15 goes to (15 + 1) % 16 = 0, the first
        // column of the same row. Nothing is saved by this move.
        grid->setCurrentIndex(grid->model()->index(at.row(), (at.column() + 1) % columns));
        return;
    }
    // Generic names are stored as typed, while price groups and families are capitalised before
    // the save.
    if (m_config.which == Register::PriceGroups || m_config.which == Register::Families)
        registers::CapitaliseCurrent(reg(), QLatin1String(registers::registerDef(m_config.which).nameColumn));
    if (!save(m_config.saved))
        return;
    // Enter in editing mode thus saves and chooses in one step, leaving the panel closed.
    choose(Choice::ByEnter);
}

void LookupPanel::gridEscape()
{
    if (!m_open)
        return;
    if (m_mode == Mode::Selection)
        abandon();
    else
        cancelEditing(m_config.escaped);
}

bool LookupPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view.grid || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    // The keypad flag is masked off so that keypad Insert and Delete count the same as the main
    // keys.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        gridInsert();
        return true;
    }
    if (e->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
        gridCtrlDelete();
        return true;
    }
    if (widgets::isEnterKey(e)) {
        // From a cell being typed the Enter comes on here before the cell is
        // stored; the editor's closing acts on it.
        if (!cellBeingTyped(m_view.grid))
            gridEnter();
        // The Enter is consumed either way, so the grid never acts on it itself.
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        gridEscape();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Leaving a name column of a manufacturer being edited stores it capitalised;
// a trade name also becomes the company name when there is none.
void LookupPanel::columnLeft(const QModelIndex& current, const QModelIndex& previous)
{
    // Only a move to another column counts; moving up or down within the same column changes
    // nothing here.
    if (!m_open || m_mode != Mode::Editing || !previous.isValid() || current.column() == previous.column())
        return;
    ClientDataset& r = reg();
    // value() gives an empty field for a column outside the list, which matches neither name.
    const QString left = m_view.grid->datasetModel()->columns().value(previous.column()).field;
    if (left == QLatin1String("NOMEFANTASIA")) {
        registers::CapitaliseCurrent(r, left);
        // The company name is filled only while the row is being edited and still has none. For
        // example, a trade name set with NOME empty copies the trade name into NOME.
        if (r.state() != ClientDataset::Browse && r.asString(QStringLiteral("NOME")).isEmpty()
            && !r.asString(left).isEmpty()) {
            try {
                r.setValue(QStringLiteral("NOME"), r.asString(left));
            } catch (const NorvideError&) {
            }
        }
    } else if (left == QLatin1String("NOME")) {
        registers::CapitaliseCurrent(r, left);
    }
}
