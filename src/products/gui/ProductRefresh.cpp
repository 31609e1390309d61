#include "products/gui/ProductRefresh.h"

#include "app/gui/FormNorvide.h"
#include "data/DM.h"
#include "data/ProductData.h"

#include <QPushButton>
#include <QRadioButton>

void ComponentesAfterScroll(FormNorvide& window)
{
    TDM* dm = window.dm();
    if (!dm)
        return;
    // The column list is stored at the first activation; a list opened before
    // that (never in practice) still gets a usable select.
    const QString columns =
        window.FiscalProductColumns.isEmpty() ? FiscalProductColumns() : window.FiscalProductColumns;
    // The name is taken even when the sum or the lot reload fails after it.
    const AfterScrollResult data =
        ComponentesAfterScrollData(*dm, window.settings.fiscalDatabasePath, columns, &window.PreviousProductName);

    FormNorvideUi& ui = window.ui;
    ui.rb_Cadastro_Ativo->setChecked(true);
    window.ProductActive = true;
    if (!data.productActive) {
        window.ProductActive = false;
        ui.rb_Cadastro_Inativo->setChecked(true);
    }

    ui.btn_Alterar->setEnabled(false);
    ui.BotApagarComp->setEnabled(false);
    ui.BitBtn16->hide();
    if (data.hasRows) {
        ui.btn_Alterar->setEnabled(true);
        ui.BotApagarComp->setEnabled(true);
        ui.BitBtn16->show();
    }
}

void AttachProductRefresh(FormNorvide& window)
{
    if (!window.dm())
        return;
    FormNorvide* w = &window;
    window.dm()->Componentes->afterScroll = [w](ClientDataset&) { ComponentesAfterScroll(*w); };
}
