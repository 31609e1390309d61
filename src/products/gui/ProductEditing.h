#pragma once
// New product and edit mode of the product screen: "&Novo", "Alterar",
// "Desfazer", the two toolbars, and the bar-code field dbedtDCB, the first
// field of a product and the place several operations return the focus to.
#include <QObject>
#include <QString>

class FormNorvide;
class QKeyEvent;
class TDM;

// The code "&Novo" gives, or why none can be formed.
struct NextCodeResult {
    bool ok = false;
    QString code;     // the next product code ("000124", "AB0124")
    QString prefix;   // ProductCodePrefix of the highest code
    QString problem;  // the message the user is shown when !ok
};

// The next free product code after the highest one in COMPONEN (every group).
// An empty table starts at 000001. A highest code from which no next code can
// be formed (not a number, nor two characters and a number), or a next code
// too long for the code column, is reported in `problem`. Database errors
// propagate.
NextCodeResult NextFreeProductCode(TDM& dm);

inline const QString kBlankRecordQuestion =
    QStringLiteral("Os campos \"Código\" e \"Descrição\" estão em branco,\rDeseja cancelar esse registro?");

class ProductEditing : public QObject {
    Q_OBJECT
public:
    // Parented to the window; attaches the handlers to their controls.
    explicit ProductEditing(FormNorvide& window);
    ~ProductEditing() override;

    // The handlers attached to a window (nullptr when none).
    static ProductEditing* of(const FormNorvide& window);

    // --- handlers, named after control and event ---
    void btn_NovoClick();           // "&Novo"
    void btn_AlterarClick();        // "Alterar"
    void btn_Cancelar_AltClick();   // "Desfazer"
    void dbedtDCBEnter();
    bool dbedtDCBKeyPress(QKeyEvent* e);  // true when consumed
    void dbedtDCBExit();

    // The edit-mode toolbar in the browse toolbar's place, and back.
    void showEditToolbar();
    void showBrowseToolbar();

    // Milliseconds "&Novo" waits before giving the bar code the focus.
    static constexpr int kBarCodeFocusDelay = 200;

private:
    FormNorvide& m_window;
};

// Creates the window's new/edit handlers once (later calls do nothing). The
// window's data modules must be set; the product browser's list helpers are
// used for the reloads.
void AttachProductEditing(FormNorvide& window);
