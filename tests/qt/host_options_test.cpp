// The command line of ger-host.

#include <gtest/gtest.h>

#include "host/host_options.h"

namespace {

// Feeds a table of argument lists to parseHostOptions, which fills a HostOptions and returns an
// error text only when it refuses the list. Accepted rows are compared field by field. The server
// rows show the rule for an address: a host alone is refused, and so are the ports 0 and 99999,
// while 7400 passes.
TEST(HostOptions, AcceptsTheDocumentedOptionsAndRefusesTheRest) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string screenshot;
    std::string server;
    bool offscreen;
  };
  const Case cases[] = {
      {{}, true, "", "", false},
      {{"--offscreen", "--screenshot", "a.png"}, true, "a.png", "", true},
      {{"--server", "127.0.0.1:7400", "--db", "sqlite:x.db"}, true, "", "127.0.0.1:7400", false},
      {{"--screenshot", "a.png", "--script", "s.script"}, true, "a.png", "", false},
      {{"--script", "s.script"}, false, "", "", false},  // a script needs a screenshot
      {{"--screenshot"}, false, "", "", false},
      {{"--server", "127.0.0.1"}, false, "", "", false},
      {{"--server", "127.0.0.1:99999"}, false, "", "", false},
      {{"--server", "127.0.0.1:0"}, false, "", "", false},
      {{"--bogus"}, false, "", "", false},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    HostOptions options;
    const auto error = parseHostOptions(c.args, options);
    EXPECT_EQ(!error.has_value(), c.ok) << error.value_or("");
    // What a refused parse leaves in options is not checked, so the last three values of those
    // rows are only fillers.
    if (!c.ok) continue;
    EXPECT_EQ(options.screenshot, c.screenshot);
    EXPECT_EQ(options.server, c.server);
    EXPECT_EQ(options.offscreen, c.offscreen);
  }
}

}  // namespace
