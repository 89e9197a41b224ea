// The current-tax display: after every change of the current tax the screen follows its values.
#include "module/shell/frm_imposto.h"

#include "base/scope_exit.h"
#include "brv/btn_pesquisa.h"
#include "brv/consiste.h"
#include "brv/db_date_edit_plus.h"
#include "datactl/db_check_box.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "datactl/db_memo.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/accounting/person_types.h"
#include "module/register/display_rules.h"
#include "module/register/record_rules.h"
#include "module/rules/tax_codes.h"
#include "ui/label.h"
#include "ui/radio_button.h"

namespace ger::module {

namespace {

// Sets a radio button from a stored value without running its click handling.
void checkQuietly(TRadioButton* button) {
  // The handler has to be off before SetChecked, which would otherwise run it as if the user had
  // clicked.
  const ValueRollback detached(button->OnClick, nullptr);
  button->SetChecked(true);
}

}  // namespace

// Besides following the cursor, this is called directly after a cancel, so it works out the
// control states again from the current record instead of relying on what the previous one left.
void TfrmImposto::cdsImpostoAfterScroll(TDataSet*) {
  const auto value = [this](const char* field) {
    return cdsImposto->FieldByName(field)->AsString();
  };
  HabilitaCodigo();
  m_aliqTpOperAntes = value("IDUTALIQTPOPER");
  VerificaImpoApur();
  const std::string codigo = CodigoImposto();
  // The person-type lists belong to one tax, so each is fetched again with the code of the tax
  // that is now current.
  for (const PersonType& type : PersonTypes(*this)) Fetch(*type.list, type.fetchMethod, {codigo});
  // A tax still being inserted keeps its assessment page closed, whatever ImposApurLivre answers;
  // the menu entry copies the page's state.
  tshImposApur->SetEnabled(ImposApurLivre() && cdsImposto->State() != TDataSetState::dsInsert);
  mnuImposApur->SetEnabled(tshImposApur->Enabled());

  const std::string tratamento = CodigoMostrado(dbcIDTRATIMPO);
  const std::string descontarEm = CodigoMostrado(dbcDescEm);
  const bool retido = RetidoNaFonte(tratamento);
  lblDescEm->SetEnabled(retido);
  dbcDescEm->SetEnabled(retido);
  HabilitaPorDescontarEm(descontarEm, retido);
  // Needs both conditions: tax withheld at source and the discount taken on the document.
  dckGerContPrevImp->SetEnabled(retido && DescontoNoDocumento(descontarEm));
  pnlAjPag->SetVisible(AjusteContaPagar(descontarEm));
  MostraPorTratamento(tratamento);
  dckValidSped->SetEnabled(!HasPresumedProfitRate(*cdsImposto));
  const bool porPagamento = ApuracaoPorPagamento(CodigoMostrado(dbcFormApurImp));
  lblConsVrImp->SetVisible(porPagamento);
  dbcConsVrImpPag->SetVisible(porPagamento);

  if (pgcPadrao->ActivePage() == tshImposApur) {
    VerificaImpoApur();
    if (!ImposApurLivre()) {
      // A tax assessed within another tax has no assessment page of its own.
      MostraPagina(tshFolhaDados);
      // MostraPagina changes the page without the change event, so the command states are brought
      // up to date by hand.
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
    // "T" selects all and any other stored value selects the list. A null field selects neither,
    // so both buttons stay as they were.
    TField* const tipos = cdsImposto->FieldByName("DSVRDADOSADICTPOP");
    if (tipos->AsString() == "T") {
      checkQuietly(rbtTodosDADOSADICTPOP);
    } else if (!tipos->IsNull()) {
      checkQuietly(rbtListaDADOSADICTPOP);
    }
    dbcIDTPINFODADOSADIC->SetEnabled(true);
    // The legal basis can be typed only for type "B", the same type for which cdsImpostoBeforePost
    // demands it.
    dbmDSBASELEGALDADOSADIC->SetEnabled(value("IDTPINFODADOSADIC") == "B");
  }
  dbeCdTpCtPagar->Color = value("IDGERCNTPAGIMP") == "S" ? clInfoBk : clWindow;
  const bool semPeriodo = SemPeriodo(CodigoMostrado(rbtMensDia));
  for (TControl* control : std::initializer_list<TControl*>{dbeVrMinImp, dbdDataInicial,
                                                            lblDataInicial, lblVrMinImp}) {
    control->SetEnabled(semPeriodo);
  }
  // MostraMunicipioDifal shows the group by this same test, so for other codes the buttons are not
  // set. With "00" and DSESTCALCDIFAL "N", rdgNenhum is checked; a value such as "SP" would check
  // rdgLista.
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
