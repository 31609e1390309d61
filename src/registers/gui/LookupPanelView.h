#pragma once
// One lookup panel: a register (manufacturers, generic names, price groups,
// families) in a grid, with its three buttons and their labels. The four
// panels are this one view, each configured by its layout.
#include "widgets/OverlayPanel.h"
#include <QFrame>
#include <QRect>
#include <QString>
#include <QVector>

class DBGrid;
class QLabel;
class QPushButton;

struct LookupPanelLayout {
    struct Column {
        const char* field;
        const char* title;
        int width;
        bool bold = false;
    };
    struct Button {
        const char* name;
        const char* labelName;
        const char* labelText;
    };
    const char* panelName;
    QRect geometry;
    const char* titleName;
    const char* title;
    const char* gridName;
    QRect gridGeometry;
    QVector<Column> columns;
    const char* hintName = nullptr;  // none: no hint line
    const char* hintText = nullptr;
    Button ok, cancel, edit;
    QRect okGeometry;  // the other two buttons follow it downwards
    int buttonStep;
    int labelWidth;
    bool activeKeysBox = false;  // manufacturers: the keys box of editing mode
};

class LookupPanelView : public widgets::OverlayPanel {
    Q_OBJECT
public:
    LookupPanelView(const LookupPanelLayout& layout, QWidget* parent = nullptr);

    QLabel* title = nullptr;
    DBGrid* grid = nullptr;
    QLabel* hint = nullptr;  // absent on some panels
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* edit = nullptr;
    QLabel* okLabel = nullptr;
    QLabel* cancelLabel = nullptr;
    QLabel* editLabel = nullptr;
    // Editing mode's active keys (manufacturers only; else null).
    QFrame* activeKeys = nullptr;
    QLabel* activeKeysTitle = nullptr;
    QLabel* activeKeysIns = nullptr;
    QLabel* activeKeysCtrlDel = nullptr;
};

namespace lookuplayouts {
const LookupPanelLayout& manufacturers();  // Painel_Opcoes_de_Fabricantes
const LookupPanelLayout& genericNames();   // Painel_Opcoes_de_Nomes_Cientificos
const LookupPanelLayout& priceGroups();    // Painel_Opcoes_de_Grupos_de_Preco
const LookupPanelLayout& families();       // Painel_Opcoes_de_Familias
}  // namespace lookuplayouts
