#include "bench_support.h"

#include <cmath>
#include <cstdio>

#include "rpc/frame.h"

namespace ger::bench {

EchoServer::EchoServer() : m_acceptor(m_io, {asio::ip::make_address("127.0.0.1"), 0}) {
  m_port = m_acceptor.local_endpoint().port();
  m_thread = std::thread([this] {
    while (!m_stop) {
      asio::ip::tcp::socket socket(m_io);
      asio::error_code ec;
      m_acceptor.accept(socket, ec);
      if (ec || m_stop) return;
      std::thread([this, s = std::move(socket)]() mutable { serve(std::move(s)); }).detach();
    }
  });
}

EchoServer::~EchoServer() {
  m_stop = true;
  asio::io_context io;
  asio::ip::tcp::socket wake(io);
  asio::error_code ec;
  wake.connect({asio::ip::make_address("127.0.0.1"), m_port}, ec);
  m_thread.join();
}

void EchoServer::setReply(std::string body) {
  std::lock_guard lock(m_mutex);
  m_reply = rpc::encodeFrame(body);
}

std::string EchoServer::reply() {
  std::lock_guard lock(m_mutex);
  return m_reply;
}

void EchoServer::serve(asio::ip::tcp::socket socket) {
  socket.set_option(asio::ip::tcp::no_delay(true));
  rpc::FrameReader reader;
  std::vector<char> buffer(64 * 1024);
  std::string body;
  for (;;) {
    asio::error_code ec;
    const std::size_t n = socket.read_some(asio::buffer(buffer), ec);
    if (ec) return;
    reader.append(buffer.data(), n);
    while (reader.next(body) == rpc::FrameReader::Status::Frame) {
      const std::string answer = reply();
      asio::write(socket, asio::buffer(answer), ec);
      if (ec) return;
    }
  }
}

EchoClient::EchoClient(std::uint16_t port) {
  m_socket.connect({asio::ip::make_address("127.0.0.1"), port});
  m_socket.set_option(asio::ip::tcp::no_delay(true));
}

void EchoClient::roundTrip(const std::string& frame) {
  asio::write(m_socket, asio::buffer(frame));
  char header[rpc::kFrameHeaderSize];
  asio::read(m_socket, asio::buffer(header));
  m_body.resize(rpc::readFrameHeader(header));
  asio::read(m_socket, asio::buffer(m_body));
}

void CapturingReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    const std::string name = run.run_name.str();
    if (run.run_type == Run::RT_Aggregate) {
      // With repetitions the median stands for the benchmark (it replaces any single run).
      if (run.aggregate_name == "median") {
        m_times[name] = run.GetAdjustedRealTime();
        m_medians.insert(name);
      }
    } else if (!m_medians.count(name) && !m_times.count(name)) {
      m_times[name] = run.GetAdjustedRealTime();
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

double CapturingReporter::time(const std::string& prefix) const {
  for (const auto& [name, t] : m_times) {
    if (name.rfind(prefix, 0) == 0) return t;
  }
  return 0;
}

bool reportGoal(const std::string& goal, double ratio, double limit, bool atMost) {
  // A side left out by a filter (or failed) gives no ratio, which is neither met nor missed.
  if (!std::isfinite(ratio) || ratio <= 0) {
    std::printf("GOAL %-66s not measured (both sides must run)\n", goal.c_str());
    return false;
  }
  const bool met = atMost ? ratio <= limit : ratio >= limit;
  std::printf("GOAL %-66s ratio %6.2f (%s %.2f): %s\n", goal.c_str(), ratio, atMost ? "<=" : ">=",
              limit, met ? "met" : "NOT met");
  return met;
}

}  // namespace ger::bench
