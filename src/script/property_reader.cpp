/*
 * Turns one named property of a live component into a ScriptValue that can be compared with the
 * value a script expects. readProperty picks a reader by the property's name; the reader tries
 * dynamic casts on the component and takes the value from the first type that fits. When no type
 * fits, control ends in unavailable, which throws PropertyUnavailable. The readers take the
 * component by const reference and keep no state between calls.
 */
#include "script/property_reader.h"

#include <optional>

#include "datactl/db_check_box.h"
#include "datactl/db_column.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "datactl/db_grid.h"
#include "datactl/db_memo.h"
#include "datactl/db_navigator.h"
#include "datactl/db_radio_group.h"
#include "datactl/db_text.h"
#include "dataset/field.h"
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

// Being [[noreturn]], this can end a value-returning reader without a return statement after it.
// ScriptRunner::run records the exception as a failure of the line and lets the script go on.
[[noreturn]] void unavailable(const TComponent& component, const std::string& property) {
  throw PropertyUnavailable(component.Name + " (" + component.ClassName() +
                            ") não tem a propriedade " + property);
}

// A control outside the three families tested here has no Text for a script, even when it has a
// caption; such a control must be asked for Caption.
ScriptValue readText(const TComponent& c, const std::string& property) {
  if (auto* edit = dynamic_cast<const TCustomEdit*>(&c)) return ScriptValue::string(edit->Text());
  if (auto* combo = dynamic_cast<const TComboBox*>(&c)) return ScriptValue::string(combo->Text());
  // A label (and the data-aware text) shows its caption as its text.
  if (auto* label = dynamic_cast<const TLabel*>(&c)) return ScriptValue::string(label->Caption());
  unavailable(c, property);
}

ScriptValue readCaption(const TComponent& c, const std::string& property) {
  // Menu items are tested apart from controls because their caption is a plain member, while
  // controls answer through a method.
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
  // This test comes after the one for TTabSheet: a sheet that is also a control would otherwise
  // answer with Visible() and not with the state of its tab.
  if (auto* control = dynamic_cast<const TControl*>(&c)) {
    return ScriptValue::booleanValue(control->Visible());
  }
  unavailable(c, property);
}

// A radio group is not read here: it holds its choice as an index, which scripts get through
// ItemIndex.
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

// The control's own read-only switch (asking whether it may be modified could put its data
// set into edit).
ScriptValue readReadOnly(const TComponent& c, const std::string& property) {
  if (auto* edit = dynamic_cast<const TCustomEdit*>(&c)) return ScriptValue::booleanValue(edit->ReadOnly);
  if (auto* combo = dynamic_cast<const TComboBox*>(&c)) return ScriptValue::booleanValue(combo->ReadOnly);
  // Check boxes and radio groups are cast to their TDB classes, so a plain TCheckBox or
  // TRadioGroup has no ReadOnly for a script and ends in unavailable.
  if (auto* box = dynamic_cast<const TDBCheckBox*>(&c)) return ScriptValue::booleanValue(box->ReadOnly);
  if (auto* group = dynamic_cast<const TDBRadioGroup*>(&c)) {
    return ScriptValue::booleanValue(group->ReadOnly);
  }
  if (auto* grid = dynamic_cast<const TCustomGrid*>(&c)) return ScriptValue::booleanValue(grid->ReadOnly);
  unavailable(c, property);
}

// Records in attached whether c, when it is a T, is bound to a data source.
template <class T>
bool attachedAs(const TComponent& c, std::optional<bool>& attached) {
  // The result says whether the type fitted, and attached says whether a source is bound. A
  // TDBEdit without a source gives true here and sets attached to false.
  auto* control = dynamic_cast<const T*>(&c);
  if (control) attached = control->DataSource() != nullptr;
  return control != nullptr;
}

ScriptValue readDataSourceAttached(const TComponent& c, const std::string& property) {
  // The chain of || stops at the first type that fits and its own result is dropped; attached
  // carries the answer. It stays empty when c is none of the eight types, which differs from
  // false, a data-aware control with no source.
  std::optional<bool> attached;
  (attachedAs<TDBEdit>(c, attached) || attachedAs<TDBMemo>(c, attached) ||
   attachedAs<TDBText>(c, attached) || attachedAs<TDBCheckBox>(c, attached) ||
   attachedAs<TDBComboBox>(c, attached) || attachedAs<TDBRadioGroup>(c, attached) ||
   attachedAs<TDBNavigator>(c, attached) || attachedAs<TDBGrid>(c, attached));
  if (!attached) unavailable(c, property);
  return ScriptValue::booleanValue(*attached);
}

ScriptValue readActivePage(const TComponent& c, const std::string& property) {
  if (auto* pages = dynamic_cast<const TPageControl*>(&c)) {
    TTabSheet* active = pages->ActivePage();
    // A page control with no active page gives a null value, not an error.
    return active ? ScriptValue::string(active->Name) : ScriptValue::null();
  }
  unavailable(c, property);
}

const TDBGrid& asDataGrid(const TComponent& c, const std::string& property) {
  auto* grid = dynamic_cast<const TDBGrid*>(&c);
  if (!grid) unavailable(c, property);
  // The pointer cannot be null here, because unavailable does not return.
  return *grid;
}

// The field name of the grid's selected column.
ScriptValue readSelectedField(const TComponent& c, const std::string& property) {
  // A component that is no TDBGrid throws in asDataGrid; a grid with no selected field gets past
  // it and reads as null.
  const TField* field = asDataGrid(c, property).SelectedField();
  return field ? ScriptValue::string(field->FieldName) : ScriptValue::null();
}

// The button style of the grid's selected column, as the design writes it.
ScriptValue readButtonStyle(const TComponent& c, const std::string& property) {
  const TColumn* column = asDataGrid(c, property).SelectedColumn();
  if (!column) return ScriptValue::null();
  // The styles come back as Name values, a kind of their own beside strings, spelled like the
  // enumerators. The return after the switch covers a value outside these three.
  switch (column->ButtonStyle) {
    case cbsAuto: return ScriptValue::name("cbsAuto");
    case cbsEllipsis: return ScriptValue::name("cbsEllipsis");
    case cbsNone: return ScriptValue::name("cbsNone");
  }
  return ScriptValue::null();
}

const TControl& asControl(const TComponent& c, const std::string& property) {
  auto* control = dynamic_cast<const TControl*>(&c);
  if (!control) unavailable(c, property);
  return *control;
}

}  // namespace

// The comparison is exact, so the caller must pass the canonical spelling, which parseExpect
// stores in Command::member. The names here must match expectableProperties(): one that is only in
// that list parses and then throws PropertyUnavailable when run, while one that is only here is
// refused by the parser as unknown.
ScriptValue readProperty(const TComponent& c, const std::string& property) {
  if (property == "Text") return readText(c, property);
  if (property == "Caption") return readCaption(c, property);
  if (property == "Enabled") return readEnabled(c, property);
  if (property == "Visible") return readVisible(c, property);
  if (property == "Checked") return readChecked(c, property);
  if (property == "ItemIndex") return readItemIndex(c, property);
  if (property == "Color") return ScriptValue::colorValue(asControl(c, property).Color);
  if (property == "ReadOnly") return readReadOnly(c, property);
  // Tag needs no cast, so it can be read from a component that is not a control, such as a menu
  // item.
  if (property == "Tag") return ScriptValue::numberValue(c.Tag);
  if (property == "ActivePage") return readActivePage(c, property);
  if (property == "Top") return ScriptValue::numberValue(asControl(c, property).Top);
  if (property == "Height") return ScriptValue::numberValue(asControl(c, property).Height);
  if (property == "SelectedField") return readSelectedField(c, property);
  if (property == "ButtonStyle") return readButtonStyle(c, property);
  if (property == "DataSourceAttached") return readDataSourceAttached(c, property);
  unavailable(c, property);
}

}  // namespace ger::script
