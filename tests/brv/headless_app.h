#pragma once
// A fixture with a fresh application whose dialogs go to a headless service the test queues
// answers on and reads the transcript of.

#include <gtest/gtest.h>

#include <memory>

#include "ui/application.h"
#include "ui/headless_dialog_service.h"

class HeadlessAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitApplication();
    m_dialogs = std::make_shared<HeadlessDialogService>();
    Application->SetDialogService(m_dialogs);
  }
  void TearDown() override {
    m_dialogs.reset();
    DoneApplication();
  }
  HeadlessDialogService& dialogs() { return *m_dialogs; }

 private:
  std::shared_ptr<HeadlessDialogService> m_dialogs;
};
