/*
 * Carries method calls from components to the application server through one client per
 * connection. TAppServer::Call forwards to call, which opens the connection when needed, shows the
 * call to the observer and then sends it. The observer is shared by all connections of the
 * process, while endpoint, key and user are handed to the client each time the connection opens.
 */
#include "brv/net_connection.h"

#include <mutex>

#include "base/exceptions.h"
#include "brv/borvane.h"
#include "rpc/packet_codec.h"

namespace {

// Guards callObserver, which one thread may replace while another is making a call.
std::mutex observerMutex;
TNetConnection::CallObserver callObserver;

std::string jsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static const char hex[] = "0123456789abcdef";
          out += "\\u00";
          out += hex[(c >> 4) & 0xF];
          out += hex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

// std::visit picks the overload by the type an argument holds, so a type added to Argument needs
// its own text form here.
struct ArgumentText {
  std::string operator()(const std::string& s) const { return jsonString(s); }
  std::string operator()(bool b) const { return b ? "true" : "false"; }
  std::string operator()(const Delta& d) const { return ger::rpc::encodeDelta(d); }
};

}  // namespace

// Arguments are joined by one blank: the text A1 and true give "A1" true, with the quotes kept
// around the text.
std::string DescribeArguments(const std::vector<ger::rpc::Argument>& args) {
  std::string out;
  for (const ger::rpc::Argument& arg : args) {
    if (!out.empty()) out += ' ';
    out += std::visit(ArgumentText{}, arg);
  }
  return out;
}

ger::rpc::MethodResult TAppServer::Call(const std::string& method,
                                        const std::vector<ger::rpc::Argument>& args) {
  return m_connection.call(method, args);
}

TNetConnection::TNetConnection(TComponent* owner)
    : TComponent(owner), m_client(std::make_unique<ger::rpc::Client>()), m_appServer(*this) {}

TNetConnection::~TNetConnection() = default;

void TNetConnection::SetCallObserver(CallObserver observer) {
  std::lock_guard lock(observerMutex);
  callObserver = std::move(observer);
}

void TNetConnection::SetConnected(bool connected) {
  // Asking for the present state does nothing, so call can request the connection every time
  // without firing the events again.
  if (connected == m_connected) return;
  if (!connected) {
    // This handler still finds the connection open; AfterDisconnect runs once it is marked closed.
    if (BeforeDisconnect) BeforeDisconnect(this);
    m_client->disconnect();
    m_connected = false;
    if (AfterDisconnect) AfterDisconnect(this);
    return;
  }
  if (BeforeConnect) BeforeConnect(this);
  // Read after BeforeConnect, so that handler can still set Host and Port. Each falls back on its
  // own: an empty Host with Port 8080 uses WebURL() and 8080.
  const std::string host = Host.empty() ? WebURL() : Host;
  const std::uint16_t port = Port == 0 ? WebPort() : Port;
  m_client->setEndpoint(host, port);
  m_client->setKey(ServerKey());
  m_client->setUser(ReportedUserName());
  m_client->connect();
  // Set only after connect returns. If it throws, the component still counts as closed and the
  // next call tries again.
  m_connected = true;
  if (AfterConnect) AfterConnect(this);
}

ger::rpc::MethodResult TNetConnection::call(const std::string& method,
                                            const std::vector<ger::rpc::Argument>& args) {
  if (ServerName.empty()) {
    throw ESocketError("A conexão '" + Name + "' não tem o nome do servidor (ServerName).");
  }
  // A call made while closed opens the connection first, as a form expects.
  SetConnected(true);
  {
    CallObserver observer;
    {
      std::lock_guard lock(observerMutex);
      // The observer is copied under the lock and run outside it, so it may replace itself or make
      // a call without a deadlock.
      observer = callObserver;
    }
    // Runs before sending, so calls that then fail are observed too.
    if (observer) observer(NetCall{ServerName, method, args});
  }
  // A broken connection fails this call with the client's message; the client connects
  // again on the next call, so the component stays connected.
  ger::rpc::MethodResult result = m_client->call(ServerName, method, args);
  // With ThrowException off, a refused call comes back as a result and the caller must test ok().
  if (ThrowException && !result.ok()) throw ESocketError(result.error());
  return result;
}

bool TNetConnection::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "ServerName") {
    ServerName = value.asString();
  } else if (name == "Host" || name == "Address") {
    Host = value.asString();
  } else if (name == "Port") {
    Port = static_cast<std::uint16_t>(value.asInteger());
  } else if (name == "ThrowException") {
    ThrowException = value.asBoolean();
  } else if (name == "Connected") {
    // A design never opens a connection while loading; the form does that itself.
  } else {
    return TComponent::SetDesignProperty(name, value);
  }
  return true;
}
