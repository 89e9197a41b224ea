/*
 * Implements the two sides of a baseline round trip and the bookkeeping of the goals. The echo
 * server keeps its framed reply in a temporary file shared with a forked child, which reads it at
 * each accept and sends it for every frame received. A reply must therefore be set before the
 * client that expects it connects. Times collected by the reporter are looked up by name prefix,
 * and their ratios go to the goal lines.
 */
#include "bench_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <vector>

#include "rpc/frame.h"

namespace ger::bench {

namespace {

std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One connection of the echo child: every complete frame gets the reply.
void serveEcho(int socket, const std::string& reply) {
  const int on = 1;
  // Without this, small replies could be held back by Nagle's algorithm and the baseline would
  // look slower than it is.
  setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  rpc::FrameReader reader;
  std::vector<char> buffer(64 * 1024);
  std::string body;
  for (;;) {
    const ssize_t n = ::recv(socket, buffer.data(), buffer.size(), 0);
    if (n <= 0) break;
    reader.append(buffer.data(), static_cast<std::size_t>(n));
    // One recv may bring part of a frame or several frames, so every complete one is answered
    // before reading again.
    while (reader.next(body) == rpc::FrameReader::Status::Frame) {
      std::size_t sent = 0;
      while (sent < reply.size()) {
        // send may accept fewer bytes than asked, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return; a SIGPIPE would end the whole child with all its connections.
        const ssize_t w = ::send(socket, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (w <= 0) {
          ::close(socket);
          return;
        }
        sent += static_cast<std::size_t>(w);
      }
    }
  }
  ::close(socket);
}

// Never returns, so the child cannot run on into the code that the parent executes after the fork.
[[noreturn]] void runEchoChild(int listener, const std::string& replyPath) {
  for (;;) {
    const int socket = ::accept(listener, nullptr, nullptr);
    if (socket < 0) {
      if (errno == EINTR) continue;
      // _exit skips the exit handlers and stream buffers inherited from the parent.
      _exit(1);
    }
    // The reply is read here, once per connection, so a later setReply leaves open connections
    // with their old body.
    std::thread(serveEcho, socket, readWholeFile(replyPath)).detach();
  }
}

}  // namespace

EchoServer::EchoServer() {
  std::string path = (std::filesystem::temp_directory_path() / "ger-echo-XXXXXX").string();
  // mkstemp writes the generated name over the XXXXXX in place, so path holds the real file name
  // afterwards.
  const int file = ::mkstemp(path.data());
  if (file < 0) throw std::runtime_error("echo: no temporary file for the reply");
  ::close(file);
  m_replyPath = path;
  setReply("{}");

  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which lets the system pick a free one; getsockname then reports which.
  // Listening starts before the fork, so a client may connect as soon as the constructor returns,
  // even if the child has not reached accept.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener, 64) != 0 ||
      ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("echo: cannot listen on loopback");
  }
  m_port = ntohs(address.sin_port);
  std::fflush(nullptr);  // nothing buffered is written twice
  m_child = ::fork();
  if (m_child < 0) throw std::runtime_error("echo: cannot start its process");
  if (m_child == 0) runEchoChild(listener, m_replyPath);
  ::close(listener);
}

// The child loops forever, so it is killed, then waited for so that no zombie stays behind. The
// file goes last, when nobody reads it any more.
EchoServer::~EchoServer() {
  ::kill(m_child, SIGKILL);
  ::waitpid(m_child, nullptr, 0);
  ::unlink(m_replyPath.c_str());
}

void EchoServer::setReply(std::string body) {
  // Written aside and renamed, so the child never reads half a reply.
  const std::string next = m_replyPath + ".next";
  {
    std::ofstream out(next, std::ios::binary | std::ios::trunc);
    // Framed once here, so the child sends the file's bytes as they are.
    out << rpc::encodeFrame(body);
    if (!out.flush()) throw std::runtime_error("echo: cannot write the reply");
  }
  if (std::rename(next.c_str(), m_replyPath.c_str()) != 0) {
    throw std::runtime_error("echo: cannot set the reply");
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
  // The header gives the body's length. The string is reused between calls, so equal replies need
  // no new allocation.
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
  // Names are visited in sorted order, so a prefix shared by several benchmarks yields the
  // alphabetically first. Callers must pass enough of the name to tell them apart.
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

GoalRunArguments::GoalRunArguments(int argc, char** argv) {
  bool repetitionsGiven = false;
  for (int i = 0; i < argc; ++i) {
    m_texts.emplace_back(argv[i]);
    repetitionsGiven = repetitionsGiven || m_texts.back().rfind("--benchmark_repetitions", 0) == 0;
  }
  if (!repetitionsGiven) {
    m_texts.emplace_back("--benchmark_repetitions=5");
    m_texts.emplace_back("--benchmark_enable_random_interleaving=true");
    m_texts.emplace_back("--benchmark_report_aggregates_only=true");
  }
  // The pointers are taken only once m_texts is complete, because growing the vector moves the
  // strings and would leave earlier pointers dangling.
  for (std::string& text : m_texts) m_pointers.push_back(text.data());
  m_argc = static_cast<int>(m_texts.size());
  // argv ends with a null pointer by convention; m_argc does not count it.
  m_pointers.push_back(nullptr);
}

}  // namespace ger::bench
