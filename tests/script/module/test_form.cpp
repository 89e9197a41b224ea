/*
 * Builds in code a form whose handlers give the driver's scripts something observable to drive.
 * Showing the form opens the connection and loads the result of GetImposto into cdsImposto;
 * dtsImposto passes that data set to the edit, the navigator and the grid. Most handlers leave
 * their outcome in the caption of lblResultado, where a script can read it, while turning to the
 * second page also makes a server call that depends on the current row.
 */
#include "test_form.h"

#include <type_traits>

#include "base/exceptions.h"
#include "brv/consiste.h"
#include "brv/net_connection.h"
#include "datactl/db_column.h"
#include "datactl/db_edit.h"
#include "datactl/db_grid.h"
#include "datactl/db_navigator.h"
#include "dataset/client_data_set.h"
#include "dataset/data_source.h"
#include "dataset/field.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/dialog_service.h"
#include "ui/edit.h"
#include "ui/label.h"
#include "ui/page_control.h"
#include "ui/tab_sheet.h"

namespace {

// The form is passed as the owner and parent is the control it is placed in, which differ for
// controls on a tab sheet. A negative tabOrder leaves the order as it is.
template <class T>
T* make(TfrmTeste* form, TWinControl* parent, const char* name, int tabOrder = -1) {
  T* control = new T(form);
  control->Name = name;
  control->SetParent(parent);
  // Decided at compile time, so that a T not derived from TWinControl needs no SetTabOrder.
  if constexpr (std::is_base_of_v<TWinControl, T>) {
    if (tabOrder >= 0) control->SetTabOrder(tabOrder);
  }
  return control;
}

}  // namespace

TfrmTeste::TfrmTeste(TComponent* owner) : TForm(owner) {
  Name = "frmTeste";
  SetCaption("Teste");
  edtNome = make<TEdit>(this, this, "edtNome", 0);
  chbAtivo = make<TCheckBox>(this, this, "chbAtivo", 1);
  chbAtivo->SetCaption("Ativo");
  chbAtivo->SetChecked(true);
  cbbTipo = make<TComboBox>(this, this, "cbbTipo", 2);
  cbbTipo->Style = csDropDownList;
  for (const char* item : {"Municipal", "Estadual", "Federal"}) cbbTipo->Items.Add(item);
  pgcPaginas = make<TPageControl>(this, this, "pgcPaginas", 3);
  tshUm = new TTabSheet(this);
  tshUm->Name = "tshUm";
  tshUm->SetPageControl(pgcPaginas);
  tshDois = new TTabSheet(this);
  tshDois->Name = "tshDois";
  tshDois->SetPageControl(pgcPaginas);
  pgcPaginas->SetActivePage(tshUm);
  btnExcluir = make<TButton>(this, tshUm, "btnExcluir", 0);
  btnExcluir->SetCaption("Excluir");
  lblResultado = make<TLabel>(this, this, "lblResultado");
  cdsImposto = new TClientDataSet(this);
  cdsImposto->Name = "cdsImposto";
  dtsImposto = new TDataSource(this);
  dtsImposto->Name = "dtsImposto";
  dtsImposto->SetDataSet(cdsImposto);
  dbeNome = make<TDBEdit>(this, this, "dbeNome", 4);
  dbeNome->SetDataSource(dtsImposto);
  dbeNome->SetDataField("NMIMPOSTO");
  dbnPadrao = make<TDBNavigator>(this, this, "dbnPadrao");
  dbnPadrao->SetDataSource(dtsImposto);
  dbgImposto = make<TDBGrid>(this, tshDois, "dbgImposto", 0);
  dbgImposto->SetDataSource(dtsImposto);
  for (const char* field : {"CDIMPOSTO", "NMIMPOSTO"}) dbgImposto->Columns().Add()->FieldName = field;
  // Index 1 is NMIMPOSTO, the second column added above; changing the order of that list moves the
  // button to another field.
  dbgImposto->Columns()[1]->ButtonStyle = cbsEllipsis;
  dbgImposto->OnTitleClick = [this](TColumn* column) { lblResultado->SetCaption(column->FieldName); };
  dbgImposto->OnEditButtonClick = [this](TObject*) { lblResultado->SetCaption("Botão"); };
  netTeste = new TNetConnection(this);
  netTeste->Name = "netTeste";
  netTeste->ServerName = "Ger00400.rdmImposto";
  netTeste->ThrowException = false;

  // The handlers from here on are set after the controls are filled, so checking the box or
  // choosing the first page above does not run them. The exception thrown here is what keeps the
  // focus in an empty edit.
  edtNome->OnExit = [this](TObject*) {
    if (edtNome->Text().empty()) throw Exception("Informe o nome.");
  };
  chbAtivo->OnClick = [this](TObject*) { edtNome->SetEnabled(chbAtivo->Checked()); };
  cbbTipo->OnChange = [this](TObject*) { lblResultado->SetCaption(cbbTipo->Text()); };
  pgcPaginas->OnChange = [this](TObject*) {
    lblResultado->SetCaption(pgcPaginas->ActivePage()->Name);
    // The second page lists the current tax's calculation base.
    if (pgcPaginas->ActivePage() == tshDois) {
      const std::string code = cdsImposto->FieldByName("CDIMPOSTO")->AsString();
      CheckResultServ(netTeste->AppServer().Call("GetBaseCalc", {false, code, "E", ""}), true, 0);
    }
  };
  btnExcluir->OnClick = [this](TObject*) { btnExcluirClick(); };
  OnShow = [this](TObject*) { FormShow(); };
  // caFree makes closing destroy the form, so the next opening builds a new one and fetches the
  // taxes again.
  OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
}

// The connection is opened before its AppServer is used.
void TfrmTeste::FormShow() {
  netTeste->Open();
  cdsImposto->SetData(CheckResultServ(netTeste->AppServer().Call("GetImposto"), true, 0));
}

// Removes the row from the client data set only; no change is sent to the server, so a form opened
// later shows the tax again.
void TfrmTeste::btnExcluirClick() {
  // Any result other than mrYes leaves both the row and the caption as they were.
  if (MessageDlg("Excluir o imposto " + cdsImposto->FieldByName("CDIMPOSTO")->AsString() + "?",
                 mtConfirmation, {mbYes, mbNo}, 0) != mrYes) {
    return;
  }
  cdsImposto->Delete();
  lblResultado->SetCaption("Excluído");
}
