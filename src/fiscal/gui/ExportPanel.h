#pragma once
// The controlled-product export panel PainelExportarSNGPC: opened from the
// product screen by "Exportar p/ SNGPC", pre-filled from the product, and
// "Incluir na lista do SNGPC" adds the row to REGMS. The product screen is
// reached only through the hooks it is given.
#include "fiscal/ControlledExport.h"

#include <QObject>
#include <functional>

class ExportPanelView;
class QAbstractButton;
class TDM;

// What the panel needs of the product screen.
struct ExportPanelHost {
    QAbstractButton* openButton = nullptr;                // "Exportar p/ SNGPC"
    std::function<fiscal::ExportSource()> product;        // the product's fields as shown
    std::function<void(bool enabled)> setScreenEnabled;   // the screen's buttons while the panel is open
};

class ExportPanel : public QObject {
    Q_OBJECT
public:
    ExportPanel(ExportPanelView& view, TDM& dm, ExportPanelHost host, QObject* parent = nullptr);

    // --- handlers, named after control and event ---
    void BitBtn16Click();  // "Exportar p/ SNGPC": opens the panel
    void BitBtn17Click();  // "Cancelar": closes it
    void BitBtn18Click();  // "Incluir na lista do SNGPC"

private:
    fiscal::RegmsEntry entry() const;

    ExportPanelView& m_view;
    TDM& m_dm;
    ExportPanelHost m_host;
};
