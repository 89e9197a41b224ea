/*
 * Builds a component tree from parsed form designs, using a registry of factories keyed by class
 * name. Designs are applied in order to the same root, so a later one can change what an earlier
 * one created. Each object is created or found, then given its properties, then its children,
 * recursively. Loaded() runs only after the last design, when references kept by name can be
 * looked up with ResolveReference.
 */
#include "base/design_loader.h"

#include <map>

#include "base/design_parser.h"

namespace {

std::map<std::string, ComponentFactory>& registry() {
  // A function-local static is built on first use, so registering works even during the start-up
  // of other static objects.
  static std::map<std::string, ComponentFactory> factories;
  return factories;
}

class Loader {
 public:
  Loader(TComponent& root, std::string designName) : m_root(root), m_design(std::move(designName)) {}

  void applyRoot(const DesignObject& top) {
    if (top.kind == DesignObject::Kind::Inline) {
      fail(top.line, "um desenho começa com 'object' ou 'inherited'");
    }
    // The root may derive from the design's class, which lets a base form's design be applied to a
    // derived form.
    if (!m_root.InheritsFrom(top.className)) {
      fail(top.line, std::string("o desenho é de ") + top.className + ", mas o formulário é " +
                         m_root.ClassName());
    }
    m_root.Name = top.name;
    applyProperties(m_root, top);
    for (const DesignObject& child : top.children) applyChild(m_root, child);
  }

 private:
  [[noreturn]] void fail(int line, const std::string& what) const {
    throw EInvalidOperation("Desenho '" + m_design + "', linha " + std::to_string(line) + ": " +
                            what + ".");
  }

  void applyProperties(TComponent& component, const DesignObject& object) {
    for (const DesignProperty& property : object.properties) {
      bool known = false;
      try {
        known = component.SetDesignProperty(property.name, property.value);
      } catch (const Exception& e) {
        fail(property.line, "propriedade " + property.name + " de '" + component.Name + "': " +
                                e.Message());
      }
      // Tested outside the try block, so this failure is not caught and given a second line
      // prefix.
      if (!known) {
        fail(property.line, std::string("a classe ") + component.ClassName() +
                                " não tem a propriedade " + property.name);
      }
    }
  }

  void applyChild(TComponent& parent, const DesignObject& object) {
    TComponent* component = nullptr;
    if (object.kind == DesignObject::Kind::Inherited) {
      // The search covers the whole form, as root owns every component created here. The parent is
      // not used: an inherited component stays where it was first inserted.
      component = m_root.FindComponent(object.name);
      if (!component) {
        fail(object.line, "o componente herdado '" + object.name + "' não existe no desenho base");
      }
      if (!component->InheritsFrom(object.className)) {
        fail(object.line, "o componente herdado '" + object.name + "' é " + component->ClassName() +
                              ", não " + object.className);
      }
    } else {
      // Names are unique across the form, not per parent. FindComponent ignores case, while the
      // comparison with the root's own name does not.
      if (m_root.FindComponent(object.name) || object.name == m_root.Name) {
        fail(object.line, "o nome '" + object.name + "' já existe");
      }
      auto it = registry().find(object.className);
      if (it == registry().end()) fail(object.line, "classe desconhecida " + object.className);
      // Passing root as owner adds the component to root's list, which later name searches depend
      // on.
      component = it->second(&m_root);
      // Named before insertion, because a parent that refuses the child quotes its name in the
      // message.
      component->Name = object.name;
      try {
        parent.InsertDesignChild(component);
      } catch (const Exception& e) {
        // Deleting also takes it off root's list. Nothing below may use the component; the message
        // comes from the object and the exception.
        delete component;
        fail(object.line, e.Message());
      }
    }
    applyProperties(*component, object);
    for (const DesignObject& child : object.children) applyChild(*component, child);
  }

  TComponent& m_root;
  std::string m_design;
};

}  // namespace

void RegisterComponentClass(const std::string& className, ComponentFactory factory) {
  registry()[className] = std::move(factory);
}

bool IsComponentClassRegistered(const std::string& className) {
  return registry().count(className) != 0;
}

void LoadDesign(TComponent& root, const std::vector<std::string_view>& designs) {
  for (std::size_t i = 0; i < designs.size(); ++i) {
    DesignObject top;
    try {
      top = ParseDesign(designs[i]);
    } catch (const EInvalidOperation& e) {
      // A syntax error may come before the design's name is known, so the message gives its
      // position, counted from 1.
      throw EInvalidOperation("Desenho " + std::to_string(i + 1) + " de '" + root.ClassName() +
                              "', " + e.Message());
    }
    Loader(root, top.name).applyRoot(top);
  }
  // References by name are resolved once every design is in.
  const std::vector<TComponent*> components = root.Components();
  // The loop runs over a copy, so a Loaded() that adds components to root cannot invalidate it;
  // such additions get no Loaded() call here.
  for (TComponent* c : components) c->Loaded();
  root.Loaded();
}

TComponent* ResolveReference(const TComponent& from, const std::string& property,
                             const std::string& name) {
  if (name.empty()) return nullptr;
  TComponent* found = nullptr;
  // Siblings come first, then the owner itself, then the component's own children. The last step
  // serves a root form, which may have no owner and refers to what it owns.
  if (TComponent* owner = from.Owner()) {
    found = owner->FindComponent(name);
    if (!found && owner->Name == name) found = owner;
  }
  if (!found) found = from.FindComponent(name);
  if (!found) {
    throw EInvalidOperation("'" + from.Name + "': a propriedade " + property +
                            " refere o componente '" + name + "', que não existe.");
  }
  return found;
}
