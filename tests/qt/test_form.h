#pragma once
// A small form of every kind of control the register uses, built from a design with the ui
// and data classes, shown through a fresh Qt backend. Each test gets its own.

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qt/qt_backend.h"
#include "support/headless_app.h"

class ControlView;
class FormView;
class QWidget;
class TClientDataSet;
class TControl;
class TForm;

namespace qttest {

class TestForm {
 public:
  TestForm();
  ~TestForm();

  TForm& form() const { return *m_form; }
  QtBackend& backend() { return m_backend; }
  FormView& view() const;
  TClientDataSet& data() const;
  // The component of that name, of class T.
  template <class T>
  T& component(const char* name) const;
  // The widget that shows a control.
  QWidget* widget(const char* name) const;
  ControlView* controlView(const char* name) const;
  // What the form's handlers did, in order ("exit edtCodigo", "click chbAtivo", ...).
  std::vector<std::string> events;

 private:
  // The application comes before the backend is installed and goes after it is shut down.
  std::optional<ger::test::HeadlessApp> m_app;
  QtBackend m_backend;
  TForm* m_form = nullptr;
};

// The design text of the test form.
const char* testFormDesign();
// Writes a screenshot of a widget under the build tree's screenshot folder; returns the path.
QString saveScreenshot(QWidget& widget, const QString& name);

}  // namespace qttest

#include "base/design_loader.h"
#include "ui/form.h"

template <class T>
T& qttest::TestForm::component(const char* name) const {
  return *BindComponent<T>(*m_form, name);
}
