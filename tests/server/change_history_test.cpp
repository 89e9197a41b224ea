// The history of changes that every save writes with its change, over both databases: what each
// save method records, the group copy and the cascade of a deleted tax, refused saves that
// record nothing, and GetHistorico's answer.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "base/date_time.h"
#include "server/delta_applier.h"
#include "server/demo_fixture.h"

namespace ger::server::test {
namespace {

// One history row as the tests compare it (the key and date are checked apart).
struct Change {
  std::string table, tax, key, operation, changes;
  bool operator==(const Change&) const = default;
};

// GoogleTest finds this operator by the argument's type and uses it to print the rows of a failed
// comparison.
std::ostream& operator<<(std::ostream& out, const Change& c) {
  return out << c.table << " " << c.tax << " " << c.key << " " << c.operation << " " << c.changes;
}

class ChangeHistoryTest : public DemoDatabaseTest {
 protected:
  // Fetched again after a save, because a delta carries the original row as it was read and a
  // stale original is refused as a conflict.
  DataPacket taxes() { return fetch("GetImposto"); }

  // GetHistorico of a tax, newest first.
  std::vector<Change> history(const std::string& tax) {
    const DataPacket packet = fetch("GetHistorico", {tax});
    std::vector<Change> changes;
    for (const Row& row : packet.rows) {
      // Reads columns by name, so the order in which GetHistorico returns them does not matter.
      changes.push_back({at(packet, row, "NMTABELA").toString(), at(packet, row, "CDIMPOSTO").toString(),
                         at(packet, row, "DSCHAVE").toString(), at(packet, row, "IDOPERACAO").toString(),
                         at(packet, row, "DSALTERACAO").toString()});
    }
    return changes;
  }
  // Counts the rows of all taxes, so an entry recorded under an unexpected tax is noticed too.
  std::size_t historyRows() { return tableRows("HISTORICO").size(); }
};

TEST_P(ChangeHistoryTest, TaxInsertChangeAndDeleteAreRecordedNewestFirst) {
  DataPacket list = taxes();
  // NMLUCROPRESUMI is given here but missing from the insert expected below: the history lists
  // neither it nor the columns left out of this row.
  save("SetImposto", insertDelta(list, makeRow(list, {{"CDIMPOSTO", "50"},
                                                      {"NMIMPOSTO", "Taxa"},
                                                      {"VRMINIMP", 12.5},
                                                      {"NMLUCROPRESUMI", "ignorado"}})));
  list = taxes();
  // The quotes in the name test the JSON escaping, and the empty variant clears VRMINIMP, which is
  // recorded as 12.5 becoming null.
  save("SetImposto", updateDelta(list, rowWhere(list, "CDIMPOSTO", "50"),
                                 {{"NMIMPOSTO", "Taxa \"Ambiental\""}, {"VRMINIMP", Variant()}}));
  list = taxes();
  save("SetImposto", deleteDelta(list, rowWhere(list, "CDIMPOSTO", "50")));

  // A delete lists only columns that still held a value. VRMINIMP was cleared by the change before
  // it, so it is absent from the first entry.
  const std::vector<Change> expected = {
      {"IMPOSTO", "50", "CDIMPOSTO=50", "E",
       R"({"CDIMPOSTO":["50",null],"NMIMPOSTO":["Taxa \"Ambiental\"",null]})"},
      {"IMPOSTO", "50", "CDIMPOSTO=50", "A",
       R"({"NMIMPOSTO":["Taxa","Taxa \"Ambiental\""],"VRMINIMP":[12.5,null]})"},
      {"IMPOSTO", "50", "CDIMPOSTO=50", "I",
       R"({"CDIMPOSTO":[null,"50"],"NMIMPOSTO":[null,"Taxa"],"VRMINIMP":[null,12.5]})"},
  };
  EXPECT_EQ(history("50"), expected);

  // Keys ascend with the saves; the date is the server's clock in UTC.
  const DataPacket packet = fetch("GetHistorico", {std::string("50")});
  ASSERT_EQ(packet.rows.size(), 3u);
  EXPECT_GT(at(packet, packet.rows[0], "IDHISTORICO").toInt(), at(packet, packet.rows[1], "IDHISTORICO").toInt());
  EXPECT_GT(at(packet, packet.rows[1], "IDHISTORICO").toInt(), at(packet, packet.rows[2], "IDHISTORICO").toInt());
  // Read after the saves, so a recorded time can't be later than this one.
  const double clock = NowUtc().Value;
  // The value counts days, so 1.0 / 24 is one hour. Local time ahead of UTC would fail the first
  // check, and local time an hour or more behind would fail the second.
  const double recorded = at(packet, packet.rows[0], "DTHISTORICO").dateTime().Value;
  EXPECT_LE(recorded, clock);
  EXPECT_GT(recorded, clock - 1.0 / 24);  // within the hour, not in local time
  EXPECT_TRUE(at(packet, packet.rows[0], "NMUSUARIO").toString().empty());
}

TEST_P(ChangeHistoryTest, GroupCopiesAreRecordedForEveryTaxTheyChange) {
  // Puts both taxes in one group, under the same CDIMPOSTONFE, with equal starting values.
  // Statements run directly like this one leave no history, so the entries below come from the
  // save alone.
  db().execute("UPDATE IMPOSTO SET CDIMPOSTONFE = '80', IDORGARRECAD = 'F' WHERE CDIMPOSTO IN ('10', '11')");
  const DataPacket list = taxes();
  // The delta names tax 10 only; the entry for tax 11 comes from the server copying the value to
  // the rest of the group.
  save("SetImposto", updateDelta(list, rowWhere(list, "CDIMPOSTO", "10"), {{"IDORGARRECAD", "M"}}));
  EXPECT_EQ(history("10"), (std::vector<Change>{{"IMPOSTO", "10", "CDIMPOSTO=10", "A",
                                                 R"({"IDORGARRECAD":["F","M"]})"}}));
  EXPECT_EQ(history("11"), (std::vector<Change>{{"IMPOSTO", "11", "CDIMPOSTO=11", "A",
                                                 R"({"IDORGARRECAD":["F","M"]})"}}));
}

TEST_P(ChangeHistoryTest, ADeletedTaxRecordsItsDependentRowsAndReleasedMembers) {
  db().execute("INSERT INTO BASECALC (CDIMPOSTO, NRSEQUBCALC, IDTIPOBCALC) VALUES ('13', '0001', 'E')");
  db().execute("INSERT INTO IMPOSEMPRE (CDIMPOSTO, CDEMPRESA) VALUES ('13', '01')");
  // Releases whatever members the demo data gave tax 13, so that tax 15 is the only one whose
  // release gets recorded.
  db().execute("UPDATE IMPOSTO SET CDIMPOSAPUR = NULL WHERE CDIMPOSAPUR = '13'");
  db().execute("UPDATE IMPOSTO SET CDIMPOSAPUR = '13' WHERE CDIMPOSTO = '15'");
  const auto deletedRow = db().query("SELECT 1 FROM IMPOSTO WHERE CDIMPOSTO = '13'");
  ASSERT_FALSE(deletedRow.empty());
  DataPacket list = taxes();
  save("SetImposto", deleteDelta(list, rowWhere(list, "CDIMPOSTO", "13")));
  // Contents are left out, since those of the deleted tax depend on the demo data. Read from the
  // bottom up, the expected list gives the order of recording: the tax, the release of its member,
  // then the BASECALC and IMPOSEMPRE rows.
  std::vector<std::string> seen;
  for (const Change& c : history("13")) seen.push_back(c.table + " " + c.operation + " " + c.key);
  // The member's release is listed for its group too.
  const std::vector<std::string> expected = {
      "IMPOSEMPRE E CDIMPOSTO=13;CDEMPRESA=01", "BASECALC E CDIMPOSTO=13;NRSEQUBCALC=0001",
      "IMPOSTO A CDIMPOSTO=15", "IMPOSTO E CDIMPOSTO=13"};
  EXPECT_EQ(seen, expected);
  // The same entry that tax 13 listed, found here under the member's own code.
  EXPECT_EQ(history("15"), (std::vector<Change>{{"IMPOSTO", "15", "CDIMPOSTO=15", "A",
                                                 R"({"CDIMPOSAPUR":["13",null]})"}}));
}

TEST_P(ChangeHistoryTest, DependentListsRecordInsertChangeAndDelete) {
  struct Case {
    const char* method;
    // A function rather than a packet, because the list is read anew before each of the three
    // saves.
    std::function<DataPacket()> list;
    // The last pair must be the column that tells the new row apart from the others in the list,
    // because the loop uses it to find the row again.
    std::vector<std::pair<std::string, Variant>> inserted;
    std::pair<std::string, Variant> changed;
    const char* table;
    const char* key;
  };
  // Each row works on tax 06, whose history the loop reads. The changed column must be one that
  // the insert leaves empty, since its old value is expected to be null.
  const Case cases[] = {
      {"SetBaseCalc",
       [&] { return fetch("GetBaseCalc", {false, std::string("06"), std::string("E"), std::string()}); },
       {{"CDENCARGO", "04"}, {"CDIMPOSTO", "06"}, {"IDTIPOBCALC", "E"}, {"NRSEQUBCALC", "0009"}},
       {"CDEMPRESABC", "02"}, "BASECALC", "CDIMPOSTO=06;NRSEQUBCALC=0009"},
      {"SetBaseCalTpOp",
       [&] { return fetch("GetBaseCalTpOp", {std::string("02"), std::string("E"), std::string("06")}); },
       {{"IDENTRSAIDOP", "E"}, {"CDTIPOOPER", "02"}, {"CDIMPOSTO", "06"}, {"NRSEQBCALTPOP", "09"}},
       {"CDIMPOBCALC", "04"}, "BASECALCTPOPER",
       "IDENTRSAIDOP=E;CDTIPOOPER=02;CDIMPOSTO=06;NRSEQBCALTPOP=09"},
      {"SetPessFisica", [&] { return fetch("GetPessFisica", {std::string("06")}); },
       {{"CDIMPOSTO", "06"}, {"IDTPIJURIMPO", "F"}}, {"CDCCTBPASSIF", "21301003"}, "CCTBIMPFORN",
       "CDIMPOSTO=06;IDTPIJURIMPO=F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // The cases share tax 06, so entries left by the previous one would break the count of three.
    db().execute(std::string("DELETE FROM HISTORICO"));
    DataPacket rows = c.list();
    save(c.method, insertDelta(rows, makeRow(rows, c.inserted)));
    rows = c.list();
    // For SetBaseCalc this gives NRSEQUBCALC and 0009.
    const std::string keyColumn = c.inserted.back().first;
    const std::string keyValue = c.inserted.back().second.toString();
    save(c.method, updateDelta(rows, rowWhere(rows, keyColumn, keyValue), {c.changed}));
    rows = c.list();
    save(c.method, deleteDelta(rows, rowWhere(rows, keyColumn, keyValue)));
    const std::vector<Change> changes = history("06");
    ASSERT_EQ(changes.size(), 3u);
    // Newest first, the reverse of the order in which the loop saves.
    const char* operations[] = {"E", "A", "I"};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(changes[i].table, c.table);
      EXPECT_EQ(changes[i].key, c.key);
      EXPECT_EQ(changes[i].operation, operations[i]);
    }
    const std::string value = "\"" + c.changed.second.toString() + "\"";
    // For SetBaseCalc this is {"CDEMPRESABC":[null,"02"]}: a change lists only the column that
    // changed.
    EXPECT_EQ(changes[1].changes, "{\"" + c.changed.first + "\":[null," + value + "]}");
    // Only a part is searched for, because a delete also lists the other filled columns of the
    // row.
    EXPECT_NE(changes[0].changes.find("\"" + c.changed.first + "\":[" + value + ",null]"),
              std::string::npos) << changes[0].changes;
  }
}

TEST_P(ChangeHistoryTest, CompanyParametersRecordTheRowTheyCreate) {
  const DataPacket rows = fetch("GetImposEmpre", {std::string("03")});
  // The list offers a row for tax 01 although IMPOSEMPRE has none stored for this company. The
  // client therefore sends an update, but the server creates the row and records an insert, key
  // columns included.
  save("SetImposEmpre", updateDelta(rows, rowWhere(rows, "CDIMPOSTO", "01"), {{"IDCONIMPENT", "S"}}));
  EXPECT_EQ(history("01"), (std::vector<Change>{{"IMPOSEMPRE", "01", "CDIMPOSTO=01;CDEMPRESA=03", "I",
                                                 R"({"CDIMPOSTO":[null,"01"],"CDEMPRESA":[null,"03"],)"
                                                 R"("IDCONIMPENT":[null,"S"]})"}}));
}

TEST_P(ChangeHistoryTest, CompositionChangesAreListedForTheMemberAndTheGroup) {
  DataPacket members = fetch("GetImposApur", {std::string("03")});
  // Adding a member creates no row: it sets CDIMPOSAPUR in tax 12, so the history shows a change
  // of IMPOSTO. Removing the member sets the column back to null.
  save("SetImposApur", insertDelta(members, makeRow(members, {{"CDIMPOSAPUR", "03"}, {"CDIMPOSTO", "12"}})));
  members = fetch("GetImposApur", {std::string("03")});
  save("SetImposApur", deleteDelta(members, rowWhere(members, "CDIMPOSTO", "12")));
  const std::vector<Change> expected = {
      {"IMPOSTO", "12", "CDIMPOSTO=12", "A", R"({"CDIMPOSAPUR":["03",null]})"},
      {"IMPOSTO", "12", "CDIMPOSTO=12", "A", R"({"CDIMPOSAPUR":[null,"03"]})"},
  };
  EXPECT_EQ(history("12"), expected);
  // Tax 03 was not changed itself, but it is the old or new group in both entries, so they are
  // listed for it as well.
  EXPECT_EQ(history("03"), expected);
  EXPECT_TRUE(history("30").empty());
}

TEST_P(ChangeHistoryTest, RefusedSavesRecordNothing) {
  const DataPacket list = taxes();
  // Kept on purpose after the save below has changed the row, so that a later delta built from it
  // conflicts. It may refer into the list, which must stay alive as long.
  const Row& original = rowWhere(list, "CDIMPOSTO", "03");
  save("SetImposto", updateDelta(list, original, {{"NMIMPOSTO", "IPI primeiro"}}));
  ASSERT_EQ(historyRows(), 1u);
  // A conflict after a first change of the same delta takes that change's history back too.
  Delta twoChanges = updateDelta(list, rowWhere(list, "CDIMPOSTO", "04"), {{"NMIMPOSTO", "outro"}});
  const Delta conflict = updateDelta(list, original, {{"NMIMPOSTO", "IPI segundo"}});
  // Placed after the valid change of tax 04, so that change has already been made when the
  // conflict is found.
  twoChanges.changes.push_back(conflict.changes[0]);
  EXPECT_EQ(refusal("SetImposto", twoChanges), kConflictMessage);
  // A tax deleted and then found referred to.
  db().execute("UPDATE IMPOSTO SET CDIMPOSTRIB = '05' WHERE CDIMPOSTO = '06'");
  const DataPacket current = taxes();
  // Tax 06 now refers to 05 through CDIMPOSTRIB, so the delete is refused and its history must go
  // with it.
  EXPECT_NE(refusal("SetImposto", deleteDelta(current, rowWhere(current, "CDIMPOSTO", "05"))), "");
  // Still only the entry of the first save.
  EXPECT_EQ(historyRows(), 1u);
}

TEST_P(ChangeHistoryTest, TheRequestsUserIsRecordedAndAnOverlongOneRefused) {
  const DataPacket list = taxes();
  // Goes straight to a Dispatcher, because the user is a field of the request. Each call saves
  // under another name, so the stored name tells which save was the last to succeed.
  const auto saveAs = [&](std::optional<std::string> user, const std::string& name) {
    Dispatcher dispatcher(db(), std::nullopt);
    rpc::Request request;
    request.id = 1;
    request.server = "Ger00400.rdmImposto";
    request.method = "SetImposto";
    // Reads the taxes anew so that an earlier save causes no conflict. The temporary lists live
    // until the end of this statement, long enough for the delta to be built from their rows.
    request.args = {updateDelta(taxes(), rowWhere(taxes(), "CDIMPOSTO", "03"), {{"NMIMPOSTO", name}})};
    request.user = std::move(user);
    return dispatcher.handle(request).result;
  };
  // The accented letter takes two bytes, so a limit counted in bytes would refuse this name at 41,
  // while one counted in characters accepts it.
  const std::string forty = "Jos\xc3\xa9 " + std::string(35, 'x');  // 40 characters, 41 bytes
  EXPECT_TRUE(saveAs(forty, "primeiro").ok());
  EXPECT_TRUE(saveAs(std::nullopt, "segundo").ok());
  const rpc::MethodResult refused = saveAs(forty + "y", "terceiro");
  EXPECT_FALSE(refused.ok());
  EXPECT_NE(refused.error().find("mais de 40 caracteres"), std::string::npos) << refused.error();
  EXPECT_EQ(stored("IMPOSTO", "NMIMPOSTO", {{"CDIMPOSTO", "03"}}).toString(), "segundo");
  const DataPacket packet = fetch("GetHistorico", {std::string("03")});
  ASSERT_EQ(packet.rows.size(), 2u);
  // The newest entry comes from the save without a user, the older one from the save with the long
  // name.
  EXPECT_EQ(at(packet, packet.rows[0], "NMUSUARIO").toString(), "");
  EXPECT_EQ(at(packet, packet.rows[1], "NMUSUARIO").toString(), forty);
}

TEST_P(ChangeHistoryTest, GerDbPrintsTheHistoryOneChangeALineNewestFirst) {
  DataPacket list = taxes();
  save("SetImposto", updateDelta(list, rowWhere(list, "CDIMPOSTO", "03"), {{"NMIMPOSTO", "IPI novo"}}));
  list = taxes();
  save("SetImposto", updateDelta(list, rowWhere(list, "CDIMPOSTO", "03"), {{"SGIMPOSTO", "IPI2"}}));
  const DataPacket packet = fetch("GetHistorico", {std::string("03")});
  ASSERT_EQ(packet.rows.size(), 2u);
  std::string expected;
  for (const Row& row : packet.rows) {
    // The fields are parted by tabs: local time, user, table, operation, key and changes. These
    // saves have no user, hence the two tabs in a row.
    expected += UtcToLocalText(at(packet, row, "DTHISTORICO").dateTime()) + "\t\tIMPOSTO\tA\tCDIMPOSTO=03\t" +
                at(packet, row, "DSALTERACAO").toString() + "\n";
  }
  // The single quotes keep the shell from interpreting characters of the URL.
  const std::string command = std::string(GER_DB) + " --db '" + database().url() + "' --history 03";
  FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string printed;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, out)) printed.append(buffer, n);
  // pclose waits for the program and returns its status, so 0 means that it ended normally with
  // exit code 0.
  EXPECT_EQ(pclose(out), 0);
  EXPECT_EQ(printed, expected);
  EXPECT_NE(printed.find("{\"SGIMPOSTO\":"), std::string::npos);
  EXPECT_LT(printed.find("SGIMPOSTO"), printed.find("NMIMPOSTO"));  // newest first
}

INSTANTIATE_DATABASE_TEST(ChangeHistoryTest);

}  // namespace
}  // namespace ger::server::test
