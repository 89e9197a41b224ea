/*
 * Registers the component classes of this folder with the design loader under their own class
 * names, so one call makes them known to it; a further class needs its header and its own line
 * here.
 */
#include "brv/brv_classes.h"

#include "base/design_loader.h"
#include "brv/ado_ib_query.h"
#include "brv/btn_pesquisa.h"
#include "brv/button_flat.h"
#include "brv/custom_page_control98.h"
#include "brv/db_date_edit_plus.h"
#include "brv/messages.h"
#include "brv/net_connection.h"

void RegisterBrvClasses() {
  RegisterComponentClass<TADOIBQuery>("TADOIBQuery");
  RegisterComponentClass<TBtnPesquisa>("TBtnPesquisa");
  RegisterComponentClass<TButtonFlat>("TButtonFlat");
  RegisterComponentClass<TCustomPageControl98>("TCustomPageControl98");
  RegisterComponentClass<TDBDateEditPlus>("TDBDateEditPlus");
  RegisterComponentClass<TMessages>("TMessages");
  RegisterComponentClass<TNetConnection>("TNetConnection");
}
