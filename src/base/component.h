#pragma once
// TComponent: the root of every component (controls, data sets, fields, menus, queries).
// A component is owned by another (a form owns everything of its design) and is destroyed with it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/design_value.h"

class TComponent {
 public:
  explicit TComponent(TComponent* owner = nullptr);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  std::string Name;
  int Tag = 0;

  TComponent* Owner() const { return m_owner; }
  const std::vector<TComponent*>& Components() const { return m_components; }
  int ComponentCount() const { return static_cast<int>(m_components.size()); }
  // The owned component of that name (without regard to case), or nullptr.
  TComponent* FindComponent(std::string_view name) const;

  // The class name as a form design writes it ("TDBEdit"), and whether this object is of that
  // class or derives from it. Every concrete class overrides both (COMPONENT_CLASS below).
  virtual const char* ClassName() const { return "TComponent"; }
  virtual bool InheritsFrom(std::string_view className) const { return className == "TComponent"; }

  // Form-design loading. SetDesignProperty takes one property by its (possibly dotted) name
  // ("Left", "Font.Style", "SQL.Default", "Columns") and returns false when the class has no such
  // property, which makes the loader fail loudly. References to other components (DataSource,
  // ActivePage, Associate) are kept by name and resolved in Loaded(), which runs on every
  // component once the whole design is read.
  virtual bool SetDesignProperty(const std::string& name, const DesignValue& value);
  // A component written inside this one's `object ... end` block: a control's child control, a
  // data set's field, a menu item's sub-item. The default refuses (EInvalidOperation).
  virtual void InsertDesignChild(TComponent* child);
  virtual void Loaded() {}

 private:
  void removeComponent(TComponent* component);

  TComponent* m_owner = nullptr;
  std::vector<TComponent*> m_components;
};

// Declares the class-name overrides of a component class: COMPONENT_CLASS(TDBEdit, TCustomEdit).
#define COMPONENT_CLASS(Class, Base)                                          \
  const char* ClassName() const override { return #Class; }                 \
  bool InheritsFrom(std::string_view className) const override {            \
    return className == #Class || Base::InheritsFrom(className);            \
  }
