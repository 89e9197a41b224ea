#pragma once
// Helpers of the benchmark programs: a bare loopback echo peer (the baseline every round trip
// is compared with), a reporter that keeps each benchmark's time, and the goal lines.

#include <benchmark/benchmark.h>

#include <asio.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace ger::bench {

// Answers every frame it receives with a frame of the currently set reply body, on loopback.
// It runs in a child process of its own, as the application server does, so that both sides of
// a ratio pay the same switches between processes.
class EchoServer {
 public:
  EchoServer();
  ~EchoServer();
  EchoServer(const EchoServer&) = delete;
  EchoServer& operator=(const EchoServer&) = delete;
  std::uint16_t port() const { return m_port; }
  // Connections opened from now on are answered with this body.
  void setReply(std::string body);

 private:
  std::string m_replyPath;  // the framed reply, read by the child at each new connection
  std::uint16_t m_port = 0;
  int m_child = -1;
};

// A blocking loopback connection that sends a prepared frame and reads one framed answer,
// as lean as a round trip can be: the baseline of the goals.
class EchoClient {
 public:
  explicit EchoClient(std::uint16_t port);
  // Sends `frame` (header included) in one write and reads the whole framed answer.
  void roundTrip(const std::string& frame);

 private:
  asio::io_context m_io;
  asio::ip::tcp::socket m_socket{m_io};
  std::string m_body;
};

// Console output as usual, and the adjusted real time of every benchmark kept by name: the
// median of its repetitions when it is repeated, else its first run.
class CapturingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  // The time per iteration of the first benchmark whose name starts with `prefix`, in its own
  // time unit; 0 when there is none.
  double time(const std::string& prefix) const;

 private:
  std::map<std::string, double> m_times;
  std::set<std::string> m_medians;  // names whose time is a median of repetitions
};

// Prints "goal: measured ratio R (limit L): met / NOT met" and returns whether it is met; a
// ratio that is not a positive number (a side did not run) is reported as not measured.
bool reportGoal(const std::string& goal, double ratio, double limit, bool atMost);

// The command line of a goal run: unless repetitions are given by hand, every benchmark runs
// five times with the runs of all benchmarks interleaved at random, and the medians count, so
// that a burst of load on a shared machine falls on both sides of a ratio alike. Pass the
// result to benchmark::Initialize as argc/argv.
class GoalRunArguments {
 public:
  GoalRunArguments(int argc, char** argv);
  int* argc() { return &m_argc; }
  char** argv() { return m_pointers.data(); }

 private:
  std::vector<std::string> m_texts;
  std::vector<char*> m_pointers;
  int m_argc = 0;
};

}  // namespace ger::bench
