// Binds the coded-field table to the tax record: each coded field shows the list item of its
// code and stores the code of the item its list shows.
#include "module/shell/frm_imposto.h"

#include "base/design_loader.h"
#include "datactl/db_combo_box.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/rules/coded_fields.h"

namespace ger::module {

void TfrmImposto::BindCodedFields() {
  for (const CodedField& coded : CodedFields()) {
    TField* const field = cdsImposto->FieldByName(coded.field);
    TDBComboBox* const list = BindComponent<TDBComboBox>(*this, coded.list);
    // Display and editing texts use the same conversion.
    field->OnGetText = [&coded, list](TField* Sender, std::string& Text, bool) {
      // Codes are stored as strings: read in place, a copy only for a value of another type.
      std::string copy;
      const std::string* stored = Sender->StringInPlace();
      if (!stored) stored = &(copy = Sender->AsString());
      Text = CodedDisplayText(coded, *stored, list->Items.Items());
    };
    if (coded.store == CodedStore::None) continue;
    field->OnSetText = [&coded, list](TField* Sender, const std::string& Text) {
      if (const auto code = CodedStoreCode(coded, list->ItemIndex(), Text)) {
        Sender->SetAsString(*code);
      }
    };
  }
  cdsImposto->FieldByName("NRDIAVENCGUIA")->OnGetText = [](TField* Sender, std::string& Text,
                                                           bool) {
    Text = DueDayText(Sender->IsNull(), Sender->AsFloat(), Sender->AsString());
  };
}

}  // namespace ger::module
