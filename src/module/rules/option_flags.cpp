// The option boxes of the record page and the controls they govern: the flags they write, value
// by quantity and its dependants, the municipality boxes, the period and assessment-date lists,
// the confirmation of switching rates per operation type off and the value edits' key filters.
#include <initializer_list>

#include "brv/ado_ib_query.h"
#include "brv/btn_pesquisa.h"
#include "brv/consiste.h"
#include "brv/db_date_edit_plus.h"
#include "datactl/db_check_box.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "datactl/db_radio_group.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "dataset/field.h"
#include "module/rules/tax_codes.h"
#include "module/rules/validation_target.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "ui/check_box.h"
#include "ui/label.h"

namespace ger::module {

namespace {

void habilita(std::initializer_list<TControl*> controls, bool enabled) {
  for (TControl* control : controls) control->SetEnabled(enabled);
}

}  // namespace

void TfrmImposto::GravaFlag(TDBCheckBox* box) {
  if (!IsEditing(*cdsImposto)) return;
  cdsImposto->FieldByName(box->DataField())->SetAsString(box->Checked() ? "S" : "N");
}

void TfrmImposto::dckIDUTVLRQTClick(TObject*) {
  const bool quantidade = dckIDUTVLRQT->Checked();
  habilita({dckIDUTPARCDED, dckIDUT1REDUBC, dckIDUTREDUBC, dckIDUTVRMENSBC}, !quantidade);
  const bool valorBase =
      !quantidade && cdsImposto->FieldByName("IDUTVRMENSBC")->AsString() == "S";
  habilita({dbeVrMinBaseCal, dbeVrMaxImp}, valorBase);
  habilita({dckIDVRIMPSTRIB, dbeCdImpoSTrib, btnImpoSTrib, lblImpoSTrib}, !quantidade);
  if (!IsEditing(*cdsImposto)) return;
  // Value by quantity excludes the reductions, the base values and tax substitution, and
  // either way of switching it starts those options afresh. Each write shows in its box, whose
  // own handling then runs.
  for (const char* field :
       {"ID1UTREDUBC", "IDUTPARCDED", "IDUTREDUBC", "IDUTVRMENSBC", "IDVRIMPSTRIB"}) {
    cdsImposto->FieldByName(field)->SetAsString("N");
  }
  TField* const pauta = cdsImposto->FieldByName("IDUTVRPAUTA");
  if (pauta->AsString() == "S") pauta->SetAsString("N");
  for (const char* field : {"VRMINBASECAL", "VRMAXIMP", "CDIMPOSTRIB"}) {
    cdsImposto->FieldByName(field)->Clear();
  }
  cdsImposto->FieldByName("IDUTVLRQTDEIMPO")->SetAsString(quantidade ? "S" : "N");
}

void TfrmImposto::dckIDUTVRMENSBCClick(TObject*) {
  const bool valorBase = dckIDUTVRMENSBC->Checked();
  habilita({dbeVrMinBaseCal, dbeVrMaxImp}, valorBase);
  const bool aberto = dbeVrMinBaseCal->Enabled();
  dbeVrMinBaseCal->Color = aberto ? clWindow : clBtnFace;
  dbeVrMaxImp->Color = aberto ? clWindow : clBtnFace;
  rbtMensDia->SetEnabled(aberto);
  // The closed values are emptied only while the tax is edited: showing a tax stores nothing,
  // and a value kept in a closed edit would otherwise be lost by the next save.
  if (!aberto && IsEditing(*cdsImposto)) {
    for (const char* field : {"VRMINBASECAL", "VRMAXIMP"}) cdsImposto->FieldByName(field)->Clear();
  }
  if (IsEditing(*cdsImposto)) {
    cdsImposto->FieldByName("IDUTVRMENSBC")->SetAsString(valorBase ? "S" : "N");
  }
}

void TfrmImposto::dckUtiVrPautaFiscClick(TObject*) {
  if (!IsEditing(*cdsImposto)) return;
  // A fiscal list price excludes value by quantity; its box then runs its own handling.
  TField* const quantidade = cdsImposto->FieldByName("IDUTVLRQTDEIMPO");
  if (quantidade->AsString() == "S") quantidade->SetAsString("N");
}

namespace {

// The two "Utiliza Município" boxes exclude each other; a click while browsing starts an
// alteration. Nothing happens while the boxes are being set from the stored value (boCheck).
void marcaMunicipio(TfrmImposto& form, TCheckBox* clicked, TCheckBox* other) {
  if (!Ger00400::boCheck) return;
  if (!IsEditing(*form.cdsImposto)) form.cdsImposto->Edit();
  if (IsEditing(*form.cdsImposto) && clicked->Checked()) other->SetChecked(false);
}

}  // namespace

void TfrmImposto::chbOrigemClick(TObject*) { marcaMunicipio(*this, chbOrigem, chbDestino); }

void TfrmImposto::chbDestinoClick(TObject*) { marcaMunicipio(*this, chbDestino, chbOrigem); }

void TfrmImposto::drgIDPRODNOTAChange(TObject*) {
  dckIDACPRODENTRNF->SetEnabled(!NoCorpoDaNota(CodigoMostrado(drgIDPRODNOTA)));
}

void TfrmImposto::rbtMensDiaChange(TObject*) {
  habilita({dbeVrMinImp, dbdDataInicial, lblDataInicial, lblVrMinImp},
           SemPeriodo(CodigoMostrado(rbtMensDia)));
}

void TfrmImposto::dbcFormApurImpChange(TObject*) {
  const bool porPagamento = ApuracaoPorPagamento(CodigoMostrado(dbcFormApurImp));
  lblConsVrImp->SetVisible(porPagamento);
  dbcConsVrImpPag->SetVisible(porPagamento);
}

void TfrmImposto::cdsImpostoIDUTALIQTPOPERChange(TField* Sender) {
  const std::string antes = m_aliqTpOperAntes;
  m_aliqTpOperAntes = Sender->AsString();
  // Only switching a stored tax's rates per operation type off asks: a write that leaves the
  // value as it was, a new tax, or a null filled with a blank before the post does not.
  if (dtsPadrao->State() != TDataSetState::dsEdit) return;
  if (antes != "S" || m_aliqTpOperAntes == "S") return;
  if (!Confirma("Nao_UtAliqTpOper")) Sender->SetAsString("S");
}

void TfrmImposto::FiltraValor(TDBEdit* edit, char& Key) {
  const bool digito = Key >= '0' && Key <= '9';
  if (Key != '\b' && Key != ',' && !digito) Key = 0;
  if (Key == ',' && edit->Text().find(',') != std::string::npos) Key = 0;
  MaxNumber(*edit, Key, 9, 2);
}

void TfrmImposto::Vd_UtProImp() {
  if (cdsImposto->FieldByName("IDUTILPVRIMPBC")->AsString() != "S") return;
  qryVdUtProImp->Close();
  qryVdUtProImp->ParamByName("P_CDIMPOSTO").SetAsString(CodigoImposto());
  qryVdUtProImp->Open();
  // Another tax uses this one for tax substitution.
  if (!qryVdUtProImp->IsEmpty()) {
    FalhaValidacao({tshFormulario, dckIDUTILPVRIMPBC}, "Imp_UtImp");
  }
}

void TfrmImposto::bindOptionHandlers() {
  // The boxes whose own rule is to write their flag.
  for (TDBCheckBox* box :
       {dckIDUTUFORIG,     dckIDUTUFDEST,     dckIDUTFAIXVLR,    dckIDUTPARCDED,
        dckIDUTREDUBC,     dckIDUT1REDUBC,    dckImpostoRec,     dckConsistEnt,
        dckPreencImpEnt,   dckUtAlqOper,      dckIDDESONERAIMPO, dckContImposAdic,
        dckIDVRIMPSTRIB,   dckIDUTFORMPADIMP, dckIDATUCCTBITIMP, dckValidSped,
        dckIDGRUPFISSRV,   dckIDACPRODENTRNF, dckIDUTILPVRIMPBC, dckIDAPUIMPGERESN,
        dckIdUtRangEmb,    dckConsParFis,     dckPermAliqDif,    dckGerContPrevImp}) {
    box->OnClick = [this, box](TObject*) { GravaFlag(box); };
  }
  dckIDUTVLRQT->OnClick = [this](TObject* Sender) { dckIDUTVLRQTClick(Sender); };
  dckIDUTVRMENSBC->OnClick = [this](TObject* Sender) { dckIDUTVRMENSBCClick(Sender); };
  dckUtiVrPautaFisc->OnClick = [this](TObject* Sender) { dckUtiVrPautaFiscClick(Sender); };
  chbOrigem->OnClick = [this](TObject* Sender) { chbOrigemClick(Sender); };
  chbDestino->OnClick = [this](TObject* Sender) { chbDestinoClick(Sender); };
  drgIDPRODNOTA->OnChange = [this](TObject* Sender) { drgIDPRODNOTAChange(Sender); };
  rbtMensDia->OnChange = [this](TObject* Sender) { rbtMensDiaChange(Sender); };
  dbcFormApurImp->OnChange = [this](TObject* Sender) { dbcFormApurImpChange(Sender); };
  cdsImposto->FieldByName("IDUTALIQTPOPER")->OnChange = [this](TField* Sender) {
    cdsImpostoIDUTALIQTPOPERChange(Sender);
  };
  for (TDBEdit* edit : {dbeVrMinBaseCal, dbeVrMaxImp, dbeVrMinImp}) {
    edit->OnKeyPress = [this, edit](TObject*, char& Key) { FiltraValor(edit, Key); };
  }
}

}  // namespace ger::module
