// Binds the handlers of the accounting pages: the four default account rows from one table,
// the beneficiary edit and its lookup, the display of inscription numbers, and each person
// type's rows and list events.
#include "brv/ado_ib_query.h"
#include "brv/btn_pesquisa.h"
#include "brv/custom_page_control98.h"
#include "datactl/db_edit.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/accounting/account_row.h"
#include "module/accounting/person_type_events.h"
#include "module/accounting/person_types.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

void TfrmImposto::bindAccountingHandlers() {
  for (const AccountRow& row : DefaultAccountRows(*this)) BindAccountRow(row);
  for (const PersonType& type : PersonTypes(*this)) BindPersonTypeEvents(*this, type);
  pgcContaContabil->OnChange = [this](TObject* Sender) { pgcContaContabilChange(Sender); };

  dbeBenefic->OnChange = [this](TObject* Sender) { dbeBeneficChange(Sender); };
  dbeBenefic->OnExit = [this](TObject* Sender) { dbeBeneficExit(Sender); };
  btpProcBene->OnBeforePesq = [this](TObject* Sender, bool& Allow) {
    btpProcBeneBeforePesq(Sender, Allow);
  };
  btpProcBene->OnAfterPesq = [this](TObject* Sender) { btpProcBeneAfterPesq(Sender); };
  cdsImposto->FieldByName("NRINSJURFORN")->OnGetText =
      [this](TField* Sender, std::string& Text, bool DisplayText) {
        cdsImpostoNRINSJURFORNGetText(Sender, Text, DisplayText);
      };
  qryFornecedor->FieldByName("NRINSJURFORN")->OnGetText =
      [this](TField* Sender, std::string& Text, bool DisplayText) {
        qryFornecedorNRINSJURFORNGetText(Sender, Text, DisplayText);
      };
}

}  // namespace ger::module
