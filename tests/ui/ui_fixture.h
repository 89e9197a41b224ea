#pragma once
// A fresh headless application with an empty form for each test, and a maker of named controls
// on it.

#include "support/headless_app.h"
#include "ui/application.h"
#include "ui/form.h"

class UiTest : public ger::test::HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    form = new TForm(Application);
    form->Name = "frmTeste";
  }

  template <class T>
  T* make(const char* name, TWinControl* parent = nullptr) {
    T* c = new T(form);
    c->Name = name;
    c->SetParent(parent ? parent : form);
    return c;
  }

  TForm* form = nullptr;
};
