#include "rpc/client.h"

#include <asio.hpp>

#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <cstring>

#include "base/exceptions.h"
#include "base/scope_exit.h"
#include "rpc/codec_error.h"
#include "rpc/frame.h"
#include "rpc/message_codec.h"

namespace ger::rpc {

namespace {

// Thrown inside the implementation and turned into the caller's ESocketError message.
struct TransferFailure {
  asio::error_code code;
  bool timedOut = false;
};

}  // namespace

struct Client::Impl {
  static constexpr std::size_t kReceiveBuffer = 64 * 1024;
  // Buffers grown beyond this for one message are not kept for the next.
  static constexpr std::size_t kKeptBuffer = 256 * 1024;

  asio::io_context io;
  asio::ip::tcp::socket socket{io};
  std::string host = "127.0.0.1";
  std::uint16_t port = 0;
  std::optional<std::string> key;
  std::optional<std::string> user;
  std::chrono::milliseconds timeout{std::chrono::minutes(2)};
  std::int64_t nextId = 1;
  bool open = false;
  // The request frame of the call in progress, written into capacity kept from the last call.
  std::string request;
  // The reply's frame, header and body, is received into this buffer and decoded from it. It
  // is kept from call to call, and cut back after a large reply.
  std::unique_ptr<char[]> in = std::make_unique_for_overwrite<char[]>(kReceiveBuffer);
  std::size_t inCapacity = kReceiveBuffer;

  std::string where() const { return host + ":" + std::to_string(port); }

  // Runs the asynchronous operations started by the caller until `done` is set or the timeout
  // passes; on timeout the socket is closed so the operation ends.
  void run(const bool& done) {
    io.restart();
    io.run_for(timeout);
    if (!done) {
      close();
      io.restart();
      io.run();
      throw TransferFailure{asio::error::timed_out, true};
    }
  }

  void close() {
    asio::error_code ignored;
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    open = false;
  }

  void connect() {
    if (open) return;
    asio::error_code ec;
    asio::ip::tcp::resolver resolver(io);
    auto endpoints = resolver.resolve(host, std::to_string(port), ec);
    if (ec) throw TransferFailure{ec};
    bool done = false;
    asio::error_code result;
    asio::async_connect(socket, endpoints, [&](const asio::error_code& e, const auto&) {
      result = e;
      done = true;
    });
    run(done);
    if (result) {
      close();
      throw TransferFailure{result};
    }
    socket.set_option(asio::ip::tcp::no_delay(true), ec);
    socket.native_non_blocking(false, ec);
    setSocketTimeouts();
    open = true;
  }

  // Calls after the connection are plain blocking socket calls bounded by socket timeouts:
  // the cheapest round trip there is, which matters for a client that waits anyway.
  void setSocketTimeouts() {
    timeval tv{};
    tv.tv_sec = static_cast<time_t>(timeout.count() / 1000);
    tv.tv_usec = static_cast<suseconds_t>((timeout.count() % 1000) * 1000);
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  }

  static TransferFailure failure() {
    const bool timedOut = errno == EAGAIN || errno == EWOULDBLOCK;
    return TransferFailure{asio::error_code(timedOut ? ETIMEDOUT : errno, asio::system_category()),
                           timedOut};
  }

  void write(const std::string& frame) {
    std::size_t sent = 0;
    while (sent < frame.size()) {
      const ssize_t n =
          ::send(socket.native_handle(), frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
      } else if (n < 0 && errno != EINTR) {
        throw failure();
      }
    }
  }

  // Receives one reply frame and returns its body, which stays valid until the next call.
  // Bytes that follow the frame in the same read belong to no call and are dropped.
  std::string_view readFrame() {
    std::size_t have = 0;
    std::size_t need = 0;  // the whole frame, once its header is in
    for (;;) {
      if (need == 0 && have >= kFrameHeaderSize) {
        const std::uint32_t length = readFrameHeader(in.get());
        if (!validFrameLength(length)) {
          throw DecodeError("o servidor enviou uma mensagem de tamanho inválido");
        }
        need = kFrameHeaderSize + length;
        if (need > inCapacity) grow(need, have);
      }
      if (need > 0 && have >= need) return {in.get() + kFrameHeaderSize, need - kFrameHeaderSize};
      const ssize_t n = ::recv(socket.native_handle(), in.get() + have, inCapacity - have, 0);
      if (n > 0) {
        have += static_cast<std::size_t>(n);
      } else if (n == 0) {
        throw TransferFailure{asio::error::eof};
      } else if (errno != EINTR) {
        throw failure();
      }
    }
  }

  // Makes room for a frame of `size` bytes, keeping the `have` bytes received.
  void grow(std::size_t size, std::size_t have) {
    auto larger = std::make_unique_for_overwrite<char[]>(size);
    std::memcpy(larger.get(), in.get(), have);
    in = std::move(larger);
    inCapacity = size;
  }

  // A large reply would otherwise keep its buffer for as long as the client lives.
  void trimBuffers() {
    if (inCapacity > kKeptBuffer) {
      in = std::make_unique_for_overwrite<char[]>(kReceiveBuffer);
      inCapacity = kReceiveBuffer;
    }
    if (request.capacity() > kKeptBuffer) std::string().swap(request);
  }
};

Client::Client() : m_impl(std::make_unique<Impl>()) {}

Client::Client(std::string host, std::uint16_t port) : Client() { setEndpoint(std::move(host), port); }

Client::~Client() { m_impl->close(); }

void Client::setEndpoint(std::string host, std::uint16_t port) {
  if (host != m_impl->host || port != m_impl->port) m_impl->close();
  m_impl->host = std::move(host);
  m_impl->port = port;
}

const std::string& Client::host() const { return m_impl->host; }
std::uint16_t Client::port() const { return m_impl->port; }

void Client::setKey(std::optional<std::string> key) { m_impl->key = std::move(key); }

void Client::setUser(std::optional<std::string> user) { m_impl->user = std::move(user); }

void Client::setTimeout(std::chrono::milliseconds timeout) {
  m_impl->timeout = timeout;
  if (m_impl->open) m_impl->setSocketTimeouts();
}

void Client::connect() {
  try {
    m_impl->connect();
  } catch (const TransferFailure& f) {
    m_impl->close();
    if (f.timedOut) {
      throw ESocketError("O servidor de aplicação em " + m_impl->where() +
                         " não respondeu a tempo ao pedido de conexão. Verifique se ele está em "
                         "execução e tente novamente.");
    }
    throw ESocketError("Não foi possível conectar ao servidor de aplicação em " + m_impl->where() +
                       " (" + f.code.message() +
                       "). Verifique se ele está em execução e tente novamente.");
  }
}

void Client::disconnect() { m_impl->close(); }

bool Client::connected() const { return m_impl->open; }

MethodResult Client::call(const std::string& server, const std::string& method,
                          const std::vector<Argument>& args) {
  connect();
  const std::int64_t id = m_impl->nextId++;
  // Whatever way the call ends, a large request or reply leaves no large buffer behind.
  const ScopeExit trim([this] { m_impl->trimBuffers(); });
  try {
    encodeRequestFrame(id, server, method, args, m_impl->key, m_impl->user, m_impl->request);
  } catch (const EncodeError& e) {
    throw ESocketError("Não foi possível enviar a chamada " + method + ": " + e.Message());
  }
  try {
    m_impl->write(m_impl->request);
    Reply reply = decodeReply(m_impl->readFrame());
    if (reply.id != id) {
      throw DecodeError("a resposta não corresponde à chamada feita");
    }
    return std::move(reply.result);
  } catch (const TransferFailure& f) {
    m_impl->close();
    if (f.timedOut) {
      throw ESocketError("O servidor de aplicação em " + m_impl->where() +
                         " não respondeu a tempo à chamada " + method +
                         ". A conexão foi fechada; tente novamente.");
    }
    throw ESocketError("A conexão com o servidor de aplicação em " + m_impl->where() +
                       " foi interrompida durante a chamada " + method + " (" + f.code.message() +
                       "). Tente novamente; a conexão será refeita.");
  } catch (const DecodeError& e) {
    // The stream can no longer be trusted to be in step with our calls.
    m_impl->close();
    throw ESocketError("Resposta inválida do servidor de aplicação à chamada " + method + ": " +
                       e.Message());
  }
}

}  // namespace ger::rpc
