// The save methods on the demonstration data, over both databases: what each stores, the
// optimistic-concurrency conflict, and the refusals that must leave the database unchanged.

#include <gtest/gtest.h>

#include "server/delta_applier.h"
#include "server/demo_fixture.h"

namespace ger::server::test {
namespace {

// Sends deltas to the server's save methods and reads the outcome back through fetches, single
// stored values or direct SQL. A test fetches a packet, builds a delta from its fields and rows,
// and passes it to save() when it must succeed or to refusal() when the message of the failure is
// wanted. Updates and deletes carry the fetched row as their original values, so a test fetches
// again after a change, or keeps the old packet on purpose to provoke a conflict. A snapshot taken
// just before a refusal and compared after it shows that nothing was stored.
class SaveMethodsTest : public DemoDatabaseTest {
 protected:
  DataPacket taxes() { return fetch("GetImposto"); }
  // Reads the column from IMPOSTO by its key instead of from a fetched packet, so a check sees
  // what was stored, whatever packet the test still holds.
  Variant tax(const std::string& code, const std::string& column) {
    return stored("IMPOSTO", column, {{"CDIMPOSTO", code}});
  }
};

TEST_P(SaveMethodsTest, TaxInsertUpdateAndDelete) {
  DataPacket list = taxes();
  // The row sets the display name NMLUCROPRESUMI but not the code CDLUCROPRESUMI, so the null read
  // back below shows that the text sent was dropped.
  const Row newTax = makeRow(list, {{"CDIMPOSTO", "50"},
                                    {"NMIMPOSTO", "Taxa de Fiscalização Ambiental"},
                                    {"SGIMPOSTO", "TFA"},
                                    {"VRMINIMP", 12.5},
                                    {"DTINIREFSEMPER", EncodeDateTime(2024, 3, 1, 8, 30)},
                                    {"NMLUCROPRESUMI", "ignorado"}});
  save("SetImposto", insertDelta(list, newTax));
  list = taxes();
  const Row& inserted = rowWhere(list, "CDIMPOSTO", "50");
  EXPECT_EQ(at(list, inserted, "NMIMPOSTO").toString(), "Taxa de Fiscalização Ambiental");
  EXPECT_EQ(at(list, inserted, "VRMINIMP"), Variant(12.5));
  EXPECT_EQ(at(list, inserted, "DTINIREFSEMPER"), Variant(EncodeDateTime(2024, 3, 1, 8, 30)));
  EXPECT_TRUE(at(list, inserted, "NMLUCROPRESUMI").isNull());  // a display name is not stored

  // Taken after the insert, so the comparison below sees the effect of the update alone.
  const auto before = snapshot();
  save("SetImposto", updateDelta(list, inserted, {{"NMIMPOSTO", "Taxa Ambiental"}, {"VRMAXIMP", 99.0}}));
  EXPECT_EQ(tax("50", "NMIMPOSTO").toString(), "Taxa Ambiental");
  EXPECT_EQ(tax("50", "VRMAXIMP"), Variant(99.0));
  auto after = snapshot();
  auto expected = before;
  // Both tables may change when a tax is updated, so they are taken out of both snapshots;
  // whatever is left has to be identical.
  for (const char* changed : {"IMPOSTO", "HISTORICO"}) {
    after.erase(changed);
    expected.erase(changed);
  }
  EXPECT_EQ(after, expected);  // no other table was touched

  // The delete needs the row as the update left it. With the earlier row, the old NMIMPOSTO would
  // no longer match and the save would end in a conflict, as the next test shows.
  list = taxes();
  save("SetImposto", deleteDelta(list, rowWhere(list, "CDIMPOSTO", "50")));
  EXPECT_TRUE(db().query("SELECT 1 FROM IMPOSTO WHERE CDIMPOSTO = '50'").empty());
}

TEST_P(SaveMethodsTest, SameOriginalSavedTwiceConflicts) {
  const DataPacket list = taxes();
  // This row stays as it was first fetched for the whole test, while the stored one moves on with
  // each save. It plays the part of a second user's outdated screen.
  const Row& original = rowWhere(list, "CDIMPOSTO", "03");
  save("SetImposto", updateDelta(list, original, {{"NMIMPOSTO", "IPI primeiro"}}));
  const auto before = snapshot();
  struct Case {
    const char* name;
    Delta delta;
  };
  // Both deltas still carry the name from before the first save. The update changes that very
  // column; the delete names no column, yet it conflicts as well, so its match takes in the name
  // too.
  const Case cases[] = {
      {"same column", updateDelta(list, original, {{"NMIMPOSTO", "IPI segundo"}})},
      {"delete of the changed row", deleteDelta(list, original)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(refusal("SetImposto", c.delta), kConflictMessage);
    EXPECT_EQ(snapshot(), before);
  }
  // A change of another column matches on that column's original value only, so it is saved.
  save("SetImposto", updateDelta(list, original, {{"SGIMPOSTO", "IPI-2"}}));
  // Had the second save written the whole fetched row, the name would be back at its value from
  // before "IPI primeiro".
  EXPECT_EQ(tax("03", "NMIMPOSTO").toString(), "IPI primeiro");
  EXPECT_EQ(tax("03", "SGIMPOSTO").toString(), "IPI-2");
}

TEST_P(SaveMethodsTest, RefusedDeltasChangeNothing) {
  const DataPacket list = taxes();
  const Row& ipi = rowWhere(list, "CDIMPOSTO", "03");
  Delta textNumber = updateDelta(list, ipi, {{"VRMINIMP", "abc"}});
  // Declaring the field as text makes the delta agree with the value it carries, so the refusal
  // has to come from the check against the number column. The delta's fields stand in the packet's
  // order, which is why the packet's index finds the right one.
  textNumber.fields[static_cast<std::size_t>(list.fieldIndex("VRMINIMP"))].type = FieldType::String;
  Delta unknownField = updateDelta(list, ipi, {{"NMIMPOSTO", "x"}});
  // A name that the table does not know is refused, unlike a display name, which is ignored when
  // saving.
  unknownField.fields[4].name = "XPTO";
  Delta shortRow = insertDelta(list, makeRow(list, {{"CDIMPOSTO", "51"}}));
  // The packet has 94 fields, so the row now carries 93 values and its values can no longer be
  // matched to fields by position.
  shortRow.changes[0].newRow.pop_back();
  // Written by hand because the delta must lack the key field altogether. Without CDIMPOSTO
  // nothing tells which row the update is for.
  const Delta missingKey{{{"NMIMPOSTO", FieldType::String, 30}},
                         {{ChangeOp::Update, {Variant("IPI")}, {Variant("x")}}}};
  // A copy of a real row in which only the code is changed, so the missing row is the only reason
  // for a refusal. This relies on CDIMPOSTO being the first field of the packet.
  Row ghost = ipi;
  ghost[0] = Variant("77");
  // One delta with two changes: the insert of 52 is valid, and the update after it has 11
  // characters for a column of 10. The snapshot below then proves that the first change is undone
  // together with the second. Both changes come from the same packet, so they fit the same field
  // list.
  Delta secondFails = insertDelta(list, makeRow(list, {{"CDIMPOSTO", "52"}, {"NMIMPOSTO", "ok"}}));
  secondFails.changes.push_back(updateDelta(list, ipi, {{"SGIMPOSTO", "12345678901"}}).changes[0]);

  struct Case {
    const char* name;
    const char* method;
    Delta delta;
    std::string message;
  };
  // A refusal is matched on a part of its message. The 31 letters are one more than NMIMPOSTO
  // holds, and the twelve ç exceed the 10 of SGIMPOSTO whether characters or bytes are counted.
  const Case cases[] = {
      {"insert of an existing key", "SetImposto", insertDelta(list, ipi), "Já existe um registro de IMPOSTO"},
      {"overlong text", "SetImposto",
       updateDelta(list, ipi, {{"NMIMPOSTO", std::string(31, 'x')}}), "excede o tamanho máximo de 30"},
      {"overlong text in characters", "SetImposto",
       updateDelta(list, ipi, {{"SGIMPOSTO", "çççççççççççç"}}), "excede o tamanho máximo de 10"},
      {"text in a number column", "SetImposto", textNumber, "não é um número"},
      {"unknown field", "SetImposto", unknownField, "O campo XPTO não existe na tabela IMPOSTO"},
      {"row of the wrong length", "SetImposto", shortRow, "valores, mas há 94 campos"},
      {"key field missing", "SetImposto", missingKey, "campo chave CDIMPOSTO"},
      {"update of a missing row", "SetImposto", updateDelta(list, ghost, {{"NMIMPOSTO", "x"}}), kConflictMessage},
      {"delete of a missing row", "SetImposto", deleteDelta(list, ghost), kConflictMessage},
      {"change of the key", "SetImposto", updateDelta(list, ipi, {{"CDIMPOSTO", "53"}}), "não pode ser alterado"},
      {"second change refused", "SetImposto", secondFails, "excede o tamanho máximo"},
      {"null key", "SetImposto", insertDelta(list, makeRow(list, {{"NMIMPOSTO", "sem código"}})),
       "deve ser informado"},
  };
  // One snapshot serves all cases, because each must leave the database as it found it. A case
  // that stored something would make the ones after it fail as well.
  const auto before = snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = refusal(c.method, c.delta);
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(snapshot(), before);
  }
}

// A new key of blanks only (the characters U+0001 to U+0020, or none at all) is refused on every
// table as a missing key is, before anything is stored.
TEST_P(SaveMethodsTest, BlankKeysAreRefusedOnEveryTable) {
  // These packets are fetched for their field lists, from which the new rows and deltas are built.
  // Whether they hold any rows does not matter here.
  const DataPacket list = taxes();
  const DataPacket base = fetch("GetBaseCalc", {false, std::string("06"), std::string("E"), std::string()});
  const DataPacket perType = fetch("GetBaseCalTpOp", {std::string("02"), std::string("E"), std::string("06")});
  const DataPacket accounts = fetch("GetPessFisica", {std::string("03")});
  const DataPacket members = fetch("GetImposApur", {std::string("03")});
  const DataPacket companies = fetch("GetImposEmpre", {std::string("03")});
  struct Case {
    const char* method;
    Delta delta;
    const char* message;
  };
  // In each row the other key columns given are filled, so the message must name exactly the blank
  // one. The text "\x01\x20" joins both ends of the blank range, and "\x1f" lies just inside it.
  // The message for SetImposApur names IMPOSTO because membership is a column of the member's own
  // tax row, not a table of its own.
  const Case cases[] = {
      {"SetImposto", insertDelta(list, makeRow(list, {{"CDIMPOSTO", " "}, {"NMIMPOSTO", "branco"}})),
       "O campo chave CDIMPOSTO de IMPOSTO deve ser informado."},
      {"SetImposto", insertDelta(list, makeRow(list, {{"CDIMPOSTO", ""}, {"NMIMPOSTO", "vazio"}})),
       "O campo chave CDIMPOSTO de IMPOSTO deve ser informado."},
      {"SetBaseCalc",
       insertDelta(base, makeRow(base, {{"CDIMPOSTO", "06"}, {"NRSEQUBCALC", "\t \r\n"}, {"IDTIPOBCALC", "E"}})),
       "O campo chave NRSEQUBCALC de BASECALC deve ser informado."},
      {"SetBaseCalTpOp",
       insertDelta(perType, makeRow(perType, {{"IDENTRSAIDOP", "E"}, {"CDTIPOOPER", "\x01\x20"},
                                              {"CDIMPOSTO", "06"}, {"NRSEQBCALTPOP", "01"}})),
       "O campo chave CDTIPOOPER de BASECALCTPOPER deve ser informado."},
      {"SetPessFisica", insertDelta(accounts, makeRow(accounts, {{"CDIMPOSTO", "\x1f"}, {"IDTPIJURIMPO", "F"}})),
       "O campo chave CDIMPOSTO de CCTBIMPFORN deve ser informado."},
      {"SetImposApur", insertDelta(members, makeRow(members, {{"CDIMPOSAPUR", "03"}, {"CDIMPOSTO", "  "}})),
       "O campo chave CDIMPOSTO de IMPOSTO deve ser informado."},
      {"SetImposEmpre", insertDelta(companies, makeRow(companies, {{"CDIMPOSTO", "01"}, {"CDEMPRESA", " "}})),
       "O campo chave CDEMPRESA de IMPOSEMPRE deve ser informado."},
  };
  const auto before = snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // The whole message is compared, not a part of it, so both the column and the table named must
    // be right.
    EXPECT_EQ(refusal(c.method, c.delta), c.message);
    EXPECT_EQ(snapshot(), before);
  }
}

// Empty references are stored as one blank; they refer to no tax. A tax stored with a blank code
// (before such keys were refused) has no assessment composition made of them, and its deletion
// is not refused because of them.
TEST_P(SaveMethodsTest, BlankReferencesReferToNoTax) {
  // Written by direct SQL because SetImposto refuses a blank code.
  db().execute("INSERT INTO IMPOSTO (CDIMPOSTO, NMIMPOSTO) VALUES (' ', 'sem código')");
  db().execute("UPDATE IMPOSTO SET CDIMPOSAPUR = ' ', CDIMPOSTRIB = ' ', CDIMPCARGATRIB = ' ',"
               " CDLUCROPRESUMI = ' ', CDIMPOSREGNORMA = ' ', CDIMPOBASERET = ' ' WHERE CDIMPOSTO = '16'");
  db().execute("INSERT INTO BASECALC (CDIMPOSTO, NRSEQUBCALC, IDTIPOBCALC, CDIMPOBCALC) VALUES ('16', '0009', 'I', ' ')");
  // Tax 16 now has a blank in CDIMPOSAPUR, so a plain comparison with the blank code would list it
  // as a member.
  EXPECT_TRUE(fetch("GetImposApur", {std::string(" ")}).rows.empty());
  const DataPacket list = taxes();
  // Compared as plain text, the blank references of tax 16 and of its calculation base row would
  // all match this code and refuse the deletion.
  save("SetImposto", deleteDelta(list, rowWhere(list, "CDIMPOSTO", " ")));
  EXPECT_TRUE(db().query("SELECT 1 FROM IMPOSTO WHERE CDIMPOSTO = ' '").empty());
  // Deleting a tax sets CDIMPOSAPUR of its members to null. The blank is still there, so tax 16
  // was not treated as a member.
  EXPECT_EQ(tax("16", "CDIMPOSAPUR").toString(), " ");
}

TEST_P(SaveMethodsTest, DisplayNamesAreIgnoredWhenSaving) {
  const DataPacket list = taxes();
  const auto before = snapshot();
  save("SetImposto", updateDelta(list, rowWhere(list, "CDIMPOSTO", "02"),
                                 {{"NMIMPOSREGNORMA", "outro nome"}, {"CONTAPASSIVA", "outra conta"}}));
  // The save succeeds with nothing to write. The snapshots are compared whole here, with no table
  // taken out as in the update test.
  EXPECT_EQ(snapshot(), before);
}

TEST_P(SaveMethodsTest, GroupSettingsAreCopiedToTheOtherTaxesOfTheGroup) {
  // Three taxes of one related-tax group and one outside it.
  db().execute("UPDATE IMPOSTO SET CDIMPOSTONFE = '80' WHERE CDIMPOSTO IN ('10', '11', '12')");
  // Taxes with the same CDIMPOSTONFE form a group: 10, 11 and 12 share 80, while 13 stands apart
  // with 60.
  db().execute("UPDATE IMPOSTO SET CDIMPOSTONFE = '60' WHERE CDIMPOSTO = '13'");
  const DataPacket list = taxes();
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, Variant>> changes;
    std::vector<std::string> copied;  // columns the group members must now share with 10
  };
  // The settings are copied as a set, not one by one. The first case changes only IDORGARRECAD,
  // yet 11 and 12 must take all four assessment columns from 10; the second changes two columns
  // and copies five.
  const Case cases[] = {
      {"assessment settings",
       {{"IDORGARRECAD", "M"}},
       {"IDORGARRECAD", "IDIMPORECUP", "IDFORMAPUR", "IDCONSVRIMPAG"}},
      {"presumed-profit settings",
       {{"VRALIQPRES", 32.0}, {"CDTIPOPERFATU", "05,06"}},
       {"VRALIQPRES", "VRPERCADICIR", "VRALIQIMPLCPR", "VRLIMADICLCPR", "CDTIPOPERFATU"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Make the members differ from the tax that is saved.
    db().execute("UPDATE IMPOSTO SET IDORGARRECAD = 'F', IDIMPORECUP = 'N', IDFORMAPUR = 'E',"
                 " IDCONSVRIMPAG = 'P', VRALIQPRES = 1, VRPERCADICIR = 2, VRALIQIMPLCPR = 3,"
                 " VRLIMADICLCPR = 4, CDTIPOPERFATU = '99' WHERE CDIMPOSTO IN ('11', '12', '13')");
    // Fetched inside the loop, because the previous case has changed tax 10 and the delta needs
    // its present values as originals.
    const DataPacket current = taxes();
    // Tax 13 has just been given the same differing values as 11 and 12, so a copy that reached
    // beyond the group would show in this row.
    const auto outsider = db().query("SELECT * FROM IMPOSTO WHERE CDIMPOSTO = '13'").rows;
    save("SetImposto", updateDelta(current, rowWhere(current, "CDIMPOSTO", "10"), c.changes));
    for (const std::string& column : c.copied) {
      SCOPED_TRACE(column);
      for (const char* member : {"11", "12"}) EXPECT_EQ(tax(member, column), tax("10", column));
    }
    EXPECT_EQ(db().query("SELECT * FROM IMPOSTO WHERE CDIMPOSTO = '13'").rows, outsider);
  }
  // A change of other fields copies nothing, and neither does an operation-type list going from
  // null to empty.
  db().execute("UPDATE IMPOSTO SET IDORGARRECAD = 'F', CDTIPOPERFATU = NULL WHERE CDIMPOSTO IN ('10', '11')");
  // Tax 10 keeps the null list while 11 gets a value of its own, so an unwanted copy from 10 would
  // wipe out the 99.
  db().execute("UPDATE IMPOSTO SET CDTIPOPERFATU = '99' WHERE CDIMPOSTO = '11'");
  const DataPacket current = taxes();
  save("SetImposto", updateDelta(current, rowWhere(current, "CDIMPOSTO", "10"),
                                 {{"NMIMPOSTO", "DIFAL renomeado"}, {"CDTIPOPERFATU", ""}}));
  EXPECT_EQ(tax("11", "CDTIPOPERFATU").toString(), "99");
  EXPECT_EQ(tax("10", "NMIMPOSTO").toString(), "DIFAL renomeado");
  // A new tax of the group brings its settings to the group as well.
  save("SetImposto", insertDelta(current, makeRow(current, {{"CDIMPOSTO", "60"},
                                                            {"CDIMPOSTONFE", "80"},
                                                            {"IDORGARRECAD", "M"}})));
  EXPECT_EQ(tax("11", "IDORGARRECAD").toString(), "M");
  // The new tax leaves IDIMPORECUP null, and the copy carries nulls too: a setting the group had
  // before is overwritten even when the new tax brings no value for it.
  EXPECT_TRUE(tax("11", "IDIMPORECUP").isNull());
}

TEST_P(SaveMethodsTest, DeletingATaxTakesItsRowsAndRespectsReferences) {
  // Tax 13 with rows of its own in every dependent table; no other tax refers to it.
  db().execute("INSERT INTO BASECALC (CDIMPOSTO, NRSEQUBCALC, IDTIPOBCALC, CDENCARGO) VALUES ('13', '0001', 'E', '01')");
  db().execute("INSERT INTO BASECALCTPOPER (IDENTRSAIDOP, CDTIPOOPER, CDIMPOSTO, NRSEQBCALTPOP) VALUES ('S', '01', '13', '01')");
  db().execute("INSERT INTO CCTBIMPFORN (CDIMPOSTO, IDTPIJURIMPO) VALUES ('13', 'J')");
  db().execute("INSERT INTO IMPOSEMPRE (CDIMPOSTO, CDEMPRESA, IDCONIMPENT) VALUES ('13', '01', 'S')");
  // A tax may name itself; that is no reference from another tax.
  db().execute("UPDATE IMPOSTO SET CDIMPOSTRIB = '13' WHERE CDIMPOSTO = '13'");
  // Fetched after the direct updates, so that the delete carries CDIMPOSTRIB = '13' among its
  // originals and matches the stored row.
  DataPacket list = taxes();
  save("SetImposto", deleteDelta(list, rowWhere(list, "CDIMPOSTO", "13")));
  // The tax's own table and the four dependent ones all name the tax in CDIMPOSTO, so one query
  // fits them all.
  for (const char* table : {"IMPOSTO", "BASECALC", "BASECALCTPOPER", "CCTBIMPFORN", "IMPOSEMPRE"}) {
    SCOPED_TRACE(table);
    EXPECT_TRUE(db().query(std::string("SELECT 1 FROM ") + table + " WHERE CDIMPOSTO = '13'").empty());
  }

  // Each way another tax can refer to tax 12 refuses its deletion, naming that tax.
  struct Case {
    const char* how;
    const char* setUp;
  };
  // Every case makes tax 16 the one that refers to 12, each through a different column or table.
  // The expected name and the clean-up after each case can therefore stay the same.
  const Case cases[] = {
      {"substitution", "UPDATE IMPOSTO SET CDIMPOSTRIB = '12' WHERE CDIMPOSTO = '16'"},
      {"burden", "UPDATE IMPOSTO SET CDIMPCARGATRIB = '12' WHERE CDIMPOSTO = '16'"},
      {"presumed profit", "UPDATE IMPOSTO SET CDLUCROPRESUMI = '12' WHERE CDIMPOSTO = '16'"},
      {"normal regime", "UPDATE IMPOSTO SET CDIMPOSREGNORMA = '12' WHERE CDIMPOSTO = '16'"},
      {"base tax", "UPDATE IMPOSTO SET CDIMPOBASERET = '12' WHERE CDIMPOSTO = '16'"},
      {"calculation base",
       "INSERT INTO BASECALC (CDIMPOSTO, NRSEQUBCALC, IDTIPOBCALC, CDIMPOBCALC) VALUES ('16', '0009', 'I', '12')"},
      {"calculation base by operation type",
       "INSERT INTO BASECALCTPOPER (IDENTRSAIDOP, CDTIPOOPER, CDIMPOSTO, NRSEQBCALTPOP, CDIMPOBCALC)"
       " VALUES ('E', '01', '16', '09', '12')"},
  };
  const std::string name16 = tax("16", "NMIMPOSTO").toString();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    db().execute(c.setUp);
    list = taxes();
    // Taken after the set-up, since the reference it stores must also survive the refusal.
    const auto before = snapshot();
    const std::string message = refusal("SetImposto", deleteDelta(list, rowWhere(list, "CDIMPOSTO", "12")));
    EXPECT_NE(message.find("O imposto 12 não pode ser excluído"), std::string::npos) << message;
    EXPECT_NE(message.find("16 - " + name16), std::string::npos) << message;
    EXPECT_EQ(snapshot(), before);
    // Removes whatever reference the case made. Left in place, it would refuse the next deletion
    // by itself, and that case would pass without its own reference being looked at.
    db().execute("UPDATE IMPOSTO SET CDIMPOSAPUR = NULL, CDIMPOSTRIB = NULL, CDIMPCARGATRIB = NULL,"
                 " CDLUCROPRESUMI = NULL, CDIMPOSREGNORMA = NULL, CDIMPOBASERET = NULL WHERE CDIMPOSTO = '16'");
    db().execute("DELETE FROM BASECALC WHERE CDIMPOSTO = '16'");
    db().execute("DELETE FROM BASECALCTPOPER WHERE CDIMPOSTO = '16'");
  }
}

TEST_P(SaveMethodsTest, DeletingATaxReleasesTheMembersOfItsComposition) {
  // Tax 12 assesses 13 and 16; tax 14 is in the composition of 04, which stays as it is.
  db().execute("UPDATE IMPOSTO SET CDIMPOSAPUR = '12' WHERE CDIMPOSTO IN ('13', '16')");

  // Another reference still refuses the deletion, naming the referring tax, and the members
  // stay in the composition: the release is part of the refused transaction.
  db().execute("UPDATE IMPOSTO SET CDIMPOSTRIB = '12' WHERE CDIMPOSTO = '07'");
  // Fetched after both direct updates. Tax 12 now has two members, 13 and 16, and one real
  // reference, from 07.
  DataPacket list = taxes();
  const auto before = snapshot();
  const std::string message = refusal("SetImposto", deleteDelta(list, rowWhere(list, "CDIMPOSTO", "12")));
  EXPECT_NE(message.find("07 - " + tax("07", "NMIMPOSTO").toString()), std::string::npos) << message;
  EXPECT_EQ(message.find("13 - "), std::string::npos) << message;  // a member is no reference
  EXPECT_EQ(snapshot(), before);

  // Only the reference from 07 is removed; 13 and 16 are still members. That the deletion now
  // succeeds shows that membership alone does not prevent it.
  db().execute("UPDATE IMPOSTO SET CDIMPOSTRIB = NULL WHERE CDIMPOSTO = '07'");
  list = taxes();
  save("SetImposto", deleteDelta(list, rowWhere(list, "CDIMPOSTO", "12")));
  EXPECT_TRUE(db().query("SELECT 1 FROM IMPOSTO WHERE CDIMPOSTO = '12'").empty());
  EXPECT_TRUE(tax("13", "CDIMPOSAPUR").isNull());
  EXPECT_TRUE(tax("16", "CDIMPOSAPUR").isNull());
  // The release is limited to members of the deleted tax, so a member of another composition keeps
  // its value.
  EXPECT_EQ(tax("14", "CDIMPOSAPUR").toString(), "04");
}

TEST_P(SaveMethodsTest, CalculationBaseRows) {
  // The server hands out the next free sequence for the tax, which becomes part of the new row's
  // key. A fixed number might already be taken in the demonstration data.
  const std::string sequence = call("PrxBaseCalc", {std::string("06")}).string();
  DataPacket rows = fetch("GetBaseCalc", {false, std::string("06"), std::string("E"), std::string()});
  const Row charge = makeRow(rows, {{"CDENCARGO", "04"}, {"NMENCARGO", "x"}, {"CDIMPOSTO", "06"},
                                    {"IDTIPOBCALC", "E"}, {"NRSEQUBCALC", sequence}});
  save("SetBaseCalc", insertDelta(rows, charge));
  rows = fetch("GetBaseCalc", {false, std::string("06"), std::string("E"), std::string()});
  const Row& saved = rowWhere(rows, "NRSEQUBCALC", sequence);
  // The row was sent with "x" as the charge name. The fetch gives the name stored in ENCARGO for
  // 04, so the text sent had no effect.
  EXPECT_EQ(at(rows, saved, "NMENCARGO"), stored("ENCARGO", "NMENCARGO", {{"CDENCARGO", "04"}}));
  EXPECT_FALSE(call("GetProcEncargo", {std::string("06"), std::string("04")}).data()[0].rows.empty());
  save("SetBaseCalc", updateDelta(rows, saved, {{"CDEMPRESABC", "02"}}));
  EXPECT_EQ(stored("BASECALC", "CDEMPRESABC", {{"CDIMPOSTO", "06"}, {"NRSEQUBCALC", sequence}}).toString(), "02");
  // The update changed CDEMPRESABC, so the row is fetched again; the delete would otherwise carry
  // an outdated original.
  rows = fetch("GetBaseCalc", {false, std::string("06"), std::string("E"), std::string()});
  save("SetBaseCalc", deleteDelta(rows, rowWhere(rows, "NRSEQUBCALC", sequence)));
  EXPECT_TRUE(db().query("SELECT 1 FROM BASECALC WHERE CDIMPOSTO = '06' AND CDENCARGO = '04'").empty());

  // Rows per operation type, and rows of a tax that does not exist.
  DataPacket perType = fetch("GetBaseCalTpOp", {std::string("02"), std::string("E"), std::string("06")});
  // The argument joins the leading key parts of the new row: E for IDENTRSAIDOP, 02 for CDTIPOOPER
  // and 06 for CDIMPOSTO. The answer fills the last part, NRSEQBCALTPOP.
  const std::string next = call("GetProxCdBaCalTpOp", {std::string("E0206")}).string();
  save("SetBaseCalTpOp", insertDelta(perType, makeRow(perType, {{"IDENTRSAIDOP", "E"}, {"CDTIPOOPER", "02"},
                                                                {"CDIMPOSTO", "06"}, {"NRSEQBCALTPOP", next},
                                                                {"CDIMPOBCALC", "04"}, {"CDFISCIMPOTPOP", "1"}})));
  perType = fetch("GetBaseCalTpOp", {std::string("02"), std::string("E"), std::string("06")});
  ASSERT_EQ(perType.rows.size(), 1u);
  // NMIMPOSTO is here the name of the tax in CDIMPOBCALC, 04, and not of 06, the tax the row
  // belongs to.
  EXPECT_EQ(at(perType, perType.rows[0], "NMIMPOSTO"), tax("04", "NMIMPOSTO"));
  const auto before = snapshot();
  // The key is complete, so the refusal comes from tax 98 not being registered and not from a
  // blank key.
  const std::string message = refusal("SetBaseCalc", insertDelta(rows, makeRow(rows, {{"CDIMPOSTO", "98"},
                                                                                     {"NRSEQUBCALC", "0001"}})));
  EXPECT_NE(message.find("Imposto \"98\" não cadastrado"), std::string::npos) << message;
  EXPECT_EQ(snapshot(), before);
}

TEST_P(SaveMethodsTest, PersonTypeAccounts) {
  // A natural-person row for a tax that has none, then an update of it.
  DataPacket rows = fetch("GetPessFisica", {std::string("03")});
  // The insert below needs tax 03 to have no natural-person row yet, and the count of one after it
  // relies on the same.
  ASSERT_TRUE(rows.rows.empty());
  save("SetPessFisica", insertDelta(rows, makeRow(rows, {{"CDIMPOSTO", "03"}, {"IDTPIJURIMPO", "F"},
                                                         {"CDCCTBATIVIF", "  "}, {"CDCCTBPASSIF", "21301003"},
                                                         {"CONTAPASSIVA", "ignorado"}})));
  rows = fetch("GetPessFisica", {std::string("03")});
  ASSERT_EQ(rows.rows.size(), 1u);
  // Blanks in an account column are stored exactly as sent, neither trimmed nor turned into null.
  // Only key columns are refused for being blank.
  EXPECT_EQ(at(rows, rows.rows[0], "CDCCTBATIVIF").toString(), "  ");
  // The account name is looked up by the code 21301003; the text sent as CONTAPASSIVA is dropped.
  EXPECT_EQ(at(rows, rows.rows[0], "CONTAPASSIVA"), stored("CONTCTBL", "NMCONTCTBL", {{"CDCONTCTBL", "21301003"}}));
  save("SetPessFisica", updateDelta(rows, rows.rows[0], {{"CDCCTBDESPIF", "31201003"}}));
  EXPECT_EQ(stored("CCTBIMPFORN", "CDCCTBDESPIF", {{"CDIMPOSTO", "03"}, {"IDTPIJURIMPO", "F"}}).toString(),
            "31201003");
  // A row of another kind is refused by each kind's method.
  const auto before = snapshot();
  // SetPessFisica is left out because F is its own type. The row is also outdated since the update
  // above, yet the message must speak of the person type and not of a conflict.
  for (const char* method : {"SetPessJuridica", "SetPessInsJur", "SetPessOutros"}) {
    SCOPED_TRACE(method);
    const std::string message = refusal(method, updateDelta(rows, rows.rows[0], {{"CDCCTBDESPIF", "1"}}));
    EXPECT_NE(message.find("tipo de pessoa \"F\""), std::string::npos) << message;
  }
  EXPECT_EQ(snapshot(), before);
}

TEST_P(SaveMethodsTest, AssessmentComposition) {
  // 12 joins the composition of 03; the list of 03 shows it.
  DataPacket members = fetch("GetImposApur", {std::string("03")});
  // Inserting a member adds no tax. It sets CDIMPOSAPUR to 03 in the existing row of tax 12, and
  // deleting the member further down sets it back to null.
  save("SetImposApur", insertDelta(members, makeRow(members, {{"CDIMPOSAPUR", "03"}, {"CDIMPOSTO", "12"},
                                                              {"NMIMPOSTO", "ignorado"}})));
  members = fetch("GetImposApur", {std::string("03")});
  ASSERT_EQ(members.rows.size(), 1u);
  EXPECT_EQ(at(members, members.rows[0], "NMIMPOSTO"), tax("12", "NMIMPOSTO"));

  struct Case {
    const char* name;
    const char* group;
    const char* member;
    const char* message;
  };
  // Picks a tax that the demonstration data already has in a composition, leaving out 12, which
  // has just joined one. at(0) throws if there is none, so the test cannot go on without it. The
  // string must outlive the cases, which keep only its c_str() pointer.
  const std::string grouped = db().query("SELECT CDIMPOSTO, CDIMPOSAPUR FROM IMPOSTO WHERE CDIMPOSTO <> '12'"
                                         " AND CDIMPOSAPUR IS NOT NULL ORDER BY 1").rows.at(0)[0].string();
  // These refusals keep compositions one level deep and each tax in one at most. With 12 now a
  // member of 03, tax 12 cannot have members of its own, and 03 cannot become a member of 16.
  const Case cases[] = {
      {"member already in a composition", "16", "12", "já pertence à apuração do imposto 03"},
      {"member in another one", "16", grouped.c_str(), "já pertence à apuração"},
      {"the tax itself", "16", "16", "Imposto não pode compor sua própria apuração."},
      {"unknown member", "16", "97", "Imposto \"97\" não cadastrado"},
      {"group that is itself a member", "12", "16", "não pode ter apuração própria"},
      {"member that has members", "16", "03", "não pode compor outra"},
  };
  const auto before = snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = refusal(
        "SetImposApur", insertDelta(members, makeRow(members, {{"CDIMPOSAPUR", c.group}, {"CDIMPOSTO", c.member}})));
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
    EXPECT_EQ(snapshot(), before);
  }
  // Leaving clears the membership; leaving again finds nothing to clear.
  save("SetImposApur", deleteDelta(members, members.rows[0]));
  EXPECT_TRUE(tax("12", "CDIMPOSAPUR").isNull());
  // The delta still names 03 as the composition to leave, but the column is null by now, so no row
  // matches and the save reports a conflict.
  EXPECT_EQ(refusal("SetImposApur", deleteDelta(members, members.rows[0])), kConflictMessage);
}

TEST_P(SaveMethodsTest, CompanyParametersAreUpsertedByTaxAndCompany) {
  DataPacket rows = fetch("GetImposEmpre", {std::string("03")});
  // The fetch for company 03 lists tax 01 although no parameters are stored for the pair; they
  // come as nulls. An update of such a row has to create the stored one.
  const Row& withoutRow = rowWhere(rows, "CDIMPOSTO", "01");
  ASSERT_TRUE(at(rows, withoutRow, "IDCONIMPENT").isNull());
  save("SetImposEmpre", updateDelta(rows, withoutRow, {{"IDCONIMPENT", "S"}, {"IDUTILREGESP", "S"},
                                                       {"VRALIQREGESP", 4.5}}));
  EXPECT_EQ(stored("IMPOSEMPRE", "VRALIQREGESP", {{"CDIMPOSTO", "01"}, {"CDEMPRESA", "03"}}), Variant(4.5));

  rows = fetch("GetImposEmpre", {std::string("03")});
  // The pair is stored by now, so the same kind of delta takes the other path and updates the row.
  // IDCONIMPENT is not among the changes and must keep its S, while the empty Variant sets
  // VRALIQREGESP to null.
  const Row& withRow = rowWhere(rows, "CDIMPOSTO", "01");
  save("SetImposEmpre", updateDelta(rows, withRow, {{"IDUTILREGESP", "N"}, {"VRALIQREGESP", Variant()}}));
  EXPECT_EQ(stored("IMPOSEMPRE", "IDUTILREGESP", {{"CDIMPOSTO", "01"}, {"CDEMPRESA", "03"}}).toString(), "N");
  EXPECT_EQ(stored("IMPOSEMPRE", "IDCONIMPENT", {{"CDIMPOSTO", "01"}, {"CDEMPRESA", "03"}}).toString(), "S");

  // The same original saved again conflicts; so does an update whose row appeared meanwhile.
  const auto before = snapshot();
  // The row still carries S for IDUTILREGESP, but the save above has stored N.
  EXPECT_EQ(refusal("SetImposEmpre", updateDelta(rows, withRow, {{"IDUTILREGESP", "X"}})), kConflictMessage);
  EXPECT_EQ(snapshot(), before);
  const Row& other = rowWhere(rows, "CDIMPOSTO", "02");
  // Stands for another user storing the pair after it was fetched. The delta for tax 02 was made
  // from a row without stored parameters, so it must conflict instead of overwriting the new row.
  db().execute("INSERT INTO IMPOSEMPRE (CDIMPOSTO, CDEMPRESA, IDCONIMPENT) VALUES ('02', '03', 'N')");
  const auto withInserted = snapshot();
  EXPECT_EQ(refusal("SetImposEmpre", updateDelta(rows, other, {{"IDCONIMPENT", "S"}})), kConflictMessage);
  EXPECT_EQ(snapshot(), withInserted);
  // Moves the row to a company that is not registered. The answer must name the company, although
  // the outdated original could have led to a conflict.
  const std::string unknown = refusal("SetImposEmpre", updateDelta(rows, other, {{"CDEMPRESA", "99"}}));
  EXPECT_NE(unknown.find("Empresa \"99\" não cadastrada"), std::string::npos) << unknown;
  EXPECT_EQ(snapshot(), withInserted);
}

// Two users change different columns of the same stored pair from the same original: the second
// save writes only what it changed, so the first user's change stays.
TEST_P(SaveMethodsTest, CompanyParametersChangedInOtherColumnsBothStay) {
  // Stores known values for tax 01 and company 03 first, so that both saves below update an
  // existing row and neither has to create it.
  save("SetImposEmpre", updateDelta(fetch("GetImposEmpre", {std::string("03")}),
                                    rowWhere(fetch("GetImposEmpre", {std::string("03")}), "CDIMPOSTO", "01"),
                                    {{"IDCONIMPENT", "N"}, {"IDUTILREGESP", "N"}}));
  const DataPacket rows = fetch("GetImposEmpre", {std::string("03")});
  const Row& original = rowWhere(rows, "CDIMPOSTO", "01");
  save("SetImposEmpre", updateDelta(rows, original, {{"IDCONIMPENT", "S"}}));
  save("SetImposEmpre", updateDelta(rows, original, {{"VRALIQREGESP", 7.5}}));
  // The second delta was built while IDCONIMPENT was still N. Writing that original back along
  // with the 7.5 would undo the first user's S.
  EXPECT_EQ(stored("IMPOSEMPRE", "IDCONIMPENT", {{"CDIMPOSTO", "01"}, {"CDEMPRESA", "03"}}).toString(), "S");
  EXPECT_EQ(stored("IMPOSEMPRE", "VRALIQREGESP", {{"CDIMPOSTO", "01"}, {"CDEMPRESA", "03"}}), Variant(7.5));
}

// The bodies above are TEST_P, which googletest runs only through an instantiation that supplies
// their parameters.
INSTANTIATE_DATABASE_TEST(SaveMethodsTest);

}  // namespace
}  // namespace ger::server::test
