#include "register_form_fixture.h"

#include "brv/borvane.h"
#include "brv/shared_connection.h"
#include "frm/frm_classes.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "ui/application.h"

namespace ger::module::test {

void RegisterFormTest::SetUp() {
  HeadlessAppTest::SetUp();
  RegisterFrmClasses();
  TNetConnection::SetCallObserver([this](const NetCall& call) { m_calls.push_back(call.method); });
}

void RegisterFormTest::TearDown() {
  TNetConnection::SetCallObserver(nullptr);
  // The application owns the forms; it frees them when it goes.
  HeadlessAppTest::TearDown();
  Ger00400::frmImposto = nullptr;
  Ger00400::boIdCriado = false;
  Ger00400::boOpen = false;
  SetSharedConnection(nullptr);
  m_server.reset();
}

void RegisterFormTest::StartServer(bool demo) {
  const std::string database = (m_dir.path() / "impostos.db").string();
  m_server = std::make_unique<ger::test::RunningServer>(
      GER_APPSERVER, "sqlite:" + database,
      demo ? std::vector<std::string>{"--demo"} : std::vector<std::string>{});
  BorvaneSettings settings;
  settings.serverHost = "127.0.0.1";
  settings.serverPort = m_server->port();
  settings.databaseUrl = "sqlite:" + database;
  settings.localCache = false;
  SetSettings(settings);
  SetSharedConnection(nullptr);
}

std::vector<std::string> RegisterFormTest::TakeCalls() {
  std::vector<std::string> calls;
  calls.swap(m_calls);
  return calls;
}

}  // namespace ger::module::test
