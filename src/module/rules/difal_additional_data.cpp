// The interstate-difference states and the additional data of outgoing invoices: the radio
// buttons and list buttons of the three list fields, and the additional-data box.
#include <initializer_list>
#include <vector>

#include "brv/ado_ib_query.h"
#include "brv/btn_pesquisa.h"
#include "brv/pesquisa.h"
#include "datactl/db_check_box.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_memo.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "dataset/field.h"
#include "module/rules/list_field_group.h"
#include "module/shell/frm_imposto.h"
#include "ui/radio_button.h"

namespace ger::module {

namespace {

// Only a browsing dataset is switched to edit; an edit or insert already under way goes on as it
// is.
void editaSeNavegando(TfrmImposto& form) {
  if (form.cdsImposto->State() == TDataSetState::dsBrowse) form.cdsImposto->Edit();
}

// The list fields differ only in these rows, so MarcaOpcaoLista and EscolheLista serve them all.
// Both state groups share one query and take their dialog caption from btpEstado, but each has its
// own working list.
std::vector<ListFieldGroup> grupos(TfrmImposto& form) {
  TADOIBQuery* const qryEstado = form.qryPesqEstado;
  // The query pointer is captured by value because the lambda outlives this call inside the click
  // handlers. Closing first makes the new parameters take effect on a query that is already open.
  const auto estados = [qryEstado] {
    qryEstado->Close();
    qryEstado->ParamByName("P_SGESTADO").SetAsString(std::string());
    qryEstado->ParamByName("P_TSGESTADO").SetAsString("T");
    qryEstado->Open();
  };
  TADOIBQuery* const qryTipo = form.qryTipoOperac;
  const auto tiposOperacao = [qryTipo] {
    qryTipo->Close();
    qryTipo->Open();
  };
  return {{form.rdgTodos, form.rdgLista, form.rdgNenhum, form.btpEstado, "DSESTCALCDIFAL",
           form.dtsEstado, "SGESTADO", form.btpEstado, estados, &form.ListaDeTrabalho(0)},
          {form.rbtTodosDentro, form.rbtListaDentro, form.rbtNenhumDentro, form.btnEstadoDentro,
           "DSESTDIFALDENT", form.dtsEstado, "SGESTADO", form.btpEstado, estados,
           &form.ListaDeTrabalho(1)},
          {form.rbtTodosDADOSADICTPOP, form.rbtListaDADOSADICTPOP, nullptr,
           form.btnDADOSADICTPOP, "DSVRDADOSADICTPOP", form.dtsTipoOperac, "CDTIPOOPER",
           form.btnDADOSADICTPOP, tiposOperacao, &form.ListaDeTrabalho(2)}};
}

}  // namespace

void TfrmImposto::MarcaOpcaoLista(const ListFieldGroup& group, TRadioButton* clicked) {
  if (clicked == group.lista) {
    // The list is stored only through the list button.
    group.button->SetEnabled(group.lista->Checked());
    return;
  }
  group.button->SetEnabled(!clicked->Checked());
  if (!clicked->Checked()) return;
  editaSeNavegando(*this);
  cdsImposto->FieldByName(group.field)->SetAsString(clicked == group.todos ? "T" : "N");
}

void TfrmImposto::EscolheLista(const ListFieldGroup& group) {
  group.openRows();
  editaSeNavegando(*this);
  std::string& list = *group.list;
  TField* const field = cdsImposto->FieldByName(group.field);
  // The dialog starts from the stored value, whatever an earlier pick left in the working list.
  // The field is written only when PesquisaLista returns true.
  list = field->AsString();
  const std::string caption = group.caption->Title + "|" + group.caption->EmptyError;
  if (PesquisaLista(group.source, group.key, caption, list, false)) field->SetAsString(list);
}

void TfrmImposto::dckIDGERVRDADOSADICClick(TObject*) {
  if (!IsEditing(*cdsImposto)) return;
  const bool gera = dckIDGERVRDADOSADIC->Checked();
  cdsImposto->FieldByName("IDGERVRDADOSADIC")->SetAsString(gera ? "S" : "N");
  TField* const tipos = cdsImposto->FieldByName("DSVRDADOSADICTPOP");
  if (gera) {
    tipos->SetAsString("T");
    rbtTodosDADOSADICTPOP->SetChecked(true);
  } else {
    // The kind of information and the legal basis are kept for when the option comes back.
    tipos->Clear();
    rbtTodosDADOSADICTPOP->SetChecked(false);
    rbtListaDADOSADICTPOP->SetChecked(false);
  }
  rbtTodosDADOSADICTPOP->SetEnabled(gera);
  rbtListaDADOSADICTPOP->SetEnabled(gera);
  btnDADOSADICTPOP->SetEnabled(false);
  dbcIDTPINFODADOSADIC->SetEnabled(gera);
  dbmDSBASELEGALDADOSADIC->SetEnabled(gera);
}

// The strings are emptied in place, so the pointers to them held by the bound groups stay valid.
void TfrmImposto::LimpaListasDifal() {
  for (std::string& list : m_listasDifal) list.clear();
}

std::string& TfrmImposto::ListaDeTrabalho(int group) {
  return m_listasDifal[static_cast<std::size_t>(group)];
}

void TfrmImposto::bindDifalHandlers() {
  // The vector is a temporary, so each handler captures its own copy of the group; a reference
  // would dangle after this call.
  for (const ListFieldGroup& group : grupos(*this)) {
    for (TRadioButton* button : {group.todos, group.lista, group.nenhum}) {
      if (!button) continue;
      button->OnClick = [this, group, button](TObject*) { MarcaOpcaoLista(group, button); };
    }
    group.button->OnClick = [this, group](TObject*) { EscolheLista(group); };
  }
  dckIDGERVRDADOSADIC->OnClick = [this](TObject* Sender) { dckIDGERVRDADOSADICClick(Sender); };
}

}  // namespace ger::module
