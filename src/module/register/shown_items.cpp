// The item a list or radio group shows for the current tax, read from the stored code.
#include "module/shell/frm_imposto.h"

#include "datactl/db_combo_box.h"
#include "datactl/db_radio_group.h"
#include "dataset/field.h"
#include "module/rules/coded_fields.h"

namespace ger::module {

int TfrmImposto::ItemMostrado(const TDBComboBox* list) const {
  const CodedField* coded = FindCodedField(list->DataField());
  if (!coded || !list->Field()) return list->ItemIndex();
  return CodedDisplayIndex(*coded, list->Field()->AsString());
}

int TfrmImposto::ItemMostrado(const TDBRadioGroup* group) const {
  if (!group->Field()) return group->ItemIndex();
  const std::string value = group->Field()->AsString();
  return group->Values.Count() > 0 ? group->Values.IndexOf(value) : group->Items.IndexOf(value);
}

}  // namespace ger::module
