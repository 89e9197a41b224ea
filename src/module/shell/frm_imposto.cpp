/*
 * Builds the tax register's form, wires its events and gives its other methods short ways to the
 * server and the message table. Server calls share the connection netImposto; message keys are
 * looked up in msgPadrao, except the standard confirmations, which use msgMensagensPadroes.
 */
#include "module/shell/frm_imposto.h"

#include "base/design_loader.h"
#include "brv/consiste.h"
#include "module/assessment/assessment_handlers.h"
#include "module/register/page_dispatch.h"
#include "module/shell/frm_imposto_component_types.h"
#include "module/shell/module_designs.h"
#include "module/shell/server_calls.h"
#include "module/shell/unit_variables.h"

namespace ger::module {

TfrmImposto::TfrmImposto(TComponent* owner) : TfrmPadrao(owner, {FrmImpostoDesign()}) {
  // This order matters: component members are nullptr until bound, and bindHandlers dereferences
  // them at once. The dispatcher exists before any handler is attached, because Paginas()
  // dereferences m_paginas.
  bindComponents();
  m_paginas = std::make_unique<PageDispatch>(*this);
  bindHandlers();
}

// Defined here because the header only forward-declares PageDispatch, and unique_ptr needs the
// complete type to delete it.
TfrmImposto::~TfrmImposto() = default;

void TfrmImposto::bindComponents() {
// One assignment per listed component: an entry (TDBEdit, dbeBenefic) becomes dbeBenefic =
// BindComponent<TDBEdit>(*this, "dbeBenefic"), so a member renamed in the list must be renamed in
// the design too.
#define FRM_IMPOSTO_BIND(Class, Name) Name = BindComponent<Class>(*this, #Name);
  FRM_IMPOSTO_COMPONENTS(FRM_IMPOSTO_BIND)
#undef FRM_IMPOSTO_BIND
}

void TfrmImposto::bindHandlers() {
  OnShow = [this](TObject* Sender) { FormShow(Sender); };
  OnCloseQuery = [this](TObject* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
  netImposto->BeforeConnect = [this](TObject* Sender) { netImpostoBeforeConnect(Sender); };

  cdsImposto->OnNewRecord = [this](TDataSet* DataSet) { cdsImpostoNewRecord(DataSet); };
  cdsImposto->BeforePost = [this](TDataSet* DataSet) { cdsImpostoBeforePost(DataSet); };
  cdsImposto->AfterPost = [this](TDataSet* DataSet) { cdsImpostoAfterPost(DataSet); };
  cdsImposto->AfterDelete = [this](TDataSet* DataSet) { cdsImpostoAfterDelete(DataSet); };
  cdsImposto->AfterCancel = [this](TDataSet* DataSet) { cdsImpostoAfterCancel(DataSet); };
  cdsImposto->AfterScroll = [this](TDataSet* DataSet) { cdsImpostoAfterScroll(DataSet); };
  BindCodedFields();
  bindPageMenus();
  bindRuleHandlers();
  bindAccountingHandlers();
  bindCompanyHandlers();
  BindAssessmentHandlers(*this);
  bindCalcBaseHandlers();
}

std::string TfrmImposto::CodigoImposto() const {
  return cdsImposto->FieldByName("CDIMPOSTO")->AsString();
}

void TfrmImposto::Fetch(TClientDataSet& dataSet, const std::string& method,
                        const std::vector<ger::rpc::Argument>& args) {
  FetchInto(*netImposto, dataSet, method, args);
}

void TfrmImposto::FetchQuiet(TClientDataSet& dataSet, const std::string& method,
                             const std::vector<ger::rpc::Argument>& args) {
  FetchInto(*netImposto, dataSet, method, args, true);
}

void TfrmImposto::SaveChanges(TClientDataSet& dataSet, const std::string& method,
                              const std::string& table) {
  // The qualification is needed: inside the class, the plain name finds this three-argument
  // member, which hides the namespace function.
  ger::module::SaveChanges(*netImposto, dataSet, method, table);
}

void TfrmImposto::Erro(const std::string& key) {
  MensErro(msgPadrao->Msg(key), true);
  // MensErro with true always ends the action; keep the promise of [[noreturn]] regardless.
  Abort();
}

// Only mrYes counts as consent; any other way out of the dialog returns false.
bool TfrmImposto::Confirma(const std::string& key) {
  return msgPadrao->ShowMsg(key, mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
}

bool TfrmImposto::ConfirmaPadrao(const std::string& key) {
  return msgMensagensPadroes->ShowMsg(key, mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
}

void TfrmImposto::Informa(const std::string& key, const std::string& value) {
  msgPadrao->ShowMsg(key, mtInformation, {mbOK}, 0, {value});
}

}  // namespace ger::module
