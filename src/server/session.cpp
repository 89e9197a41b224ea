#include "server/session_p.h"

#include "rpc/codec_error.h"
#include "rpc/message_codec.h"
#include "server/server_log.h"

namespace ger::server {

Session::Session(const ServerOptions& options, ConnectionFactory connect)
    : m_options(options), m_connect(std::move(connect)) {}

Session::~Session() {
  if (m_thread.joinable()) {
    stop();
    m_thread.join();
  }
}

void Session::start(asio::ip::tcp::socket socket) {
  m_socket = std::move(socket);
  m_thread = std::thread([this] { run(); });
}

void Session::stop() {
  asio::post(m_io, [this] { close(); });
}

void Session::run() {
  asio::error_code ec;
  const auto remote = m_socket.remote_endpoint(ec);
  m_peer = ec ? std::string("?") : remote.address().to_string() + ":" + std::to_string(remote.port());
  m_socket.set_option(asio::ip::tcp::no_delay(true), ec);
  try {
    m_db = m_connect();
    m_dispatcher.emplace(*m_db, m_options.key);
  } catch (const std::exception& e) {
    m_dbError = e.what();
    logLine("conexão " + m_peer + ": banco de dados indisponível: " + m_dbError);
  }
  readMore();
  try {
    m_io.run();
  } catch (const std::exception& e) {
    logLine("conexão " + m_peer + ": erro inesperado: " + e.what());
  }
  close();
  m_dispatcher.reset();
  m_db.reset();
  m_finished = true;
}

void Session::readMore() {
  if (m_closed) return;
  m_socket.async_read_some(asio::buffer(m_buffer), [this](const asio::error_code& ec, std::size_t n) {
    try {
      if (ec) return fail(ec, "leitura");
      m_reader.append(m_buffer.data(), n);
      serveBuffered();
    } catch (const std::exception& e) {
      logLine("conexão " + m_peer + ": " + e.what());
      close();
    }
  });
}

std::string Session::answer(const std::string& body) {
  if (m_dispatcher) return m_dispatcher->handleFrame(body);
  // Without a database every request gets the reason, and the connection stays open.
  std::optional<std::int64_t> id;
  try {
    id = rpc::decodeRequest(body).id;
  } catch (const rpc::DecodeError& e) {
    id = e.id();
  }
  return rpc::encodeReplyFrame(
      {id, rpc::MethodResult::failure("O servidor de aplicação não conseguiu abrir o banco de "
                                      "dados: " + m_dbError)});
}

void Session::serveBuffered() {
  if (m_closed || m_writingNow) return;
  std::string body;
  switch (m_reader.next(body)) {
    case rpc::FrameReader::Status::Frame:
      // The incomplete frame the timer watched is complete now.
      m_frameTimerArmed = false;
      ++m_frameGeneration;
      m_frameTimer.cancel();
      send(answer(body), false);
      return;
    case rpc::FrameReader::Status::BadLength:
      logLine("conexão " + m_peer + ": mensagem de tamanho inválido; conexão encerrada");
      send(Dispatcher::badLengthReplyFrame(), true);
      return;
    case rpc::FrameReader::Status::NeedMore:
      if (m_reader.partial()) {
        armFrameTimer();
      } else if (m_frameTimerArmed) {
        m_frameTimerArmed = false;
        ++m_frameGeneration;
        m_frameTimer.cancel();
      }
      readMore();
      return;
  }
}

void Session::armFrameTimer() {
  if (m_frameTimerArmed) return;
  m_frameTimerArmed = true;
  const unsigned generation = ++m_frameGeneration;
  m_frameTimer.expires_after(m_options.ioTimeout);
  m_frameTimer.async_wait([this, generation](const asio::error_code& ec) {
    if (ec || generation != m_frameGeneration || !m_frameTimerArmed || m_closed) return;
    logLine("conexão " + m_peer + ": mensagem incompleta por tempo demais; conexão encerrada");
    close();
  });
}

void Session::send(std::string frame, bool thenClose) {
  m_writing = std::move(frame);
  m_writingNow = true;
  m_writeTimer.expires_after(m_options.ioTimeout);
  m_writeTimer.async_wait([this](const asio::error_code& ec) {
    if (ec || !m_writingNow || m_closed) return;
    logLine("conexão " + m_peer + ": o cliente não leu a resposta a tempo; conexão encerrada");
    close();
  });
  asio::async_write(m_socket, asio::buffer(m_writing),
                    [this, thenClose](const asio::error_code& ec, std::size_t) {
                      try {
                        m_writingNow = false;
                        m_writeTimer.cancel();
                        if (ec) return fail(ec, "escrita");
                        if (thenClose) return drainAndClose();
                        serveBuffered();
                      } catch (const std::exception& e) {
                        logLine("conexão " + m_peer + ": " + e.what());
                        close();
                      }
                    });
}

void Session::drainAndClose() {
  // Closing with unread input would reset the connection and could destroy the reply before
  // the client reads it: stop sending, then discard what still arrives until the client closes
  // (or the timeout passes).
  asio::error_code ignored;
  m_socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  m_frameTimerArmed = false;
  armFrameTimer();
  discardInput();
}

void Session::discardInput() {
  m_socket.async_read_some(asio::buffer(m_buffer), [this](const asio::error_code& ec, std::size_t) {
    if (ec || m_closed) return close();
    discardInput();
  });
}

void Session::fail(const asio::error_code& ec, const char* what) {
  // A client that goes away is the normal end of a session, not an error.
  const bool normal = ec == asio::error::eof || ec == asio::error::operation_aborted ||
                      ec == asio::error::connection_reset || ec == asio::error::broken_pipe;
  if (!normal && !m_closed) {
    logLine("conexão " + m_peer + ": erro de " + what + ": " + ec.message());
  }
  close();
}

void Session::close() {
  if (m_closed) return;
  m_closed = true;
  m_frameTimer.cancel();
  m_writeTimer.cancel();
  asio::error_code ignored;
  m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  m_socket.close(ignored);
}

}  // namespace ger::server
