// The code a list or radio group shows for the current tax, read from the stored value.
#include "module/shell/frm_imposto.h"

#include <cassert>

#include "datactl/db_combo_box.h"
#include "datactl/db_radio_group.h"
#include "dataset/field.h"
#include "module/rules/coded_fields.h"

namespace ger::module {

std::string TfrmImposto::CodigoMostrado(const TDBComboBox* list) const {
  const CodedField* coded = FindCodedField(list->DataField());
  assert(coded && "a list whose code a rule reads is one of the coded fields");
  // Without its field (the tax list not open yet) the list's own item is the one shown.
  const int index =
      list->Field() ? CodedDisplayIndex(*coded, list->Field()->AsString()) : list->ItemIndex();
  if (index < 0 || index >= static_cast<int>(coded->codes.size())) return {};
  return coded->codes[static_cast<std::size_t>(index)];
}

std::string TfrmImposto::CodigoMostrado(const TDBRadioGroup* group) const {
  // A group without values stores its items' texts.
  const TStrings& codes = group->Values.Count() > 0 ? group->Values : group->Items;
  // The group shows the item of its value without regard to case; the code is the item's own.
  const int index = group->Field() ? codes.IndexOf(group->Field()->AsString()) : group->ItemIndex();
  if (index < 0 || index >= codes.Count()) return {};
  return codes[index];
}

}  // namespace ger::module
