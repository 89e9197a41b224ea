/*
 * Ties a radio group to one field: the field's text selects a button, and a user's pick is written
 * back at once. m_picking tells Change() that the user made the change, so a choice made by
 * showField() is not written to the field.
 */
#include "data/db_radio_group.h"

#include "data/field.h"

TDBRadioGroup::TDBRadioGroup(TComponent* owner) : TRadioGroup(owner) {
  m_binding.link.OnDataChange = [this] { showField(); };
  m_binding.link.OnUpdateData = [this] { m_binding.Field()->SetText(ItemValue(ItemIndex())); };
}

// With Values {"S"} and Items {"Sim", "Não"}, index 0 gives "S" and index 1 falls back to "Não".
std::string TDBRadioGroup::ItemValue(int index) const {
  if (index < 0) return {};
  if (index < Values.Count()) return Values[index];
  return index < Items.Count() ? Items[index] : std::string();
}

void TDBRadioGroup::showField() {
  // Stays -1, no button chosen, for a null field or a text no button stands for; among equal
  // values the first wins.
  int index = -1;
  if (const TField* field = m_binding.Field(); field && !field->IsNull()) {
    const std::string value = field->Text();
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
    // Cleared before the write, since storing the text can lead back to showField() and a change
    // made there is not a pick.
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
