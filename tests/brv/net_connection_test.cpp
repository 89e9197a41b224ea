/*
 * Drives a TNetConnection against a server started afresh for each fixture test, over a SQLite
 * database in a temporary directory. The connection gets its host and port in BeforeConnect, so
 * opening it by hand and opening it through a call both pass through that handler. Calls go by
 * method name through AppServer(), and CheckResultServ turns a result into a data packet or raises
 * ESocketError. The call observer and the settings outlive a single connection, so they are put
 * back after use.
 */
#include "brv/net_connection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "brv/borvane.h"
#include "brv/consiste.h"
#include "support/running_server.h"
#include "support/temp_dir.h"

namespace {

using ger::test::RunningServer;

class NetConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server = std::make_unique<RunningServer>(GER_APPSERVER, databaseUrl(),
                                             std::vector<std::string>{"--demo"});
    connection.Name = "netImposto";
    connection.ServerName = "Ger00400.rdmImposto";
    connection.ThrowException = false;
    // The port is read from the `server` member each time the connection opens, so the handler
    // follows a server that a test has replaced.
    connection.BeforeConnect = [this](TObject*) {
      ++beforeConnects;
      connection.Host = "127.0.0.1";
      connection.Port = server->port();
    };
  }
  // The observer is static and may hold references to a test's locals, so it must be gone before
  // the next test makes a call.
  void TearDown() override { TNetConnection::SetCallObserver(nullptr); }
  std::string databaseUrl() const { return "sqlite:" + (dir.path() / "impostos.db").string(); }

  // Members are destroyed in reverse order: the connection goes first, then the server, and the
  // directory with the database file last.
  ger::test::TempDir dir;
  std::unique_ptr<RunningServer> server;
  TNetConnection connection;
  int beforeConnects = 0;
};

TEST_F(NetConnectionTest, ConnectsThroughBeforeConnectAndCallsByName) {
  EXPECT_FALSE(connection.Connected());
  connection.SetConnected(true);
  EXPECT_TRUE(connection.Connected());
  EXPECT_EQ(beforeConnects, 1);

  const DataPacket taxes = CheckResultServ(connection.AppServer().Call("GetImposto"), true, 0);
  ASSERT_FALSE(taxes.rows.empty());
  EXPECT_EQ(taxes.fields.at(0).name, "CDIMPOSTO");

  // The two number methods answer a text; a failure comes back as a result while
  // ThrowException is off, and CheckResultServ raises it.
  const auto next = connection.AppServer().Call("PrxBaseCalc", {std::string("01")});
  EXPECT_EQ(next.kind(), ger::rpc::MethodResult::Kind::Text);
  EXPECT_EQ(next.string().size(), 4u);
  const auto unknown = connection.AppServer().Call("NaoExiste");
  EXPECT_FALSE(unknown.ok());
  EXPECT_THROW(CheckResultServ(unknown, true, 0), ESocketError);

  // With ThrowException on, the same failure leaves Call itself as an exception, so there is no
  // result to check.
  connection.ThrowException = true;
  EXPECT_THROW(connection.AppServer().Call("NaoExiste"), ESocketError);

  connection.SetConnected(false);
  EXPECT_FALSE(connection.Connected());
  // A call on a closed connection opens it again, through BeforeConnect.
  EXPECT_TRUE(connection.AppServer().Call("GetParamGeral").ok());
  EXPECT_TRUE(connection.Connected());
  // One opening by SetConnected and one by the call after closing; the failed calls in between did
  // not reconnect.
  EXPECT_EQ(beforeConnects, 2);
}

TEST_F(NetConnectionTest, EverySaveCarriesTheConfiguredUserName) {
  BorvaneSettings settings = CurrentSettings();
  // The settings are reached through free functions, not through the fixture, so the old ones are
  // kept here and restored once the save is done.
  const BorvaneSettings kept = settings;
  settings.user = "ana.fiscal";
  SetSettings(settings);
  const DataPacket taxes = CheckResultServ(connection.AppServer().Call("GetImposto"), true, 0);
  // An update carries two rows. Both start as copies of the first tax, and the next line changes
  // NMIMPOSTO in the new one, so the change differs in a single column.
  Delta delta{taxes.fields, {{ChangeOp::Update, taxes.rows.at(0), taxes.rows.at(0)}}};
  delta.changes[0].newRow[static_cast<std::size_t>(taxes.fieldIndex("NMIMPOSTO"))] = Variant("renomeado");
  CheckResultServ(connection.AppServer().Call("SetImposto", {delta}), true, 0);
  SetSettings(kept);
  const std::string tax = taxes.rows[0][static_cast<std::size_t>(taxes.fieldIndex("CDIMPOSTO"))].toString();
  const DataPacket history = CheckResultServ(connection.AppServer().Call("GetHistorico", {tax}), true, 0);
  // One row in all means the update above is the tax's whole history, so row 0 is the entry that
  // save wrote.
  ASSERT_EQ(history.rows.size(), 1u);
  EXPECT_EQ(history.rows[0][static_cast<std::size_t>(history.fieldIndex("NMUSUARIO"))].toString(),
            "ana.fiscal");
}

TEST_F(NetConnectionTest, ObserverHearsEveryCallWithItsArguments) {
  std::vector<std::string> heard;
  TNetConnection::SetCallObserver([&](const NetCall& call) {
    heard.push_back(call.server + " " + call.method + " " + DescribeArguments(call.args));
  });
  connection.AppServer().Call("GetBaseCalc",
                              {false, std::string("01"), std::string("E"), std::string("")});
  connection.AppServer().Call("GetPessJuridica", {std::string("a\"b\\c")});
  ASSERT_EQ(heard.size(), 2u);
  // Strings are quoted and booleans are not, so the empty last argument still shows as a pair of
  // quotes.
  EXPECT_EQ(heard[0], "Ger00400.rdmImposto GetBaseCalc false \"01\" \"E\" \"\"");
  // Quotes and backslashes inside a string are escaped: a"b\c is heard as "a\"b\\c".
  EXPECT_EQ(heard[1], "Ger00400.rdmImposto GetPessJuridica \"a\\\"b\\\\c\"");

  Delta delta;
  delta.fields = {{"CDIMPOSTO", FieldType::String, 2}};
  // A delete fills one row and leaves the other empty; the description must still name the
  // operation.
  delta.changes = {{ChangeOp::Delete, {Variant("99")}, {}}};
  EXPECT_NE(DescribeArguments({delta}).find("\"delete\""), std::string::npos);
}

TEST_F(NetConnectionTest, BrokenConnectionFailsTheCallThenReconnects) {
  // This call opens the connection, so the kill below breaks a live one.
  ASSERT_TRUE(connection.AppServer().Call("GetParamGeral").ok());
  const std::uint16_t port = server->port();
  server->kill();
  try {
    // ThrowException is off, yet a lost connection still raises instead of coming back as a failed
    // result.
    connection.AppServer().Call("GetImposto");
    FAIL() << "a call over a broken connection must fail";
  } catch (const ESocketError& e) {
    EXPECT_FALSE(e.Message().empty());
  }
  // The server comes back on the same address: the next call connects again.
  server = std::make_unique<RunningServer>(GER_APPSERVER, databaseUrl(), std::vector<std::string>{},
                                           port);
  const auto result = connection.AppServer().Call("GetImposto");
  ASSERT_TRUE(result.ok());
  EXPECT_FALSE(result.data().at(0).rows.empty());
}

TEST_F(NetConnectionTest, RefusedConnectionAndMissingServerName) {
  const std::uint16_t port = server->port();
  server.reset();
  // The fixture's handler would go through the server pointer that was just reset, so this one
  // uses the port copied beforehand.
  connection.BeforeConnect = [&](TObject*) { connection.Port = port; };
  EXPECT_THROW(connection.SetConnected(true), ESocketError);
  EXPECT_FALSE(connection.Connected());

  TNetConnection unnamed;
  EXPECT_THROW(unnamed.AppServer().Call("GetImposto"), ESocketError);
}

TEST(NetConnectionDesign, TakesItsDesignProperties) {
  TNetConnection designed;
  DesignValue name;
  name.text = "Ger00400.rdmImposto";
  DesignValue off;
  // False is a bare word in a design, hence an identifier and not a string value.
  off.kind = DesignValue::Kind::Identifier;
  off.text = "False";
  ASSERT_TRUE(designed.SetDesignProperty("ServerName", name));
  ASSERT_TRUE(designed.SetDesignProperty("ThrowException", off));
  // An unknown property is refused by the return value, without an exception.
  EXPECT_FALSE(designed.SetDesignProperty("ServerGUID", name));
  EXPECT_EQ(designed.ServerName, "Ger00400.rdmImposto");
  EXPECT_FALSE(designed.ThrowException);
}

}  // namespace
