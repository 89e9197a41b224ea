#pragma once
// A fresh application with the headless dialog service for each test.

#include <gtest/gtest.h>

#include <memory>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless_dialog_service.h"

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitApplication();
    dialogs = std::make_shared<HeadlessDialogService>();
    Application->SetDialogService(dialogs);
    form = new TForm(Application);
    form->Name = "frmTeste";
  }
  void TearDown() override { DoneApplication(); }

  // The messages of the transcript, in order.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const DialogRecord& r : dialogs->Transcript()) {
      if (r.kind == DialogRecord::Kind::Message) out.push_back(r.text);
    }
    return out;
  }

  template <class T>
  T* make(const char* name, TWinControl* parent = nullptr) {
    T* c = new T(form);
    c->Name = name;
    c->SetParent(parent ? parent : form);
    return c;
  }

  std::shared_ptr<HeadlessDialogService> dialogs;
  TForm* form = nullptr;
};
