// GetConsistencia over the demonstration data, on both databases: the packet's fields, a clean
// demo, and a broken rule reported with its row.

#include <gtest/gtest.h>

#include "server/demo_fixture.h"

namespace ger::server::test {
namespace {

class ConsistencyMethodTest : public DemoDatabaseTest {};

TEST_P(ConsistencyMethodTest, ListsTheFindingsOfTheStoredRules) {
  const DataPacket clean = fetch("GetConsistencia");
  std::vector<std::string> names;
  for (const FieldDef& field : clean.fields) names.push_back(field.name);
  EXPECT_EQ(names, (std::vector<std::string>{"CDIMPOSTO", "CDREGRA", "DSMENSAGEM", "IDGRAVIDADE",
                                             "NMTABELA", "DSCHAVE", "NMPAGINA"}));
  // The demonstration data may still raise findings of other severities, so the packet need not be
  // empty; only severity E is ruled out here.
  for (const Row& row : clean.rows) EXPECT_NE(at(clean, row, "IDGRAVIDADE").toString(), "E");

  const std::string code =
      db().query("SELECT MIN(CDIMPOSTO) FROM IMPOSTO").rows.at(0).at(0).toString();
  // The statement writes straight to the table instead of going through a save method, so the bad
  // value is stored and the next fetch has to find it.
  db().execute("UPDATE IMPOSTO SET CDIMPOBASERET = '99' WHERE CDIMPOSTO = :P_CDIMPOSTO",
               {{"P_CDIMPOSTO", code}});
  const DataPacket broken = fetch("GetConsistencia");
  // This stops the test before front() is called on an empty vector, which would be undefined
  // behaviour.
  ASSERT_FALSE(broken.rows.empty());
  // Only the first row is examined, so the finding on the altered tax must come ahead of whatever
  // else the packet lists.
  const Row& first = broken.rows.front();
  EXPECT_EQ(at(broken, first, "CDIMPOSTO").toString(), code);
  EXPECT_EQ(at(broken, first, "CDREGRA").toString(), "IMPINEX");
  EXPECT_EQ(at(broken, first, "IDGRAVIDADE").toString(), "E");
  EXPECT_EQ(at(broken, first, "NMTABELA").toString(), "IMPOSTO");
  EXPECT_EQ(at(broken, first, "DSCHAVE").toString(), "CDIMPOSTO=" + code);
  EXPECT_EQ(at(broken, first, "NMPAGINA").toString(), "tshFormulario");
  EXPECT_NE(at(broken, first, "DSMENSAGEM").toString().find("CDIMPOBASERET"), std::string::npos);

  EXPECT_FALSE(call("GetConsistencia", {std::string("01")}).ok());
}

INSTANTIATE_DATABASE_TEST(ConsistencyMethodTest);

}  // namespace
}  // namespace ger::server::test
