#pragma once
// Form designs: the class registry, LoadDesign and the typed binder of designed components.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/component.h"
#include "base/exceptions.h"

// Creates a component of one class, owned by owner.
using ComponentFactory = std::function<TComponent*(TComponent* owner)>;

// Registers (or replaces) the factory of a class name as designs write it ("TDBEdit"). Each
// layer has an explicit registration function (RegisterUiClasses, ...) that the program calls.
void RegisterComponentClass(const std::string& className, ComponentFactory factory);
bool IsComponentClassRegistered(const std::string& className);

template <class T>
void RegisterComponentClass(const std::string& className) {
  RegisterComponentClass(className, [](TComponent* owner) -> TComponent* { return new T(owner); });
}

// Applies designs to root, base design first. The top object's properties go to root (its class
// must be root's class or a base of it); `object` blocks create components owned by root and
// inserted into the enclosing component; `inherited` blocks change existing ones. After every
// design, Loaded() runs on each component, then on root. Any failure throws EInvalidOperation
// naming the design and line.
void LoadDesign(TComponent& root, const std::vector<std::string_view>& designs);

// The component of root named name, of class T. Throws EInvalidOperation when it is missing or
// of another class.
template <class T>
T* BindComponent(TComponent& root, std::string_view name) {
  TComponent* found = root.FindComponent(name);
  if (!found) {
    throw EInvalidOperation("O formulário '" + root.Name + "' não tem o componente '" +
                            std::string(name) + "'.");
  }
  T* typed = dynamic_cast<T*>(found);
  if (!typed) {
    throw EInvalidOperation("O componente '" + std::string(name) + "' do formulário '" +
                            root.Name + "' é da classe " + found->ClassName() +
                            ", que não serve para este uso.");
  }
  return typed;
}

// Resolves a component reference kept by name (a DataSource, ActivePage, FocusControl) from
// the component's owner; an empty name gives nullptr. Throws EInvalidOperation for a missing
// component or one of another class.
TComponent* ResolveReference(const TComponent& from, const std::string& property,
                             const std::string& name);

template <class T>
T* ResolveReferenceAs(const TComponent& from, const std::string& property,
                      const std::string& name) {
  TComponent* found = ResolveReference(from, property, name);
  if (!found) return nullptr;
  T* typed = dynamic_cast<T*>(found);
  if (!typed) {
    throw EInvalidOperation("'" + from.Name + "': a propriedade " + property + " refere '" + name +
                            "', que é da classe " + found->ClassName() + ", não aceita aqui.");
  }
  return typed;
}
