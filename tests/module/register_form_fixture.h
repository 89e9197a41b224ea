#pragma once
// A headless application, a ger-appserver over a fresh demo database and the client settings
// pointed at both, so that a test can open the tax register as a host would.

#include <memory>
#include <string>
#include <vector>

#include "brv/net_connection.h"
#include "support/headless_app.h"
#include "support/running_server.h"
#include "support/temp_dir.h"

namespace ger::module::test {

class RegisterFormTest : public ger::test::HeadlessAppTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the server (demo data, or the schema alone) and points the settings at it.
  void StartServer(bool demo = true);
  // The server methods called since the last look, in order.
  std::vector<std::string> TakeCalls();

 private:
  ger::test::TempDir m_dir;
  std::unique_ptr<ger::test::RunningServer> m_server;
  std::vector<std::string> m_calls;
};

}  // namespace ger::module::test
