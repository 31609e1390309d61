/*
 * Shows a bold, centred caption in a fixed box. Each caption change shows the box, repaints it and
 * runs pending events at once; an empty caption hides it.
 */
#include "products/gui/WaitPanelView.h"

#include "widgets/PanelBuilder.h"

#include <QCoreApplication>
#include <QLabel>

using namespace panelui;

WaitPanelView::WaitPanelView(QWidget* parent) : QFrame(parent)
{
    stylePanel(this, "PainelAguarde", QRect(200, 140, 400, 130));
    lbl_Aguarde = label(this, "lbl_Aguarde", QString(), 10, 50, 380, 24);
    lbl_Aguarde->setAlignment(Qt::AlignCenter);
    QFont f = lbl_Aguarde->font();
    f.setBold(true);
    lbl_Aguarde->setFont(f);
}

void WaitPanelView::showCaption(const QString& caption)
{
    if (caption.isEmpty()) {
        hide();
        // Running events after the hide lets the area under the panel repaint before the caller
        // goes on.
        QCoreApplication::processEvents();
        return;
    }
    lbl_Aguarde->setText(caption);
    if (!isVisible()) {
        // The panel is placed again each time it reappears, so it always comes back at 200,140
        // with size 400×130.
        setGeometry(200, 140, 400, 130);
        show();
        raise();
    }
    // Painted now: the statements that follow hold the event loop.
    repaint();
    // User input is not handled in this call; it stays queued while the work goes on.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
