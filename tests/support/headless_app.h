#pragma once
// A fresh application whose dialogs go to a headless service: the test queues the answers and
// reads the transcript. HeadlessApp lasts as long as the object; HeadlessAppTest gives each
// test of a fixture its own.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/headless_dialog_service.h"

namespace ger::test {

class HeadlessApp {
 public:
  HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;
  // Frees the application with every form it still owns.
  ~HeadlessApp();

  HeadlessDialogService& dialogs() const { return *m_dialogs; }
  // The texts of the messages shown so far, in order.
  std::vector<std::string> messages() const;

 private:
  std::shared_ptr<HeadlessDialogService> m_dialogs;
};

class HeadlessAppTest : public ::testing::Test {
 protected:
  void SetUp() override { m_app.emplace(); }
  void TearDown() override { m_app.reset(); }

  HeadlessDialogService& dialogs() const { return m_app->dialogs(); }
  std::vector<std::string> messages() const { return m_app->messages(); }

 private:
  std::optional<HeadlessApp> m_app;
};

}  // namespace ger::test
