#include "module/accounting/person_type_events.h"

#include "brv/consiste.h"
#include "dataset/client_data_set.h"
#include "dataset/data_source.h"
#include "dataset/field.h"
#include "module/accounting/person_types.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

namespace {

// The command states of the kind's page while it shows, and the other kinds' pages closed
// while this one is edited.
void personTypeStateChange(TfrmImposto& f, const PersonType& type) {
  if (f.pgcPadrao->ActivePage() == f.tshContab && f.pgcContaContabil->ActivePage() == type.page) {
    f.ControlaBotoes(type.source);
  }
  f.HabilitaPaginasPessoa();
}

// Completes the kind's row before its post: the tax and the kind's code, then every null field
// (blank texts included) holds the kind's filler, so that no stored field is null.
void completaLinhaPessoa(TfrmImposto& f, const PersonType& type) {
  TClientDataSet& list = *type.list;
  list.FieldByName("CDIMPOSTO")->SetAsString(f.CodigoImposto());
  list.FieldByName("IDTPIJURIMPO")->SetAsString(type.code);
  Seta_Campo_Null(list);
  for (TField* field : list.Fields()) {
    if (field->IsNull()) field->SetAsString(type.filler);
  }
}

}  // namespace

void BindPersonTypeEvents(TfrmImposto& f, const PersonType& type) {
  for (const AccountRow& row : type.accounts) f.BindAccountRow(row);
  TClientDataSet& list = *type.list;
  list.BeforePost = [&f, type](TDataSet*) { completaLinhaPessoa(f, type); };
  list.AfterPost = [&f, type](TDataSet*) {
    f.SaveChanges(*type.list, type.saveMethod, "CCTBIMPFORN");
    // Only after a save that did not fail.
    f.pgcPadraoChange(f.pgcPadrao);
  };
  list.AfterDelete = [&f, type](TDataSet*) {
    f.SaveChanges(*type.list, type.saveMethod, "CCTBIMPFORN");
  };
  // The row returns to its last saved state.
  list.AfterCancel = [type](TDataSet*) { type.list->CancelUpdates(); };
  type.source->OnStateChange = [&f, type](TComponent*) { personTypeStateChange(f, type); };
}

}  // namespace ger::module
