// The current-tax display: after every change of the current tax the screen follows its values.
#include "module/shell/frm_imposto.h"

#include "brv/btn_pesquisa.h"
#include "brv/consiste.h"
#include "brv/db_date_edit_plus.h"
#include "dataset/client_data_set.h"
#include "datactl/db_check_box.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "datactl/db_memo.h"
#include "dataset/field.h"
#include "module/register/display_rules.h"
#include "ui/label.h"
#include "ui/radio_button.h"
#include "base/scope_exit.h"

namespace ger::module {

namespace {

// Sets a radio button from a stored value without running its click handling.
void checkQuietly(TRadioButton* button) {
  const ValueRollback detached(button->OnClick, nullptr);
  button->SetChecked(true);
}

}  // namespace

void TfrmImposto::cdsImpostoAfterScroll(TDataSet*) {
  const auto value = [this](const char* field) {
    return cdsImposto->FieldByName(field)->AsString();
  };
  const bool codeLocked = cdsImposto->State() == TDataSetState::dsBrowse ||
                          cdsImposto->State() == TDataSetState::dsEdit;
  dbeCodigo->SetEnabled(!codeLocked);
  lblCodigo->SetEnabled(!codeLocked);
  VerificaImpoApur();
  const std::string codigo = CodigoImposto();
  Fetch(*cdsPessJuridica, "GetPessJuridica", {codigo});
  Fetch(*cdsPessFisica, "GetPessFisica", {codigo});
  Fetch(*cdsPessInscJur, "GetPessInsJur", {codigo});
  Fetch(*cdsPessOutros, "GetPessOutros", {codigo});
  tshImposApur->SetEnabled(ImposApurLivre() && cdsImposto->State() != TDataSetState::dsInsert);
  mnuImposApur->SetEnabled(tshImposApur->Enabled());

  const std::string tratamento = value("IDTRATIMPO");
  const std::string descrFonte = value("IDDESCRFONTE");
  const bool retido = tratamento == "R";
  lblDescEm->SetEnabled(retido);
  dbcDescEm->SetEnabled(retido);
  const int descEm = ItemMostrado(dbcDescEm);
  const bool ajuste = retido && (descrFonte == "A" || descrFonte == "P") && descEm == 0;
  for (TControl* control : std::initializer_list<TControl*>{lblTpAjuste, dbeCdTpAjuste, btpTpAjuste}) {
    control->SetEnabled(ajuste);
  }
  dckGerContPrevImp->SetEnabled(retido && descrFonte == "R");
  const bool ajustePagar = descEm == 1;
  for (TControl* control : std::initializer_list<TControl*>{lblTpAjPagar, dbeAjPagar, btnPesAjPag}) {
    control->SetEnabled(ajustePagar);
  }
  pnlAjPag->SetVisible(ajustePagar);
  const bool valorImposto = descEm == 2 || descEm == 3;
  for (TControl* control : std::initializer_list<TControl*>{lblSVrImp, dbelVrImp, btpSVrImp}) {
    control->SetEnabled(valorImposto);
  }
  const bool acrescer = ItemMostrado(dbcIDTRATIMPO) == 0;
  for (TControl* control : std::initializer_list<TControl*>{lblDescEm, dbcDescEm, lblTpAjuste,
                                                            dbeCdTpAjuste, btpTpAjuste,
                                                            dbeNmTpAjuste}) {
    control->SetVisible(!acrescer);
  }
  bool semAliquota = true;
  for (const char* field : {"VRALIQPRES", "VRPERCADICIR", "VRALIQIMPLCPR"}) {
    if (cdsImposto->FieldByName(field)->AsFloat() > 0) semAliquota = false;
  }
  dckValidSped->SetEnabled(semAliquota);
  dckIDACPRODENTRNF->SetVisible(acrescer);
  const bool porPagamento = ItemMostrado(dbcFormApurImp) == 1;
  lblConsVrImp->SetVisible(porPagamento);
  dbcConsVrImpPag->SetVisible(porPagamento);

  if (pgcPadrao->ActivePage() == tshImposApur) {
    VerificaImpoApur();
    if (!ImposApurLivre()) {
      // A tax assessed within another tax has no assessment page of its own.
      MostraPagina(tshFolhaDados);
      dtsPadraoStateChange(dtsPadrao);
    }
  }
  MostraMunicipioDifal();

  if (value("IDGERVRDADOSADIC") != "S") {
    for (TControl* control : std::initializer_list<TControl*>{
             rbtTodosDADOSADICTPOP, rbtListaDADOSADICTPOP, btnDADOSADICTPOP,
             dbcIDTPINFODADOSADIC, dbmDSBASELEGALDADOSADIC}) {
      control->SetEnabled(false);
    }
  } else {
    rbtTodosDADOSADICTPOP->SetEnabled(true);
    rbtListaDADOSADICTPOP->SetEnabled(true);
    btnDADOSADICTPOP->SetEnabled(true);
    TField* const tipos = cdsImposto->FieldByName("DSVRDADOSADICTPOP");
    if (tipos->AsString() == "T") {
      checkQuietly(rbtTodosDADOSADICTPOP);
    } else if (!tipos->IsNull()) {
      checkQuietly(rbtListaDADOSADICTPOP);
    }
    dbcIDTPINFODADOSADIC->SetEnabled(true);
    dbmDSBASELEGALDADOSADIC->SetEnabled(value("IDTPINFODADOSADIC") == "B");
  }
  dbeCdTpCtPagar->Color = value("IDGERCNTPAGIMP") == "S" ? clInfoBk : clWindow;
  const bool semPeriodo = ItemMostrado(rbtMensDia) == 2;
  for (TControl* control : std::initializer_list<TControl*>{dbeVrMinImp, dbdDataInicial,
                                                            lblDataInicial, lblVrMinImp}) {
    control->SetEnabled(semPeriodo);
  }
  if (OpensInterstateDifference(value("CDIMPOSTONFE"))) {
    const struct {
      const char* field;
      TRadioButton* none;
      TRadioButton* all;
      TRadioButton* list;
    } groups[] = {{"DSESTCALCDIFAL", rdgNenhum, rdgTodos, rdgLista},
                  {"DSESTDIFALDENT", rbtNenhumDentro, rbtTodosDentro, rbtListaDentro}};
    for (const auto& group : groups) {
      switch (StateListChoice(value(group.field))) {
        case ListChoice::None: checkQuietly(group.none); break;
        case ListChoice::All: checkQuietly(group.all); break;
        case ListChoice::List: checkQuietly(group.list); break;
      }
    }
  }
}

}  // namespace ger::module
