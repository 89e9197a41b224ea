// GetRelImposto on the demonstration data, over both databases: the taxes of a range in the
// order asked, and the person-type accounts and calculation base only when their sections are.

#include <gtest/gtest.h>

#include "server/demo_fixture.h"

namespace ger::server::test {
namespace {

// Calls GetRelImposto and checks its three packets against SQL queries and the register's own
// fetches on the same database, so that the expectations follow the stored data and not a fixed
// list. Packet 0 holds the taxes, packet 1 the person-type accounts and packet 2 the calculation
// base. report() makes the call, column() reduces a packet to one field as text, and storedCodes()
// turns a query into a list of the same shape for comparison. The tests only read, so they need no
// order among themselves.
class ReportFetchTest : public DemoDatabaseTest {
 protected:
  std::vector<DataPacket> report(const std::string& order, const std::string& from,
                                 const std::string& to, const std::string& sections) {
    rpc::MethodResult result = call("GetRelImposto", {order, from, to, sections});
    EXPECT_TRUE(result.ok()) << result.error();
    // ASSERT_EQ needs a function returning void, so a wrong count is only recorded here; the first
    // test asserts the size again before it indexes the packets.
    EXPECT_EQ(result.data().size(), 3u);
    return result.data();
  }

  std::vector<std::string> column(const DataPacket& packet, const std::string& field) {
    std::vector<std::string> values;
    for (const Row& row : packet.rows) values.push_back(at(packet, row, field).toString());
    return values;
  }

  std::vector<std::string> storedCodes(const std::string& sql) {
    std::vector<std::string> codes;
    // Only the first column counts, so a query must select the wanted code first.
    for (const Row& row : db().query(sql).rows) codes.push_back(row[0].toString());
    return codes;
  }
};

TEST_P(ReportFetchTest, TaxesOfTheRangeInTheOrderAsked) {
  struct Case {
    const char* order;
    const char* from;
    const char* to;
    const char* expected;  // the stored codes the report must list, in its order
  };
  // An empty bound leaves its side open, and both bounds are inclusive: "02" to "04" takes in 02,
  // 03 and 04.
  const Case cases[] = {
      {"C", "", "", "SELECT CDIMPOSTO FROM IMPOSTO ORDER BY CDIMPOSTO"},
      {"N", "", "", "SELECT CDIMPOSTO FROM IMPOSTO ORDER BY NMIMPOSTO, CDIMPOSTO"},
      {"C", "02", "", "SELECT CDIMPOSTO FROM IMPOSTO WHERE CDIMPOSTO >= '02' ORDER BY CDIMPOSTO"},
      {"C", "", "03", "SELECT CDIMPOSTO FROM IMPOSTO WHERE CDIMPOSTO <= '03' ORDER BY CDIMPOSTO"},
      {"N", "02", "04",
       "SELECT CDIMPOSTO FROM IMPOSTO WHERE CDIMPOSTO BETWEEN '02' AND '04'"
       " ORDER BY NMIMPOSTO, CDIMPOSTO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.order) + " " + c.from + ".." + c.to);
    const std::vector<DataPacket> packets = report(c.order, c.from, c.to, "");
    ASSERT_EQ(packets.size(), 3u);
    EXPECT_EQ(packets[0].fields, fetch("GetImposto").fields);
    const std::vector<std::string> expected = storedCodes(c.expected);
    // With an empty expectation, a report that lists nothing would pass.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(column(packets[0], "CDIMPOSTO"), expected);
  }
  // The demonstration names do not sort like the codes, so the two orders really differ.
  EXPECT_NE(column(report("N", "", "", "")[0], "CDIMPOSTO"),
            column(report("C", "", "", "")[0], "CDIMPOSTO"));
}

TEST_P(ReportFetchTest, SectionsBringTheirRowsForTheRangeOnly) {
  const std::vector<DataPacket> none = report("C", "", "", "");
  EXPECT_TRUE(none[1].rows.empty());
  EXPECT_TRUE(none[2].rows.empty());

  const std::vector<DataPacket> all = report("C", "", "", "CB");
  EXPECT_EQ(column(all[1], "CDIMPOSTO"),
            storedCodes("SELECT CDIMPOSTO FROM CCTBIMPFORN ORDER BY CDIMPOSTO, IDTPIJURIMPO"));
  EXPECT_EQ(column(all[2], "NRSEQUBCALC"),
            storedCodes("SELECT NRSEQUBCALC FROM BASECALC ORDER BY CDIMPOSTO, IDTIPOBCALC,"
                        " NRSEQUBCALC"));
  // Without rows the loop below would check nothing, and rows[0] further down would not exist.
  ASSERT_FALSE(all[1].rows.empty());
  ASSERT_FALSE(all[2].rows.empty());
  // Each row is the one the register's own person-type fetch gives, names joined alike.
  const struct {
    const char* type;
    const char* method;
  } kinds[] = {{"J", "GetPessJuridica"}, {"F", "GetPessFisica"}, {"I", "GetPessInsJur"},
               {"O", "GetPessOutros"}};
  for (const Row& row : all[1].rows) {
    const std::string tax = at(all[1], row, "CDIMPOSTO").toString();
    const std::string type = at(all[1], row, "IDTPIJURIMPO").toString();
    for (const auto& kind : kinds) {
      if (type != kind.type) continue;
      SCOPED_TRACE(tax + " " + type);
      // Comparing with a list of one row also demands that the fetch gives exactly one row for
      // this tax and person type.
      EXPECT_EQ(fetch(kind.method, {tax}).rows, std::vector<Row>{row});
    }
  }

  // Taking the code from a calculation base row gives a range known to have rows in that section.
  const std::string first = at(all[2], all[2].rows[0], "CDIMPOSTO").toString();
  const std::vector<DataPacket> one = report("C", first, first, "CB");
  for (const DataPacket* packet : {&one[0], &one[1], &one[2]}) {
    for (const std::string& code : column(*packet, "CDIMPOSTO")) EXPECT_EQ(code, first);
  }
  EXPECT_EQ(one[0].rows.size(), 1u);
}

TEST_P(ReportFetchTest, AnEmptyRangeGivesEmptyPackets) {
  const std::vector<DataPacket> packets = report("C", "98", "99", "CB");
  for (const DataPacket& packet : packets) EXPECT_TRUE(packet.rows.empty());
  // Bounds in reverse are no error and are not swapped: no code is both at least 05 and at most
  // 02.
  EXPECT_TRUE(report("C", "05", "02", "")[0].rows.empty());
}

INSTANTIATE_DATABASE_TEST(ReportFetchTest);

}  // namespace
}  // namespace ger::server::test
