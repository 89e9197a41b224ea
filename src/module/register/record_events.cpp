// Events of the tax record: defaults of a new tax, checks before post, saving after post and
// delete, and the reset after a cancel.
#include "module/shell/frm_imposto.h"

#include "brv/consiste.h"
#include "datactl/db_check_box.h"
#include "datactl/db_edit.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "dataset/field.h"
#include "module/register/display_rules.h"
#include "module/register/record_rules.h"
#include "module/rules/tax_codes.h"
#include "ui/check_box.h"

namespace ger::module {

namespace {

// S or N for a check box.
std::string flag(const TDBCheckBox* box) { return box->Checked() ? "S" : "N"; }

// Only null fields are filled; a stored value, negative or zero included, is left alone.
void zeroWhenNull(TDataSet& dataSet, std::initializer_list<const char*> fields) {
  for (const char* name : fields) {
    TField* field = dataSet.FieldByName(name);
    if (field->IsNull()) field->SetAsFloat(0);
  }
}

bool emptyOrNull(const TField* field) { return field->IsNull() || EmptyString(field->AsString()); }

}  // namespace

void TfrmImposto::cdsImpostoNewRecord(TDataSet* DataSet) {
  // Fields without a default stay as the insert left them; cdsImpostoBeforePost deals with the
  // nulls that remain.
  for (const auto& [field, value] : NewTaxDefaults()) {
    DataSet->FieldByName(field)->SetAsString(value);
  }
  LimpaListasDifal();
}

// Validates the tax and brings its dependent fields into line just before it is stored. The order
// matters: the final loop turns null strings into a blank, so tests for null must run before it.
// If it ran earlier, a null IDMODBCNFE would already be " " and would never receive its "9".
void TfrmImposto::cdsImpostoBeforePost(TDataSet* DataSet) {
  TDataSet& tax = *DataSet;
  TField* const range = tax.FieldByName("IDUTRANGEMB");
  // Only a change from "S" to "N" is checked, so a tax that already had "N" costs no fetch.
  if (range->AsString() == "N" && range->OldValue().toString() == "S") {
    Fetch(*cdsValidaRange, "GetValidaRange", {CodigoImposto()});
    cdsValidaRange->First();
    // A first row with a blank rule code counts as no rule at all.
    if (!cdsValidaRange->IsEmpty() &&
        !EmptyString(cdsValidaRange->FieldByName("CDREGRAFISC")->AsString())) {
      std::vector<std::string> rules;
      for (; !cdsValidaRange->Eof(); cdsValidaRange->Next()) {
        rules.push_back(cdsValidaRange->FieldByName("CDREGRAFISC")->AsString());
      }
      MensErro(msgPadrao->Format("Exclua_Range", {RangeRulesText(rules)}), true);
    }
  }
  if (dckGerContPrevImp->Checked()) Vd_Check_GerContPrevImp();
  tax.FieldByName("IDUTMUNIORIG")
      ->SetAsString(MunicipalityCode(chbDestino->Checked(), chbOrigem->Checked()));
  zeroWhenNull(tax, {"VRMINBASECAL", "VRMINIMP", "VRMAXIMP"});
  if (!dckIDUT1REDUBC->Checked()) tax.FieldByName("ID1UTREDUBC")->SetAsString("N");
  // "S" survives only when both hold: the treatment is added to the price and the choice is on the
  // product. Failing either one resets the field.
  if (!Acrescido(CodigoMostrado(dbcIDTRATIMPO)) || !NoProduto(CodigoMostrado(drgIDPRODNOTA))) {
    tax.FieldByName("IDACRPRODENTRNF")->SetAsString("N");
  }
  zeroWhenNull(tax, {"VRALIQPRES", "VRPERCADICIR", "VRALIQIMPLCPR", "VRLIMADICLCPR"});
  if (HasPresumedProfitRate(tax)) {
    dckValidSped->SetChecked(false);
    // Box and field are both cleared so that screen and record agree; the display keeps the box
    // disabled under the same condition.
    tax.FieldByName("IDIMPVALIDASPED")->SetAsString("N");
  }
  if (EmptyString(tax.FieldByName("NRINSJURFORN")->AsString())) {
    tax.FieldByName("CDFORNECED")->SetAsString("");
  }
  // Written from the box whether or not the user touched it, so a null field becomes a definite
  // "S" or "N".
  tax.FieldByName("IDDESONERAIMPO")->SetAsString(flag(dckIDDESONERAIMPO));
  tax.FieldByName("IDCONTAIMPADIC")->SetAsString(flag(dckContImposAdic));
  if (tax.State() == TDataSetState::dsInsert) {
    for (const char* name : {"IDMODBCNFE", "IDMODBCSTNFE"}) {
      if (tax.FieldByName(name)->IsNull()) tax.FieldByName(name)->SetAsString("9");
    }
  }
  tax.FieldByName("IDCONSPARFISIP")->SetAsString(flag(dckConsParFis));
  if (EmptyString(dbeDiasVenc->Text())) {
    tax.FieldByName("NRDIAVENCGUIA")->SetAsFloat(0);
  } else {
    Vd_DiaParaVencimento();
  }
  if (tax.FieldByName("IDGERVRDADOSADIC")->AsString() == "S") {
    const auto refuse = [this](const std::string& key) {
      // The page is switched before the error is reported, so the message comes up over the form
      // page.
      MostraPagina(tshFormulario);
      Erro(key);
    };
    if (emptyOrNull(tax.FieldByName("DSVRDADOSADICTPOP"))) refuse("TpOper_Inf");
    TField* const tipoInfo = tax.FieldByName("IDTPINFODADOSADIC");
    if (emptyOrNull(tipoInfo)) refuse("TpInfo_inf");
    if (tipoInfo->AsString() == "B" && emptyOrNull(tax.FieldByName("DSBASELEGALDADOSADIC"))) {
      refuse("Base_inf");
    }
  }
  Seta_Campo_Null(tax);
  // Nothing stored stays null: strings become one blank (numbers were filled above).
  for (TField* field : tax.Fields()) {
    if (field->IsNull() && field->DataType() == FieldType::String) field->SetAsString(" ");
  }
}

// Announces changes that affect the fiscal group, saves the tax, and loads the list again. The
// comparisons must come before the save and the fetch, because they need the old values still held
// beside the new ones.
void TfrmImposto::cdsImpostoAfterPost(TDataSet*) {
  if (cdsImposto->ChangeCount() > 0) {
    try {
      const auto changed = [this](const std::vector<std::string>& fields, bool nullIsEmpty) {
        for (const std::string& name : fields) {
          const TField* field = cdsImposto->FieldByName(name);
          // The post has just turned a null CDTIPOPERFATU into " ", which must not be announced as
          // a change. The other fields get the strict comparison.
          const bool treatNull = nullIsEmpty && name == "CDTIPOPERFATU";
          if (ValueChanged(field->OldValue(), field->Value(), treatNull)) return true;
        }
        return false;
      };
      const std::string nfe = cdsImposto->FieldByName("CDIMPOSTONFE")->AsString();
      const std::string grupo =
          FiscalGroupText(nfe, cdsImposto->FieldByName("SGIMPOSTONFE")->AsString());
      if (!EmptyString(nfe) && changed(CollectionGroupFields(), false)) {
        Informa("Atualiza_Nfe", grupo);
      }
      if (!EmptyString(nfe) && changed(ParameterGroupFields(), true)) {
        Informa("AtualParam_Nfe", grupo);
      }
      // Copied before the fetch, which replaces the rows; Locate then uses it to return to the
      // same tax.
      const std::string codigo = CodigoImposto();
      SaveChanges(*cdsImposto, "SetImposto", "IMPOSTO");
      FetchQuiet(*cdsImposto, "GetImposto");
      cdsImposto->Locate("CDIMPOSTO", Variant(codigo));
    } catch (...) {
      // A failure drops the pending changes, so they are not sent again with a later save, and the
      // error still reaches the caller.
      cdsImposto->CancelUpdates();
      throw;
    }
  }
  // Stands outside the block above, so the calculation base is saved even when the tax itself had
  // no change, and after the tax when it had.
  if (cdsBaseCalc->Active()) SaveChanges(*cdsBaseCalc, "SetBaseCalc", "BASECALC");
  pgcPadraoChange(pgcPadrao);
}

void TfrmImposto::cdsImpostoAfterDelete(TDataSet*) {
  SaveChanges(*cdsImposto, "SetImposto", "IMPOSTO");
}

void TfrmImposto::cdsImpostoAfterCancel(TDataSet* DataSet) {
  cdsImposto->CancelUpdates();
  if (cdsImposto->IsEmpty()) ComandosListaVazia();
  // Called by hand because a cancel can restore the values without moving the cursor.
  cdsImpostoAfterScroll(DataSet);
}

}  // namespace ger::module
