// Creation, first show and closing of the register, and its connection to the server.
#include "module/shell/frm_imposto.h"

#include "base/scope_exit.h"
#include "brv/ado_ib_query.h"
#include "brv/borvane.h"
#include "brv/net_connection.h"
#include "brv/show_avi.h"
#include "brv/wait_animation.h"
#include "datactl/db_check_box.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/accounting/person_types.h"
#include "module/register/page_menus.h"
#include "module/shell/unit_variables.h"
#include "ui/application.h"
#include "ui/combo_box.h"

namespace ger::module {

namespace {

// Disconnecting is asked again while the connection still reports itself connected, but not
// without end: a connection that never reports itself closed must not hang the close.
constexpr int kDisconnectAttempts = 10;

// The account fields of a person-type list that take the chart picture.
const char* const kPersonTypeAccountFields[] = {"CDCCTBATIVIF", "CDCCTBDADMIF", "CDCCTBPASSIF",
                                                "CDCCTBDESPIF"};

}  // namespace

void TfrmImposto::FormCreate(TObject* Sender) {
  TfrmPadrao::FormCreate(Sender);
  {
    const auto wait = showWaitAnimation(Application->MainForm, taProcessando);
    netImposto->SetConnected(true);
  }
  cdsBaseCalc->FieldByName("NMENCARGO")->Tag = 1;
  cdsBaseCalc->FieldByName("NMIMPOSBCAL")->Tag = 1;
  // The chart-of-accounts picture is asked once per field, in a fixed order.
  for (const char* field : {"CDCCTBLPASS", "CDCCTBLATIV", "CDCCTBLDESP", "CDCCTBLDADM"}) {
    cdsImposto->FieldByName(field)->EditMask = DBPict(ptContCtbl);
  }
  qryContCtbl->FieldByName("CDCONTCTBL")->EditMask = DBPict(ptContCtbl);
  for (const PersonType& type : PersonTypes(*this)) {
    for (const char* field : kPersonTypeAccountFields) {
      type.list->FieldByName(field)->EditMask = DBPict(ptContCtbl);
    }
  }
  dckIDACPRODENTRNF->SetVisible(false);
  cbbEntSai->SetItemIndex(0);
  cbbEntSai->Tag = 0;
}

void TfrmImposto::netImpostoBeforeConnect(TObject*) {
  netImposto->Host = WebURL();
  netImposto->Port = WebPort();
}

void TfrmImposto::FormShow(TObject*) {
  if (IsEditState(dtsPadrao->State())) return;
  Fetch(*cdsImposto, "GetImposto");
  {
    // The dependent lists leave the commands alone while the first data loads; a failed fetch
    // must not leave them so afterwards.
    const ValueRollback loading(Ger00400::boOpen, true);
    Fetch(*cdsImposApur, "GetImposApur", {CodigoImposto()});
    Fetch(*cdsParamGeral, "GetParamGeral");
    if (cdsImposto->IsEmpty()) {
      ComandosListaVazia();
      for (const PageMenu& entry : MainPageMenus(*this)) entry.menu->SetEnabled(false);
    }
  }
  cdsBaseCalc->FieldByName("NMENCARGO")->Tag = 1;
  scbFormulario->HorzScrollPosition = 0;
}

void TfrmImposto::FormClose(TObject* Sender, TCloseAction& Action) {
  for (int attempt = 0; attempt < kDisconnectAttempts && netImposto->Connected(); ++attempt) {
    netImposto->SetConnected(false);
  }
  Ger00400::boIdCriado = false;
  TfrmPadrao::FormClose(Sender, Action);
}

void TfrmImposto::FormCloseQuery(TObject*, bool& CanClose) {
  // Closing drops whatever is being edited, the tax or any of its lists: only after the user
  // has confirmed it; declined, the form stays with every edit as it was.
  std::vector<TClientDataSet*> edited;
  for (TComponent* component : Components()) {
    auto* dataSet = dynamic_cast<TClientDataSet*>(component);
    if (dataSet && dataSet != cdsImposto && IsEditState(dataSet->State())) edited.push_back(dataSet);
  }
  // The tax last: its lists hang on it.
  if (IsEditState(cdsImposto->State())) edited.push_back(cdsImposto);
  if (edited.empty()) return;
  if (!ConfirmaPadrao("Canc")) {
    CanClose = false;
    return;
  }
  for (TClientDataSet* dataSet : edited) dataSet->Cancel();
}

void TfrmImposto::FormKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  if (Key == VK_F10 && Shift.Contains(ssCtrl)) {
    Key = 0;
    return;
  }
  TfrmPadrao::FormKeyDown(Sender, Key, Shift);
}

}  // namespace ger::module
