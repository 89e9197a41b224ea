/*
 * Prepares new rows of the two calculation-base lists and checks rows before they are posted. A
 * BeforePost handler completes the key fields and the sequence number of a new row, checks the
 * required codes and then asks the server whether the combination already exists. That query takes
 * its arguments from the row itself, so the key fields and the number must be set before it. The
 * checks stop at form.Erro, and the code after each such call counts on it not returning. Which
 * kind of row the general list holds is decided by the page in front, while the list by operation
 * type takes its key from the selector controls.
 */
#include "module/calcbase/calc_base_rows.h"

#include "brv/ado_ib_query.h"
#include "brv/consiste.h"
#include "brv/net_connection.h"
#include "brv/wait_animation.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "datactl/db_grid.h"
#include "dataset/field.h"
#include "module/calcbase/calc_base_grid.h"
#include "module/calcbase/charge_grid.h"
#include "module/shell/frm_imposto.h"
#include "ui/application.h"
#include "ui/combo_box.h"
#include "ui/mask_edit.h"
#include "ui/page_control.h"
#include "ui/tab_sheet.h"

namespace ger::module {

namespace {

TField* campo(TClientDataSet& list, const char* name) { return list.FieldByName(name); }
std::string valor(TClientDataSet& list, const char* name) { return list.FieldByName(name)->AsString(); }

// "T" stands for all companies only while a row is edited; it is stored as empty.
void empresaTodas(TClientDataSet& list, const char* field) {
  if (valor(list, field) == "T") campo(list, field)->SetAsString(std::string());
}

bool encargos(const TfrmImposto& form) {
  // The kind of row is read from the active page, not from IDTIPOBCALC. This works because
  // dtsBaseCalcStateChange disables the other page while a row is edited, so the answer cannot
  // change between insert and post.
  return form.pgcBaseCalc->ActivePage() == form.tshEncargo;
}

// A new charge row: its kind, its padded code, known to the charge register and not yet in
// the tax's base; then its name.
void checaEncargoNovo(TfrmImposto& form) {
  TClientDataSet& list = *form.cdsBaseCalc;
  campo(list, "IDTIPOBCALC")->SetAsString("E");
  TField* code = campo(list, "CDENCARGO");
  // Writing the code clears NMENCARGO through the field's change handler, so the padding has to
  // come before ChecaEncargo, which writes the name last.
  code->SetAsString(Ajusta(code->AsString(), 2));
  if (EmptyString(code->AsString())) {
    MostraCelula(form, form.dbgEncargo, form.tshEncargo, "CDENCARGO");
    form.Erro("Cod_inf");
  }
  // With false, an unknown code is refused but the name stays in the row; leaving the cell in the
  // grid passes true and clears it.
  ChecaEncargo(form, false);
}

// CFOP, CST and fiscal code of an other-tax row; the operation type decides whether CFOP and
// CST are required. `show` brings a field's cell forward.
template <class Show>
void checaCondicoes(TfrmImposto& form, TClientDataSet& list, const char* cfop, const char* cst,
                    const char* fiscal, bool checaTamanhoCst, Show show) {
  // For an empty CFOP or CST, show runs in either case and only the error depends on this flag, so
  // an optional empty field lets the checks go on to the next one.
  const bool exige = TipoOperExigeCfopCst(form);
  const std::string cfopValue = valor(list, cfop);
  if (EmptyString(cfopValue)) {
    show(cfop);
    if (exige) form.Erro("CFOP_Inf");
  } else if (AllTrim(cfopValue).size() != 3) {
    form.Erro("CFOP_inv");
  }
  const std::string cstValue = valor(list, cst);
  if (EmptyString(cstValue)) {
    show(cst);
    if (exige) form.Erro("CST_Inf");
  } else if (checaTamanhoCst && AllTrim(cstValue).size() < 2) {
    show(cst);
    form.Erro("CST_inv");
  }
  // The fiscal code is required whatever the operation type says.
  if (EmptyString(valor(list, fiscal))) {
    show(fiscal);
    form.Erro("FISC_Inf");
  }
}

}  // namespace

bool TipoOperExigeCfopCst(const TfrmImposto& form) {
  const TADOIBQuery& query = *form.qryTpOper;
  // Both lists come through here, so the general list's rules also follow the row on which
  // qryTpOper stands. With no open row nothing is required. Otherwise "N" with an empty IDUTILNFSE
  // gives true, and "N" with "S" gives false.
  if (!query.Active() || query.IsEmpty()) return false;
  return query.FieldByName("IDNFPRESTSERV")->AsString() == "N" &&
         query.FieldByName("IDUTILNFSE")->AsString() != "S";
}

std::string ProximoNumero(TfrmImposto& form, const std::string& method, const std::string& arg) {
  ger::rpc::MethodResult result = form.netImposto->AppServer().Call(method, {arg});
  // The result is moved away on failure, so the return below counts on CheckResultServ raising.
  if (!result.ok()) CheckResultServ(std::move(result), true, 0);
  return result.string();
}

void cdsBaseCalcAfterInsert(TfrmImposto& form) {
  if (encargos(form)) {
    form.SelecionaColuna(form.dbgEncargo, "CDENCARGO");
    // Charge rows leave before the XML import default, which is set for other taxes only.
    return;
  }
  form.SelecionaColuna(form.dbgImposto, "CDEMPRESABC");
  form.cdsBaseCalc->FieldByName("IDIMPOXMLBC")->SetAsString("N");
}

void cdsBaseCalcBeforePost(TfrmImposto& form) {
  TClientDataSet& list = *form.cdsBaseCalc;
  const bool charges = encargos(form);
  if (list.State() == TDataSetState::dsInsert) {
    campo(list, "CDIMPOSTO")->SetAsString(form.CodigoImposto());
    empresaTodas(list, "CDEMPRESABC");
    // Asked on every attempt: a refused post keeps the number and the next one asks again.
    campo(list, "NRSEQUBCALC")
        ->SetAsString(ProximoNumero(form, "PrxBaseCalc", form.CodigoImposto()));
    if (charges) {
      checaEncargoNovo(form);
    } else {
      campo(list, "IDTIPOBCALC")->SetAsString("I");
      // Run by hand because the post may come without the cell being left. The empty-code check
      // follows, so it sees the row as the cell checks left it.
      form.dbgImpostoColExit(form.dbgImposto);
      if (EmptyString(valor(list, "CDIMPOBCALC"))) {
        form.SelecionaColuna(form.dbgImposto, "CDIMPOBCALC");
        form.Erro("Cod_inf");
      }
    }
  }
  if (!charges) {
    // Needed for edited rows too; the call in the insert branch reaches only new rows, but of both
    // kinds.
    empresaTodas(list, "CDEMPRESABC");
    const auto show = [&form](const char* field) {
      MostraCelula(form, form.dbgImposto, form.tshImpBCalc, field);
    };
    checaCondicoes(form, list, "CDCFOPIMPO", "CDCSTIMPO", "CDFISCIMPO", true, show);
    // Looks for another row with the same codes. The sequence number goes along, so for a new row
    // it must have been assigned above.
    form.Fetch(*form.cdsVerifOutrosImpo, "GetVerifOutrosImpo",
               {valor(list, "CDIMPOBCALC"), valor(list, "CDCFOPIMPO"), valor(list, "CDCSTIMPO"),
                valor(list, "CDFISCIMPO"), valor(list, "CDIMPOSTO"), valor(list, "NRSEQUBCALC"),
                valor(list, "CDEMPRESABC")});
    if (!form.cdsVerifOutrosImpo->IsEmpty()) {
      show("CDIMPOBCALC");
      form.Erro("Cod_JCad");
    }
  }
  // Comes last, for charges as well, once the checks have read the values as entered.
  Seta_Campo_Null(list);
}

void cdsBaseCalcTpOpAfterInsert(TfrmImposto& form) {
  form.cdsBaseCalcTpOp->FieldByName("IDIMPOXMLBCTP")->SetAsString("N");
}

void cdsBaseCalcTpOpBeforePost(TfrmImposto& form) {
  TClientDataSet& list = *form.cdsBaseCalcTpOp;
  const CalcBaseGrid grid = OutrosImpostosTpOp(form);
  // Runs for edited rows as well as new ones, unlike the general list, which calls its cell checks
  // only on insert.
  ChecaCelula(form, grid);
  empresaTodas(list, "CDEMPRESABCTP");
  // No page comes forward here: the cells only take the focus.
  const auto show = [&form](const char* field) { FocaCelula(form.dbgOutImpTpOp, field); };
  if (EmptyString(valor(list, "CDIMPOBCALC"))) {
    form.SelecionaColuna(form.dbgOutImpTpOp, "CDIMPOBCALC");
    form.Erro("Cod_inf");
  }
  checaCondicoes(form, list, "CDCFOPIMPOTPOP", "CDCSTIMPOTPOP", "CDFISCIMPOTPOP", false, show);
  // The key is filled only after the required-code checks, so a row refused there asks the server
  // for no number.
  if (list.State() == TDataSetState::dsInsert) {
    campo(list, "IDENTRSAIDOP")->SetAsString(form.DirecaoTpOper());
    campo(list, "CDTIPOOPER")->SetAsString(form.medCdTipoOper->Text());
    campo(list, "CDIMPOSTO")->SetAsString(form.CodigoImposto());
    const auto wait = showWaitAnimation(Application->MainForm, taProcessando);
    // The argument joins three fields without separators, read back from the row just filled:
    // direction "E", type "01" and tax "07" give "E0107". The fields must therefore be set first
    // and joined in this order.
    campo(list, "NRSEQBCALTPOP")
        ->SetAsString(ProximoNumero(form, "GetProxCdBaCalTpOp",
                                    valor(list, "IDENTRSAIDOP") + valor(list, "CDTIPOOPER") +
                                        valor(list, "CDIMPOSTO")));
  }
  // CST comes before CFOP here, the reverse of the general list's check; the arguments are
  // positional, so the two lists cannot share one order.
  form.Fetch(*form.cdsVerifImpTpOp, "GetVerifImpTpOp",
             {valor(list, "CDCSTIMPOTPOP"), valor(list, "CDCFOPIMPOTPOP"),
              valor(list, "CDFISCIMPOTPOP"), valor(list, "CDIMPOSTO"), valor(list, "NRSEQBCALTPOP"),
              valor(list, "IDENTRSAIDOP"), valor(list, "CDTIPOOPER"), valor(list, "CDIMPOBCALC"),
              valor(list, "CDEMPRESABCTP")});
  if (!form.cdsVerifImpTpOp->IsEmpty()) {
    show("CDIMPOBCALC");
    form.Erro("Cod_JCadTpOp");
  }
}

}  // namespace ger::module
