#pragma once
// The controller of PainelEspecificacoes: "Especificações para C.Q." opens it
// over the product being created or edited, Timer1 refreshes its list every
// 3 s while it is open, "Excluir" (the grid's context menu) removes a link at
// once, "Novo" starts the specification editor and greys the panel until
// Timer3 restores its cream, "Voltar" closes it.
#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;
class QAction;
class QMenu;
class QTimer;
class QWidget;
class SpecificationsPanelView;
class TDM;

class SpecificationsPanel : public QObject {
    Q_OBJECT
public:
    // What the panel works with, besides its view and the data module.
    struct Parts {
        QAbstractButton* opener = nullptr;       // BitBtn1 of the edit toolbar
        QWidget* productScreen = nullptr;        // the panel fills it
        QTimer* refreshTimer = nullptr;          // Timer1
        QTimer* colourTimer = nullptr;           // Timer3
        QMenu* gridMenu = nullptr;               // PopupMenu2
        QAction* deleteAction = nullptr;         // Atualizar1, "Excluir"
        // DisableBrowseButtons (false) and EnableBrowseButtons (true).
        std::function<void(bool)> setBrowseButtonsEnabled;
        QString programFolder;                   // where the editor lies
    };

    SpecificationsPanel(SpecificationsPanelView& view, TDM& dm, const Parts& parts, QObject* parent = nullptr);
    ~SpecificationsPanel() override;

    bool isOpen() const { return m_open; }

    // --- handlers, named after control and event ---
    void BitBtn1Click();        // open
    void BitBtn7Click();        // "Voltar"
    void Atualizar1Click();     // "Excluir"
    void BitBtn14Click();       // "Novo"
    void DBNavigator2Click();   // the list's Refresh button
    void Timer1Timer();
    void Timer3Timer();

private:
    SpecificationsPanelView& m_view;
    TDM& m_dm;
    Parts m_parts;
    bool m_open = false;
};
