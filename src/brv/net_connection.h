#pragma once
// TNetConnection: the connection of a form to the application server. Calls are late bound:
// the method name and the arguments go to the remote data module named by ServerName, and the
// method's result comes back whole (CheckResultServ turns failures into exceptions).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/component.h"
#include "rpc/client.h"
#include "rpc/message.h"
#include "ui/events.h"

class TNetConnection;

// One call made through a connection, as a call observer hears of it.
struct NetCall {
  std::string server;
  std::string method;
  std::vector<ger::rpc::Argument> args;
};

// The arguments as JSON values separated by blanks: `false "01" "E" ""`; a delta is its JSON
// object.
std::string DescribeArguments(const std::vector<ger::rpc::Argument>& args);

// The server object of a connection: every call goes to its remote data module.
class TAppServer {
 public:
  explicit TAppServer(TNetConnection& connection) : m_connection(connection) {}
  // Calls a method by name; connects first when needed.
  ger::rpc::MethodResult Call(const std::string& method,
                              const std::vector<ger::rpc::Argument>& args = {});

 private:
  TNetConnection& m_connection;
};

class TNetConnection : public TComponent {
 public:
  COMPONENT_CLASS(TNetConnection, TComponent)
  explicit TNetConnection(TComponent* owner = nullptr);
  ~TNetConnection() override;

  // The remote data module every call goes to ("Ger00400.rdmImposto").
  std::string ServerName;
  // Where the server listens; BeforeConnect usually sets them. Left empty, the settings'
  // address and port are used.
  std::string Host;
  std::uint16_t Port = 0;
  // When on, a result that reports a failure raises at once (ESocketError); when off (the
  // suite's forms), it is returned and the caller's result check raises it.
  bool ThrowException = true;

  TNotifyEvent BeforeConnect;
  TNotifyEvent AfterConnect;
  TNotifyEvent BeforeDisconnect;
  TNotifyEvent AfterDisconnect;

  bool Connected() const { return m_connected; }
  // True: BeforeConnect, then the connection opens (ESocketError with a clear message when
  // the server does not answer), then AfterConnect. False closes it.
  void SetConnected(bool connected);
  void Open() { SetConnected(true); }
  void Close() { SetConnected(false); }

  TAppServer& AppServer() { return m_appServer; }

  // A process-wide listener told of every call made through any connection, before it is
  // sent (the script driver checks the calls a form makes). nullptr removes it.
  using CallObserver = std::function<void(const NetCall& call)>;
  static void SetCallObserver(CallObserver observer);

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 private:
  friend class TAppServer;
  ger::rpc::MethodResult call(const std::string& method,
                              const std::vector<ger::rpc::Argument>& args);

  std::unique_ptr<ger::rpc::Client> m_client;
  TAppServer m_appServer;
  bool m_connected = false;
};
