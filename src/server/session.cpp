/*
 * Serves one client connection on a thread of its own, from the connected socket to its close.
 * run() sets the socket options and enters serve(), which takes frames out of m_reader, has the
 * dispatcher fill m_reply, sends it, and calls receive() when no whole frame is left. Other
 * threads end the session through stop(), which shuts the socket down under m_socketMutex but
 * leaves the closing to closeSocket().
 */
#include "server/session_p.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "server/server_log.h"

namespace ger::server {

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Splits milliseconds into whole seconds and the rest in microseconds: 1500 ms gives 1 s and
// 500000 us. Zero gives a zero timeval, which the socket timeout options take as no limit.
timeval toTimeval(std::chrono::milliseconds ms) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
  tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
  return tv;
}

}  // namespace

// Only a reference to the options is kept, so they must outlive the session.
Session::Session(const ServerOptions& options, ConnectionPool& pool)
    : m_options(options), m_dispatcher(pool, options.connectionWait, options.key) {}

Session::~Session() {
  // The thread uses the members, so it must end before they are destroyed; a session never started
  // has no thread to join.
  stop();
  if (m_thread.joinable()) m_thread.join();
  closeSocket();
}

void Session::start(int socket, std::string peer) {
  m_socket = socket;
  m_peer = std::move(peer);
  m_thread = std::thread([this] { run(); });
}

void Session::stop() {
  // Set before the shutdown, so that when the woken thread gets a socket error, fail() already
  // sees a stop.
  m_stopping = true;
  std::lock_guard lock(m_socketMutex);
  // Wakes the session thread out of a blocking call; the thread closes the socket itself.
  if (m_socket >= 0) ::shutdown(m_socket, SHUT_RDWR);
}

void Session::run() {
  const int on = 1;
  setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  const timeval sendTimeout = toTimeval(m_options.ioTimeout);
  setsockopt(m_socket, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
  // An exception that left the thread function would end the whole process; caught here, it ends
  // only this connection.
  try {
    serve();
  } catch (const std::exception& e) {
    logLine("conexão " + m_peer + ": erro inesperado: " + e.what());
  }
  closeSocket();
  // Set last, so finished() turns true only after the socket is closed.
  m_finished = true;
}

void Session::serve() {
  std::string body;
  // When the oldest incomplete frame started; a frame still incomplete after the timeout
  // drops the connection.
  std::optional<std::chrono::steady_clock::time_point> frameDeadline;
  // Until a request passes the key check, the connection has a limited time to send one, so
  // that peers that send nothing (or nothing valid) do not hold a session.
  const auto firstRequestDeadline = std::chrono::steady_clock::now() + m_options.firstRequestTimeout;
  while (!m_stopping) {
    // Whole frames already buffered are answered before the next read, so requests that arrive
    // together do not wait for more bytes.
    switch (m_reader.next(body)) {
      case rpc::FrameReader::Status::Frame:
        frameDeadline.reset();
        m_dispatcher.handleFrame(body, m_reply);
        // A large request would otherwise keep its buffers for as long as the connection lasts.
        if (body.capacity() > kKeptReceiveBuffer) std::string().swap(body);
        m_reader.trim(kKeptReceiveBuffer);
        if (!sendAll(m_reply)) return;
        // A large reply would otherwise keep its buffer for as long as the connection lasts.
        if (m_reply.capacity() > kKeptReplyBuffer) std::string().swap(m_reply);
        continue;
      case rpc::FrameReader::Status::BadLength:
        logLine("conexão " + m_peer + ": mensagem de tamanho inválido; conexão encerrada");
        if (sendAll(Dispatcher::badLengthReplyFrame())) drainAndClose();
        return;
      case rpc::FrameReader::Status::NeedMore:
        break;
    }
    if (!m_reader.partial()) {
      frameDeadline.reset();
    } else if (!frameDeadline) {
      // Set once for each incomplete frame: bytes that trickle in do not move the deadline.
      frameDeadline = std::chrono::steady_clock::now() + m_options.ioTimeout;
    }
    const bool awaitingFirst = !m_dispatcher.acceptedARequest();
    std::optional<std::chrono::steady_clock::time_point> deadline = frameDeadline;
    // The earlier limit wins. With the default times, a frame begun 3 s after connecting could run
    // until 33 s, but with no accepted request the connection ends at 10 s.
    if (awaitingFirst && (!deadline || firstRequestDeadline < *deadline)) deadline = firstRequestDeadline;
    switch (receive(deadline)) {
      case Received::Data: break;
      case Received::Closed: return;
      case Received::TimedOut:
        logLine("conexão " + m_peer +
                (awaitingFirst && deadline == firstRequestDeadline
                     ? ": nenhum pedido com a chave de acesso no prazo inicial; conexão encerrada"
                     : ": mensagem incompleta por tempo demais; conexão encerrada"));
        return;
    }
  }
}

void Session::setReceiveTimeout(std::chrono::milliseconds timeout) {
  if (timeout == m_receiveTimeout) return;
  const timeval tv = toTimeval(timeout);
  setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  m_receiveTimeout = timeout;
}

Session::Received Session::receive(std::optional<std::chrono::steady_clock::time_point> deadline) {
  for (;;) {
    if (deadline) {
      // Rounded up, so that 0.4 ms left becomes 1 ms; a zero set on the socket would mean waiting
      // without limit.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(
          *deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return Received::TimedOut;
      setReceiveTimeout(left);
    } else {
      setReceiveTimeout(std::chrono::milliseconds(0));
    }
    const ssize_t n = ::recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
    if (n > 0) {
      m_reader.append(m_buffer.data(), static_cast<std::size_t>(n));
      return Received::Data;
    }
    if (n == 0) return Received::Closed;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      if (deadline) continue;  // the loop checks the deadline
      return Received::TimedOut;
    }
    fail(lastError(), "leitura");
    return Received::Closed;
  }
}

bool Session::sendAll(const std::string& frame) {
  std::size_t sent = 0;
  while (sent < frame.size()) {
    // send() may take only part of the frame, and its timeout counts anew for each call.
    // MSG_NOSIGNAL makes a closed connection an EPIPE error instead of a SIGPIPE, which would by
    // default end the process.
    const ssize_t n = ::send(m_socket, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      logLine("conexão " + m_peer + ": o cliente não leu a resposta a tempo; conexão encerrada");
      return false;
    }
    fail(lastError(), "escrita");
    return false;
  }
  return true;
}

void Session::drainAndClose() {
  ::shutdown(m_socket, SHUT_WR);
  // One limit for the whole drain, so a client that keeps sending cannot prolong it. The socket
  // itself is closed by run() once serve() returns.
  const auto deadline = std::chrono::steady_clock::now() + m_options.ioTimeout;
  rpc::FrameReader discard;
  while (!m_stopping) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    setReceiveTimeout(left);
    const ssize_t n = ::recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) return;
  }
}

void Session::fail(const std::error_code& ec, const char* what) {
  // A client that goes away, or a stop of the server, is the normal end of a session.
  const bool normal = m_stopping || ec == std::errc::connection_reset ||
                      ec == std::errc::broken_pipe || ec == std::errc::not_connected;
  if (!normal) logLine("conexão " + m_peer + ": erro de " + what + ": " + ec.message());
}

void Session::closeSocket() {
  // The lock keeps stop() from shutting down a descriptor number the system has already given to
  // another connection. The -1 set below makes a second call, as from the destructor, do nothing.
  std::lock_guard lock(m_socketMutex);
  if (m_socket < 0) return;
  ::close(m_socket);
  m_socket = -1;
}

}  // namespace ger::server
