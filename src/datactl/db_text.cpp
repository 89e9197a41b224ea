/*
 * Sets the label's caption from the bound field on each data change, or to empty text without a
 * field; it installs no callback for writing back.
 */
#include "datactl/db_text.h"

#include "dataset/field.h"

TDBText::TDBText(TComponent* owner) : TLabel(owner) {
  m_binding.link.OnDataChange = [this] {
    if (const TField* field = m_binding.Field()) {
      SetCaption(FieldText(*field, true).str());
    } else {
      SetCaption(std::string());
    }
  };
}

bool TDBText::SetDesignProperty(const std::string& name, const DesignValue& value) {
  return m_binding.setDesignProperty(name, value) || TLabel::SetDesignProperty(name, value);
}

void TDBText::Loaded() {
  TLabel::Loaded();
  m_binding.loaded(*this);
}
