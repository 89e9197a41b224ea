#include "script/property_reader.h"

#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/control.h"
#include "ui/custom_edit.h"
#include "ui/custom_grid.h"
#include "ui/label.h"
#include "ui/menu_item.h"
#include "ui/page_control.h"
#include "ui/radio_button.h"
#include "ui/radio_group.h"
#include "ui/tab_sheet.h"

namespace ger::script {

namespace {

[[noreturn]] void unavailable(const TComponent& component, const std::string& property) {
  throw PropertyUnavailable(component.Name + " (" + component.ClassName() +
                            ") não tem a propriedade " + property);
}

ScriptValue readText(const TComponent& c, const std::string& property) {
  if (auto* edit = dynamic_cast<const TCustomEdit*>(&c)) return ScriptValue::string(edit->Text());
  if (auto* combo = dynamic_cast<const TComboBox*>(&c)) return ScriptValue::string(combo->Text());
  // A label (and the data-aware text) shows its caption as its text.
  if (auto* label = dynamic_cast<const TLabel*>(&c)) return ScriptValue::string(label->Caption());
  unavailable(c, property);
}

ScriptValue readCaption(const TComponent& c, const std::string& property) {
  if (auto* item = dynamic_cast<const TMenuItem*>(&c)) return ScriptValue::string(item->Caption);
  if (auto* control = dynamic_cast<const TControl*>(&c)) {
    return ScriptValue::string(control->Caption());
  }
  unavailable(c, property);
}

ScriptValue readEnabled(const TComponent& c, const std::string& property) {
  if (auto* item = dynamic_cast<const TMenuItem*>(&c)) return ScriptValue::booleanValue(item->Enabled());
  if (auto* control = dynamic_cast<const TControl*>(&c)) {
    return ScriptValue::booleanValue(control->Enabled());
  }
  unavailable(c, property);
}

ScriptValue readVisible(const TComponent& c, const std::string& property) {
  if (auto* item = dynamic_cast<const TMenuItem*>(&c)) return ScriptValue::booleanValue(item->Visible());
  // A page is visible when its tab is shown; only the active page shows its controls.
  if (auto* sheet = dynamic_cast<const TTabSheet*>(&c)) {
    return ScriptValue::booleanValue(sheet->TabVisible());
  }
  if (auto* control = dynamic_cast<const TControl*>(&c)) {
    return ScriptValue::booleanValue(control->Visible());
  }
  unavailable(c, property);
}

ScriptValue readChecked(const TComponent& c, const std::string& property) {
  if (auto* item = dynamic_cast<const TMenuItem*>(&c)) return ScriptValue::booleanValue(item->Checked());
  if (auto* box = dynamic_cast<const TCheckBox*>(&c)) return ScriptValue::booleanValue(box->Checked());
  if (auto* radio = dynamic_cast<const TRadioButton*>(&c)) {
    return ScriptValue::booleanValue(radio->Checked());
  }
  unavailable(c, property);
}

ScriptValue readItemIndex(const TComponent& c, const std::string& property) {
  if (auto* combo = dynamic_cast<const TComboBox*>(&c)) {
    return ScriptValue::numberValue(combo->ItemIndex());
  }
  if (auto* group = dynamic_cast<const TRadioGroup*>(&c)) {
    return ScriptValue::numberValue(group->ItemIndex());
  }
  unavailable(c, property);
}

ScriptValue readReadOnly(const TComponent& c, const std::string& property) {
  if (auto* edit = dynamic_cast<const TCustomEdit*>(&c)) {
    return ScriptValue::booleanValue(!edit->CanModify());
  }
  if (auto* combo = dynamic_cast<const TComboBox*>(&c)) {
    return ScriptValue::booleanValue(!combo->CanModify());
  }
  if (auto* grid = dynamic_cast<const TCustomGrid*>(&c)) return ScriptValue::booleanValue(grid->ReadOnly);
  unavailable(c, property);
}

ScriptValue readActivePage(const TComponent& c, const std::string& property) {
  if (auto* pages = dynamic_cast<const TPageControl*>(&c)) {
    TTabSheet* active = pages->ActivePage();
    return active ? ScriptValue::string(active->Name) : ScriptValue::null();
  }
  unavailable(c, property);
}

const TControl& asControl(const TComponent& c, const std::string& property) {
  auto* control = dynamic_cast<const TControl*>(&c);
  if (!control) unavailable(c, property);
  return *control;
}

}  // namespace

ScriptValue readProperty(const TComponent& c, const std::string& property) {
  if (property == "Text") return readText(c, property);
  if (property == "Caption") return readCaption(c, property);
  if (property == "Enabled") return readEnabled(c, property);
  if (property == "Visible") return readVisible(c, property);
  if (property == "Checked") return readChecked(c, property);
  if (property == "ItemIndex") return readItemIndex(c, property);
  if (property == "Color") return ScriptValue::colorValue(asControl(c, property).Color);
  if (property == "ReadOnly") return readReadOnly(c, property);
  if (property == "Tag") return ScriptValue::numberValue(c.Tag);
  if (property == "ActivePage") return readActivePage(c, property);
  if (property == "Top") return ScriptValue::numberValue(asControl(c, property).Top);
  if (property == "Height") return ScriptValue::numberValue(asControl(c, property).Height);
  unavailable(c, property);
}

}  // namespace ger::script
