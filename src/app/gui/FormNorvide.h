#pragma once
// The main window: owns the run-wide state of the session and the product
// screen. Subsystems attach their handlers to its controls (ui).
#include "base/Settings.h"
#include "app/gui/FormNorvideUi.h"

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <functional>

class TDM;
class TDM2;

// BORVANTE.INI was not found or could not be read: the program must stop
// before any window shows, telling the user message.
class IniMissing : public std::runtime_error {
public:
    explicit IniMissing(const QString& message) : std::runtime_error("BORVANTE.INI"), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// Values captured when a price field changes.
struct PriceSnapshot {
    QString priceGroup;  // up to 60 characters
    double values[4] = {0, 0, 0, 0};
    void clear() { *this = PriceSnapshot(); }
};

class FormNorvide : public QMainWindow {
    Q_OBJECT
public:
    // Runs the window creation: reads programFolder/BORVANTE.INI (throws
    // IniMissing), sizes and paints the window.
    FormNorvide(const QString& programFolder, const QString& workingFolder,
                const QStringList& startupCommandLine, QWidget* parent = nullptr);
    ~FormNorvide() override;

    // The data modules exist only after the window (start-up order).
    void setDataModules(TDM* dm, TDM2* dm2);
    TDM* dm() const { return m_dm; }
    TDM2* dm2() const { return m_dm2; }

    FormNorvideUi ui;

    // --- run-wide state ---
    SuiteSettings settings;
    QString workingFolder;
    QStringList StartupCommandLine;
    bool PriceEditingAllowed = false;
    int NormalFieldColour = 16777215;
    int FocusedFieldColour = 11075583;
    int ScreenColour = 0;
    QString LoginUserName;  // 60
    QString LoginStation;   // 2
    QString LoginCnpj;      // 14
    QString UserAccess;     // 100
    QString DescriptionMaxLength;
    bool NewProductPending = false;
    bool EditCancelled = false;
    bool DeletePasswordPending = false;
    bool RenameCheckArmed = false;
    bool NormaliseDescriptionOnEnter = false;
    bool RecalcPriceOnSave = false;
    bool LotInsertPending = false;
    bool EscCloseArmed = false;
    PriceSnapshot PriceChangeSnapshot;
    QString FiscalProductColumns;
    QString LotInsertColumns;
    // Product screen: remembered before the list is reloaded, and the
    // current product as it was when it became current.
    QString RememberedProductCode;
    QString RememberedProductName;
    bool RememberedActiveChoice = true;
    bool TableKeyMark = false;
    QString PreviousProductName;  // 70
    bool ProductActive = true;
    QString ProductCodePrefix;    // 2

    // --- shared helpers ---
    void LockProductFields();
    void UnlockProductFields();
    void DisableBrowseButtons();
    void EnableBrowseButtons();

    // The button the Esc key presses (none: nullptr). It is pressed only
    // while it can take the focus (visible and enabled).
    void setEscapeButton(QPushButton* button) { m_escapeButton = button; }
    QPushButton* escapeButton() const { return m_escapeButton; }

    // Paints a field's background (colour in the suite's encoding).
    static void paintField(QWidget* field, int bgrColour);

    // First activation; runs once (called by the first WindowActivate).
    void FormActivate();
    bool activated() const { return m_activated; }

    // Subsystems hook into the first activation and the login here.
    std::vector<std::function<void()>> onFirstActivation;  // after step 15

    // Products that the product screen shows: whole-list, searches... The
    // command-line step needs this before the login.
    void applyStartupCommandLine();

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;  // FormClose
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate(const QString& programFolder);
    void fillUnitAndListCombos();

    TDM* m_dm = nullptr;
    TDM2* m_dm2 = nullptr;
    QPointer<QPushButton> m_escapeButton;
    bool m_activated = false;
};
