#pragma once
// The controller of one lookup panel (manufacturers, generic names, price
// groups, families): one class, configured by data. It opens the panel when
// the product field is left with a name its register does not hold, and runs
// the panel's two modes: selection (choose or abandon) and editing (the
// register maintained in place in the grid).
#include "registers/RegisterLookup.h"

#include <QObject>
#include <QPointer>
#include <functional>

class DBEdit;
class LookupPanelView;
class QKeyEvent;
class QModelIndex;
class QWidget;
class TDM;

// What the labels beside Cancela and Editar read after each step.
struct LookupLabels {
    const char* cancel;
    const char* edit;
};

struct LookupPanelConfig {
    registers::Register which;
    const char* dataSource;  // the register's data source in the data module
    LookupLabels insertKey;  // editing begun by the Insert key
    LookupLabels editar;     // editing begun by Editar
    LookupLabels saved;      // Salvar, or Enter in editing mode
    LookupLabels cancelled;  // Cancela in editing mode
    LookupLabels escaped;    // Esc in editing mode
};

namespace lookupconfigs {
const LookupPanelConfig& manufacturers();
const LookupPanelConfig& genericNames();
const LookupPanelConfig& priceGroups();
const LookupPanelConfig& families();
}  // namespace lookupconfigs

// The product screen's side of a panel.
struct LookupFields {
    DBEdit* field = nullptr;             // the product field
    QWidget* afterChoice = nullptr;      // focus after a choice
    QWidget* afterChoiceByOk = nullptr;  // price groups: by Ok the field again; else as afterChoice
    // False: leaving the field makes no check (a user without the price right
    // on the price group, or the editing being undone).
    std::function<bool()> checkApplies;
};

class LookupPanel : public QObject {
    Q_OBJECT
public:
    enum class Mode { Selection, Editing };

    LookupPanel(LookupPanelView& view, const LookupPanelConfig& config, TDM& dm, LookupFields fields,
                QObject* parent = nullptr);
    ~LookupPanel() override;

    Mode mode() const { return m_mode; }
    bool isOpen() const { return m_open; }

    // --- the product field ---
    void fieldExit();  // check on leaving

    // --- the panel ---
    void okClick();      // choose
    void cancelClick();  // abandon, or cancel editing
    void editClick();    // begin editing, or save

    // --- grid keys ---
    void gridInsert();
    void gridCtrlDelete();
    void gridEnter();
    void gridEscape();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Choice { ByOk, ByEnter };
    ClientDataset& reg() const;
    void open();
    void beginEditing(const LookupLabels& labels, bool byInsertKey);
    bool save(const LookupLabels& labels);
    void cancelEditing(const LookupLabels& labels);
    void toSelection(const LookupLabels& labels);
    void choose(Choice how);
    void abandon();
    void close(QWidget* focus);
    void applyMode();
    void setLabels(const LookupLabels& labels);
    void finishCellEditing();
    void columnLeft(const QModelIndex& current, const QModelIndex& previous);

    LookupPanelView& m_view;
    const LookupPanelConfig& m_config;
    TDM& m_dm;
    LookupFields m_fields;
    Mode m_mode = Mode::Selection;
    bool m_open = false;
};
