#include "module/history/frm_hist_imposto.h"

#include "base/date_time.h"
#include "base/design_loader.h"
#include "base/exceptions.h"
#include "datactl/db_grid.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/history/recorded_change.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/module_designs.h"
#include "module/shell/server_calls.h"
#include "ui/button.h"

namespace ger::module {

namespace {

// The stored table of the tax record: only its changes can be restored into the register.
constexpr const char* kTaxTable = "IMPOSTO";

std::string operationName(const std::string& code) {
  if (code == "I") return "Inclusão";
  if (code == "A") return "Alteração";
  if (code == "E") return "Exclusão";
  return code;
}

// The value of a recorded column as the field takes it: dates are recorded as ISO texts.
Variant fieldValue(const TField& field, const Variant& recorded) {
  if (!recorded.isNull() && field.DataType() == FieldType::DateTime &&
      recorded.type() == VarType::String) {
    return Variant(IsoToDateTime(recorded.toString()));
  }
  return recorded;
}

}  // namespace

TfrmHistImposto::TfrmHistImposto(TComponent* owner) : TForm(owner) {
  LoadDesign(*this, {FrmHistImpostoDesign()});
  cdsHistorico = BindComponent<TClientDataSet>(*this, "cdsHistorico");
  cdsAlteracoes = BindComponent<TClientDataSet>(*this, "cdsAlteracoes");
  cdsCampos = BindComponent<TClientDataSet>(*this, "cdsCampos");
  dbgAlteracoes = BindComponent<TDBGrid>(*this, "dbgAlteracoes");
  dbgCampos = BindComponent<TDBGrid>(*this, "dbgCampos");
  btnRestaurar = BindComponent<TButton>(*this, "btnRestaurar");
  btnFechar = BindComponent<TButton>(*this, "btnFechar");

  OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
  cdsAlteracoes->AfterScroll = [this](TDataSet*) { showSelectedFields(); };
  btnRestaurar->OnClick = [this](TObject*) { restoreSelected(); };
  btnFechar->OnClick = [this](TObject*) { Close(); };
}

TfrmHistImposto::~TfrmHistImposto() = default;

void TfrmHistImposto::MostraHistorico(TfrmImposto& register_) {
  m_register = &register_;
  m_tax = register_.cdsImposto->FieldByName("CDIMPOSTO")->AsString();
  SetCaption("Histórico de alterações - " + m_tax + " " +
             register_.cdsImposto->FieldByName("NMIMPOSTO")->AsString());
  FetchInto(*register_.netImposto, *cdsHistorico, "GetHistorico", {m_tax});
  fillChanges();
}

// One line per recorded change, in the server's order (newest first), with the date in local
// time and the operation by name.
void TfrmHistImposto::fillChanges() {
  cdsAlteracoes->Close();
  cdsAlteracoes->CreateDataSet();
  cdsAlteracoes->DisableControls();
  for (cdsHistorico->First(); !cdsHistorico->Eof(); cdsHistorico->Next()) {
    cdsAlteracoes->Append();
    cdsAlteracoes->FieldByName("DATA")->SetAsString(
        UtcToLocalText(cdsHistorico->FieldByName("DTHISTORICO")->AsDateTime()));
    cdsAlteracoes->FieldByName("USUARIO")->SetAsString(
        cdsHistorico->FieldByName("NMUSUARIO")->AsString());
    cdsAlteracoes->FieldByName("LISTA")->SetAsString(
        cdsHistorico->FieldByName("NMTABELA")->AsString());
    const std::string operation = cdsHistorico->FieldByName("IDOPERACAO")->AsString();
    cdsAlteracoes->FieldByName("IDOPERACAO")->SetAsString(operation);
    cdsAlteracoes->FieldByName("OPERACAO")->SetAsString(operationName(operation));
    cdsAlteracoes->FieldByName("DSALTERACAO")->SetAsString(
        cdsHistorico->FieldByName("DSALTERACAO")->AsString());
    cdsAlteracoes->Post();
  }
  cdsAlteracoes->MergeChangeLog();
  cdsAlteracoes->EnableControls();
  cdsAlteracoes->First();
  showSelectedFields();
}

// The fields of the selected change with their labels in the register (the column name where
// the register shows no such field), old and new value side by side.
void TfrmHistImposto::showSelectedFields() {
  // The lines being filled in scroll too; the fields follow once a whole line is there.
  if (IsEditState(cdsAlteracoes->State())) return;
  cdsCampos->Close();
  cdsCampos->CreateDataSet();
  if (cdsAlteracoes->RecordCount() > 0 && m_register) {
    const bool taxRecord = cdsAlteracoes->FieldByName("LISTA")->AsString() == kTaxTable;
    for (const ChangedColumn& changed :
         ParseRecordedChange(cdsAlteracoes->FieldByName("DSALTERACAO")->AsString())) {
      const TField* field = taxRecord ? m_register->cdsImposto->FindField(changed.column) : nullptr;
      cdsCampos->Append();
      cdsCampos->FieldByName("CAMPO")->SetAsString(field ? field->DisplayName() : changed.column);
      cdsCampos->FieldByName("ANTERIOR")->SetAsString(RecordedValueText(changed.before));
      cdsCampos->FieldByName("NOVO")->SetAsString(RecordedValueText(changed.after));
      cdsCampos->Post();
    }
    cdsCampos->MergeChangeLog();
    cdsCampos->First();
  }
  btnRestaurar->SetEnabled(cdsAlteracoes->RecordCount() > 0 &&
                           cdsAlteracoes->FieldByName("LISTA")->AsString() == kTaxTable &&
                           cdsAlteracoes->FieldByName("IDOPERACAO")->AsString() == "A");
}

// Puts the selected change's old values into the tax, in edit on the record page, and hands the
// register to the user, who confirms (with every check of a save) or cancels.
void TfrmHistImposto::restoreSelected() {
  if (!btnRestaurar->Enabled()) return;
  TfrmImposto& form = *m_register;
  if (IsEditState(form.cdsImposto->State())) {
    throw Exception("O imposto está em edição no cadastro: confirme ou cancele antes de restaurar.");
  }
  if (!form.cdsImposto->Locate("CDIMPOSTO", Variant(m_tax))) {
    throw Exception("O imposto " + m_tax + " não está mais no cadastro.");
  }
  const std::vector<ChangedColumn> columns =
      ParseRecordedChange(cdsAlteracoes->FieldByName("DSALTERACAO")->AsString());
  form.MostraPagina(form.tshFormulario);
  form.pgcPadraoChange(form.pgcPadrao);
  form.sbtAlterarClick(form.sbtAlterar);
  if (!IsEditState(form.cdsImposto->State())) return;
  for (const ChangedColumn& changed : columns) {
    if (TField* field = form.cdsImposto->FindField(changed.column)) {
      field->SetValue(fieldValue(*field, changed.before));
    }
  }
  Close();
  form.Show();
}

}  // namespace ger::module
