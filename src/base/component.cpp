#include "base/component.h"

#include <algorithm>
#include <strings.h>

#include "base/exceptions.h"

TComponent::TComponent(TComponent* owner) : m_owner(owner) {
  if (m_owner) m_owner->m_components.push_back(this);
}

TComponent::~TComponent() {
  // Owned components go first, newest first, as each may refer to older siblings while it dies.
  while (!m_components.empty()) {
    TComponent* last = m_components.back();
    delete last;  // its destructor removes it from m_components
  }
  if (m_owner) m_owner->removeComponent(this);
}

void TComponent::removeComponent(TComponent* component) {
  auto it = std::find(m_components.begin(), m_components.end(), component);
  if (it != m_components.end()) m_components.erase(it);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : m_components) {
    if (c->Name.size() == name.size() &&
        strncasecmp(c->Name.data(), name.data(), name.size()) == 0) {
      return c;
    }
  }
  return nullptr;
}

bool TComponent::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Name") {
    Name = value.asString();
    return true;
  }
  if (name == "Tag") {
    Tag = static_cast<int>(value.asInteger());
    return true;
  }
  // Non-visual components carry the designer's icon position; it has no meaning at run time.
  if (name == "Left" || name == "Top") return value.kind == DesignValue::Kind::Integer;
  return false;
}

void TComponent::InsertDesignChild(TComponent* child) {
  throw EInvalidOperation(std::string(ClassName()) + " '" + Name + "' não pode conter '" +
                          child->Name + "' (" + child->ClassName() + ").");
}
