/*
 * Refreshes the product screen each time another product becomes current. ComponentesAfterScroll
 * gets the data part from ComponentesAfterScrollData, which returns whether the product is active
 * and whether the list has rows. It then sets the two active-state options and the buttons that
 * need a product from those flags. AttachProductRefresh runs it on every afterScroll of
 * dm.Componentes.
 */
#include "products/gui/ProductRefresh.h"

#include "data/DM.h"
#include "data/ProductData.h"
#include "products/ProductScreenState.h"
#include "products/gui/ProductScreenView.h"

#include <QPushButton>
#include <QRadioButton>

void ComponentesAfterScroll(TDM& dm, ProductScreenState& state, ProductScreenView& view)
{
    const QString columns = state.fiscalColumns();
    // The name is taken even when the sum or the lot reload fails after it.
    const AfterScrollResult data = ComponentesAfterScrollData(dm, state.settings.fiscalDatabasePath, columns,
                                                              &state.PreviousProductName);

    // The product starts as active, and only a false productActive turns both state.ProductActive
    // and the option to inactive, so the flag and the radio pair end up agreeing.
    view.rb_Cadastro_Ativo->setChecked(true);
    state.ProductActive = true;
    if (!data.productActive) {
        state.ProductActive = false;
        view.rb_Cadastro_Inativo->setChecked(true);
    }

    // Everything that needs a product is switched off first and only switched back on when
    // data.hasRows, so an empty list leaves "Alterar", "&Excluir" and the export button unusable.
    view.btn_Alterar->setEnabled(false);
    view.BotApagarComp->setEnabled(false);
    view.BitBtn16->hide();
    if (data.hasRows) {
        view.btn_Alterar->setEnabled(true);
        view.BotApagarComp->setEnabled(true);
        view.BitBtn16->show();
    }
}

void AttachProductRefresh(TDM& dm, ProductScreenState& state, ProductScreenView& view)
{
    // Addresses are captured rather than the objects. The data module and the state must therefore
    // live at least as long as the view, whose destruction ends the connection.
    TDM* d = &dm;
    ProductScreenState* s = &state;
    // The view is the context: the connection goes with the screen.
    QObject::connect(dm.Componentes, &ClientDataset::afterScroll, &view,
                     [d, s, v = &view](ClientDataset&) { ComponentesAfterScroll(*d, *s, *v); });
}
