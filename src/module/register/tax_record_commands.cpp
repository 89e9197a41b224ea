#include "module/register/tax_record_commands.h"

#include "base/scope_exit.h"
#include "brv/consiste.h"
#include "brv/custom_page_control98.h"
#include "brv/db_date_edit_plus.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "datactl/db_radio_group.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/accounting/account_row.h"
#include "module/register/display_rules.h"
#include "module/register/page_dispatch.h"
#include "module/register/page_menus.h"
#include "module/rules/tax_codes.h"
#include "module/rules/validation_target.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "ui/label.h"
#include "ui/menu_item.h"

namespace ger::module {

namespace {

class TaxRecordCommands final : public PageCommands {
 public:
  TaxRecordCommands(TfrmImposto& form, const PageDispatch& pages) : m_form(form), m_pages(pages) {}

  // A new tax, on the record page and the default accounting sub-page.
  void Incluir(TObject* Sender) override {
    TfrmImposto& f = m_form;
    f.pgcPadrao->SetEnabled(true);
    f.MostraPagina(f.tshFormulario);
    f.MostraPagina(f.tshPadrao);
    // Enabled before the insert so that the code edit can take the focus; the insert's state
    // change keeps it so (HabilitaCodigo).
    f.dbeCodigo->SetEnabled(true);
    f.lblCodigo->SetEnabled(true);
    focusIfPossible(f.dbeCodigo);
    f.TfrmPadrao::sbtIncluirClick(Sender);
    f.HabilitaPaginasPessoa();
    f.mnuLucPres->SetEnabled(false);
    TTabSheet* const page = f.pgcPadrao->ActivePage();
    for (const PageMenu& entry : MainPageMenus(f)) entry.menu->SetChecked(page == entry.page);
    TTabSheet* const subPage = f.pgcContaContabil->ActivePage();
    for (const PageMenu& entry : AccountingPageMenus(f)) {
      entry.menu->SetChecked(subPage == entry.page);
    }
  }

  void Alterar(TObject* Sender) override {
    TfrmImposto& f = m_form;
    TTabSheet* const active = f.pgcPadrao->ActivePage();
    f.TfrmPadrao::sbtAlterarClick(Sender);
    f.HabilitaPaginasPessoa();
    if (active == f.tshFormulario) {
      focusIfPossible(f.dbeNome);
    } else if (active == f.tshContab && f.pgcContaContabil->ActivePage() == f.tshPadrao) {
      focusIfPossible(f.dcbTipo);
    }
  }

  void Excluir(TObject*) override {
    TfrmImposto& f = m_form;
    if (!f.cdsImposto->Active() || f.cdsImposto->IsEmpty()) return;
    // Asked before anything changes: No keeps the tax and its composition as they are.
    if (!f.ConfirmaPadrao("Excl")) return;
    // The server releases the members of the tax's composition in the deletion's own
    // transaction. boOpen keeps the composition's state change off the commands meanwhile,
    // and is cleared however the deletion ends.
    const ValueRollback openFlag(Ger00400::boOpen, true);
    const std::string codigo = f.CodigoImposto();
    try {
      f.cdsImposto->Delete();
    } catch (...) {
      // A refused deletion brings the tax back while the cursor stands on the row that took
      // its place: the tax is made current (and shown) again.
      if (f.CodigoImposto() != codigo) f.cdsImposto->Locate("CDIMPOSTO", Variant(codigo));
      throw;
    }
    // The list and the composition as the server now holds them: the released members
    // belong to no composition any more.
    const std::string seguinte = f.CodigoImposto();
    f.FetchQuiet(*f.cdsImposto, "GetImposto");
    if (!seguinte.empty()) f.cdsImposto->Locate("CDIMPOSTO", Variant(seguinte));
    f.FetchQuiet(*f.cdsImposApur, "GetImposApur", {f.CodigoImposto()});
  }

  void StatesAfterExcluir() override { m_form.dtsPadraoStateChange(m_form.dtsPadrao); }

  void Procurar(TObject* Sender) override { m_form.TfrmPadrao::sbtProcurarClick(Sender); }

  void Verificar() override { m_form.Fetch(*m_form.cdsImposto, "GetImposto"); }

  bool Cancelar(TObject* Sender) override {
    // Whatever the main page, a person-type list being edited on the sub-page that the
    // accounting page shows is the edit to cancel.
    PageCommands* const personType = m_pages.ForAccountingSubPage();
    if (personType && IsEditing(personType->List())) return personType->Cancelar(Sender);
    m_form.TfrmPadrao::sbtCancelarClick(Sender);
    return true;
  }

  void StatesAfterCancelar() override {
    if (PageCommands* const personType = m_pages.ForAccountingSubPage()) {
      personType->StatesAfterCancelar();
      return;
    }
    TfrmImposto& f = m_form;
    if (f.cdsImposto->State() == TDataSetState::dsBrowse) f.dtsPadraoStateChange(f.dtsPadrao);
    f.pgcContaContabilChange(f.pgcContaContabil);
  }

  void Confirmar(TObject* Sender) override {
    TfrmImposto& f = m_form;
    if (!IsEditing(*f.cdsImposto)) return;
    const std::string codigo = f.CodigoImposto();
    try {
      f.ConfirmaImposto(Sender);
    } catch (...) {
      // Only the tax that was being confirmed goes back into edit: after a refused save of a
      // new tax the cursor stands on another tax, which must not be opened in its place.
      if (!IsEditing(*f.cdsImposto) && f.CodigoImposto() == codigo) backToEdit(*f.cdsImposto);
      throw;
    }
  }

  TDataSet& List() const override { return *m_form.cdsImposto; }

 private:
  TfrmImposto& m_form;
  const PageDispatch& m_pages;
};

}  // namespace

std::unique_ptr<PageCommands> MakeTaxRecordCommands(TfrmImposto& form, const PageDispatch& pages) {
  return std::make_unique<TaxRecordCommands>(form, pages);
}

void TfrmImposto::ConfirmaImposto(TObject* Sender) {
  const bool inserting = cdsImposto->State() == TDataSetState::dsInsert;
  // Text still open in a grid's cell editor, or typed into an edit that was not left, is
  // written to its field before anything is read.
  RefreshGrid(*this);
  cdsImposto->UpdateRecord();
  // Value mode: given values are normalised and looked up, empty ones pass.
  if (inserting) Vd_Imposto(false);
  Vd_Nome(false);
  Vd_Sigla(false);
  Vd_Orgao(false);
  Vd_Tratamento(false);
  Vd_TipodeAjuste(false);
  Vd_TpAjPagar(false);
  Vd_Tipo(false);
  Vd_ImposTrib();
  Vd_CargaTrib();
  Vd_LucroPre();
  Vd_UtProImp();
  Vd_TpCtPagar(false);
  Vd_TpBaixaPag(false);
  if (SemPeriodo(CodigoMostrado(rbtMensDia)) &&
      cdsImposto->FieldByName("DTINIREFSEMPER")->AsString().empty()) {
    FalhaValidacao({tshFormulario, dbdDataInicial, PageChange::WhenOtherPage}, "Data_Ini");
  }
  if (dbeBenefic->Focused()) Vd_Forneced(false);
  for (const AccountRow& row : DefaultAccountRows(*this)) Vd_Conta(row.edit, row.name);
  // Required mode: an empty value fails.
  if (inserting) Vd_Imposto(true);
  Vd_Nome(true);
  Vd_Sigla(true);
  Vd_Orgao(true);
  Vd_Tratamento(true);
  Vd_Descontar();
  Vd_TipodeAjuste(true);
  Vd_TpAjPagar(true);
  Vd_Tipo(true);
  Vd_Forneced(true);
  if (OpensInterstateDifference(cdsImposto->FieldByName("CDIMPOSTONFE")->AsString())) {
    for (const char* name : {"DSESTCALCDIFAL", "DSESTDIFALDENT"}) {
      TField* const field = cdsImposto->FieldByName(name);
      if (EmptyString(field->AsString())) field->SetAsString("N");
    }
  }
  TfrmPadrao::sbtConfirmarClick(Sender);
}

}  // namespace ger::module
