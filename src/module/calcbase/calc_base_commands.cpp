#include "module/calcbase/calc_base_commands.h"

#include "brv/custom_page_control98.h"
#include "brv/procura.h"
#include "brv/wait_animation.h"
#include "datactl/db_grid.h"
#include "dataset/client_data_set.h"
#include "module/shell/frm_imposto.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/mask_edit.h"
#include "ui/menu_item.h"
#include "ui/tab_sheet.h"

namespace ger::module {

namespace {

// Asks "Conf_Exclu_Base" and, on Yes, deletes the list's current row when it has one (the
// deletion is saved by the list's own events).
void excluiLinha(TfrmImposto& form, TDataSet& list) {
  if (form.Confirma("Conf_Exclu_Base") && !list.IsEmpty()) list.Delete();
}

// Charges on the sub-page "Encargos", other taxes on "Outros Impostos" ("Padrão"): one list,
// cdsBaseCalc, holding one kind at a time.
class CalcBaseCommands final : public ListPageCommands {
 public:
  using ListPageCommands::ListPageCommands;

  void Incluir(TObject*) override {
    TfrmImposto& f = m_form;
    f.Fetch(*f.cdsBaseCalc, "GetBaseCalc", fetchArguments());
    if (charges()) {
      f.tshImpBCalc->SetEnabled(false);
      f.mnuOutrosImpost->SetEnabled(false);
      f.dbgEncargo->SetEnabled(true);
      focusIfPossible(f.dbgEncargo);
    } else {
      f.tshEncargo->SetEnabled(false);
      f.mnuEncargos->SetEnabled(false);
      f.dbgImposto->SetEnabled(true);
      focusIfPossible(f.dbgImposto);
    }
    f.cdsBaseCalc->Insert();
  }

  void Alterar(TObject*) override {
    TfrmImposto& f = m_form;
    f.dbgEncargo->SetEnabled(true);
    f.dbgImposto->SetEnabled(true);
    f.SelecionaColuna(f.dbgImposto, "CDEMPRESABC");
    f.cdsBaseCalc->Edit();
    focusIfPossible(charges() ? f.dbgEncargo : f.dbgImposto);
  }

  void Excluir(TObject*) override { excluiLinha(m_form, *m_form.cdsBaseCalc); }
  void StatesAfterExcluir() override { m_form.dtsBaseCalcStateChange(m_form.dtsBaseCalc); }
  void Procurar(TObject*) override { Procura(*m_form.cdsBaseCalc); }

  void Verificar() override {
    TfrmImposto& f = m_form;
    f.FetchQuiet(*f.cdsBaseCalc, "GetBaseCalc", fetchArguments());
    f.dtsBaseCalcStateChange(f.dtsBaseCalc);
  }

  bool Cancelar(TObject*) override {
    if (IsEditing(*m_form.cdsBaseCalc) && m_form.ConfirmaPadrao("Canc")) {
      m_form.cdsBaseCalc->Cancel();
    }
    return true;
  }
  void StatesAfterCancelar() override { StatesAfterExcluir(); }

  TDataSet& List() const override { return *m_form.cdsBaseCalc; }

 private:
  bool charges() const { return m_form.pgcBaseCalc->ActivePage() == m_form.tshEncargo; }
  // GetBaseCalc for the kind the sub-page shows: False and "E" for the charges, True and "I"
  // for the other taxes.
  std::vector<ger::rpc::Argument> fetchArguments() const {
    const bool otherTaxes = !charges();
    return {otherTaxes, m_form.CodigoImposto(), otherTaxes ? "I" : "E", std::string()};
  }
};

// The other taxes by operation type ("Outros Impostos por Tipo de Operação").
class CalcBaseTpOpCommands final : public ListPageCommands {
 public:
  using ListPageCommands::ListPageCommands;

  void Incluir(TObject*) override {
    TfrmImposto& f = m_form;
    f.tshEncargo->SetEnabled(false);
    f.mnuEncargos->SetEnabled(false);
    f.dbgOutImpTpOp->SetEnabled(true);
    focusIfPossible(f.dbgOutImpTpOp);
    f.cdsBaseCalcTpOp->Insert();
  }

  void Alterar(TObject*) override {
    TfrmImposto& f = m_form;
    f.dbgOutImpTpOp->SetEnabled(true);
    f.SelecionaColuna(f.dbgOutImpTpOp, "CDEMPRESABCTP");
    f.cdsBaseCalcTpOp->Edit();
    focusIfPossible(f.dbgOutImpTpOp);
  }

  void Excluir(TObject*) override { excluiLinha(m_form, *m_form.cdsBaseCalcTpOp); }
  void StatesAfterExcluir() override {
    m_form.dtsBaseCalcTpOpStateChange(m_form.dtsBaseCalcTpOp);
  }
  void Procurar(TObject*) override { Procura(*m_form.cdsBaseCalcTpOp); }

  void Verificar() override {
    TfrmImposto& f = m_form;
    const auto wait = showWaitAnimation(Application->MainForm, taProcessando);
    f.FetchQuiet(*f.cdsBaseCalcTpOp, "GetBaseCalTpOp",
                 {f.medCdTipoOper->Text(), f.cbbEntSai->Text() == "Saída" ? "S" : "E",
                  f.CodigoImposto()});
  }

  bool Cancelar(TObject*) override {
    // Asked also when no row is being edited: the cancel then changes nothing.
    if (m_form.ConfirmaPadrao("Canc")) m_form.cdsBaseCalcTpOp->Cancel();
    return true;
  }
  void StatesAfterCancelar() override { StatesAfterExcluir(); }

  TDataSet& List() const override { return *m_form.cdsBaseCalcTpOp; }
};

}  // namespace

std::unique_ptr<PageCommands> MakeCalcBaseCommands(TfrmImposto& form, PageCommands& taxRecord) {
  return std::make_unique<CalcBaseCommands>(form, taxRecord);
}

std::unique_ptr<PageCommands> MakeCalcBaseTpOpCommands(TfrmImposto& form,
                                                       PageCommands& taxRecord) {
  return std::make_unique<CalcBaseTpOpCommands>(form, taxRecord);
}

void TfrmImposto::HabilitaGradesBaseCalc() {
  const bool filled = cdsBaseCalc->Active() && !cdsBaseCalc->IsEmpty();
  dbgEncargo->SetEnabled(filled);
  dbgImposto->SetEnabled(filled);
}

}  // namespace ger::module
