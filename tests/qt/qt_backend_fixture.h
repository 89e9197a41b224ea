#pragma once
// A fresh application rendered by a fresh Qt backend for each test: its dialogs are real Qt
// dialogs.

#include "qt/qt_backend.h"
#include "support/headless_app.h"

namespace qttest {

class QtBackendTest : public ger::test::HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    backend.install();
  }
  void TearDown() override {
    backend.shutDown();
    HeadlessAppTest::TearDown();
  }

  QtBackend backend;
};

}  // namespace qttest
