/*
 * Ties the chosen radio item to a field's text in both directions. OnDataChange selects the first
 * item whose value equals the field's text. A user's pick goes through UserPick, the base class
 * and Change, which marks the link modified and updates it, so that OnUpdateData writes the item's
 * value.
 */
#include "datactl/db_radio_group.h"

#include "dataset/field.h"

TDBRadioGroup::TDBRadioGroup(TComponent* owner) : TRadioGroup(owner) {
  m_binding.link.OnDataChange = [this] { showField(); };
  m_binding.link.OnUpdateData = [this] {
    const std::string value = ItemValue(ItemIndex());  // a copy: the field's handlers run
    m_binding.Field()->SetText(value);
  };
}

const std::string& TDBRadioGroup::ItemValue(int index) const {
  static const std::string none;
  if (index < 0) return none;
  // The fallback goes item by item: with Values {"A"} and Items {"x", "y"}, item 0 stands for "A"
  // and item 1 for "y".
  if (index < Values.Count()) return Values[index];
  return index < Items.Count() ? Items[index] : none;
}

void TDBRadioGroup::showField() {
  int index = -1;
  if (const TField* field = m_binding.Field(); field && !field->IsNull()) {
    const FieldText text(*field, false);
    const std::string& value = text.str();
    for (int i = 0; i < Items.Count(); ++i) {
      if (ItemValue(i) == value) {
        index = i;
        break;
      }
    }
  }
  SetItemIndex(index);  // fires OnChange when the choice changes
}

void TDBRadioGroup::UserPick(int index) {
  if (ReadOnly || !m_binding.link.Edit()) return;
  m_picking = true;
  try {
    TRadioGroup::UserPick(index);
  } catch (...) {
    m_picking = false;
    throw;
  }
  m_picking = false;
}

void TDBRadioGroup::Change() {
  if (m_picking) {
    // Cleared before the write, so a selection change that SetText causes is not stored as a
    // second pick.
    m_picking = false;
    m_binding.link.Modified();
    m_binding.link.UpdateRecord();
  }
  TRadioGroup::Change();
}

bool TDBRadioGroup::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Values.Strings") {
    Values.Assign(value.asStrings());
    return true;
  }
  if (name == "ReadOnly") {
    ReadOnly = value.asBoolean();
    return true;
  }
  return m_binding.setDesignProperty(name, value) || TRadioGroup::SetDesignProperty(name, value);
}

void TDBRadioGroup::Loaded() {
  TRadioGroup::Loaded();
  m_binding.loaded(*this);
}
