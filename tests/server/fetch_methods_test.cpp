// The fetch methods of the remote data module on the demonstration data, over both databases.
// Expected values are read from the tables directly, so the checks hold whatever the demo rows.

#include <gtest/gtest.h>

#include "server/demo_fixture.h"
#include "sql/schema.h"

namespace ger::server::test {
namespace {

// Holds the two helpers the tests share. lookup() finds a joined name again with a plain query on
// one table, so the joins of the fetch methods are checked against something that does not use
// them. column() reduces a packet to the text of one field, which lets a test compare both the
// choice and the order of rows in one step.
class FetchMethodsTest : public DemoDatabaseTest {
 protected:
  // The value of `nameColumn` in the row of `table` where `keyColumn` = `code` (plus an extra
  // condition), or null when there is none.
  Variant lookup(const std::string& table, const std::string& keyColumn,
                 const std::string& nameColumn, const Variant& code,
                 const std::string& extra = "") {
    // A null code names nothing. Returning null here makes the expected value match a joined field
    // that must stay null.
    if (code.isNull()) return Variant();
    // Table, column names and the extra condition are pasted into the statement, and only the code
    // is bound as a parameter. An extra condition must therefore begin with its own " AND".
    const sql::ResultSet r = db().query("SELECT " + nameColumn + " FROM " + table + " WHERE " +
                                            keyColumn + " = :P_CODE" + extra,
                                        {{"P_CODE", code}});
    return r.rows.empty() ? Variant() : r.rows[0][0];
  }

  std::vector<std::string> column(const DataPacket& packet, const std::string& field) {
    std::vector<std::string> values;
    for (const Row& row : packet.rows) values.push_back(at(packet, row, field).toString());
    return values;
  }
};

// The field count is checked in full, then a sample of positions spread from the first field to
// the last. A field inserted, dropped or moved ahead of a sampled position shifts it and fails the
// comparison.
TEST_P(FetchMethodsTest, GetImpostoFieldsAreTheTaxRecordInOrder) {
  const DataPacket taxes = fetch("GetImposto");
  // The assertion also protects the indexing below: the highest sampled index is 93, which exists
  // only when there are 94 fields.
  ASSERT_EQ(taxes.fields.size(), 94u);
  struct Expected {
    std::size_t index;
    const char* name;
    FieldType type;
    int size;
  };
  const Expected expected[] = {
      {0, "CDIMPOSTO", FieldType::String, 2},      {1, "CDFORNECED", FieldType::String, 21},
      {16, "NMLUCROPRESUMI", FieldType::String, 50}, {18, "NMBENEFICIARIO", FieldType::String, 40},
      {42, "VRMINBASECAL", FieldType::Float, 0},   {44, "IDACRPRODENTRNF", FieldType::String, 20},
      {56, "CDTIPOPERFATU", FieldType::String, 500}, {63, "SGIMPOSTONFE", FieldType::String, 10},
      {78, "NRDIAVENCGUIA", FieldType::Float, 0},  {84, "DTINIREFSEMPER", FieldType::DateTime, 0},
      {93, "DSBASELEGALDADOSADIC", FieldType::String, 200},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(taxes.fields[e.index], (FieldDef{e.name, e.type, e.size}));
  }
  // Assessment membership is a column of the table but not a field of the record.
  EXPECT_EQ(taxes.fieldIndex("CDIMPOSAPUR"), -1);
}

TEST_P(FetchMethodsTest, GetImpostoRowsAreTheStoredTaxesByCode) {
  const DataPacket taxes = fetch("GetImposto");
  const sql::TableDef& table = *sql::findTable("IMPOSTO");
  std::string columns;
  for (const FieldDef& f : taxes.fields) {
    // Names joined from other tables are fields of the packet but not columns of IMPOSTO, so they
    // are left out of the statement. GetImpostoJoinsTheDisplayNames covers those.
    if (table.findColumn(f.name)) columns += (columns.empty() ? "" : ", ") + f.name;
  }
  // The rows are later paired by position, so this order by tax code is itself part of what is
  // being tested.
  const sql::ResultSet stored = db().query("SELECT " + columns + " FROM IMPOSTO ORDER BY CDIMPOSTO");
  ASSERT_EQ(taxes.rows.size(), stored.rows.size());
  // With fewer than two taxes the order of the rows would prove nothing.
  ASSERT_GE(taxes.rows.size(), 2u);
  for (std::size_t r = 0; r < stored.rows.size(); ++r) {
    for (std::size_t c = 0; c < stored.columns.size(); ++c) {
      SCOPED_TRACE(stored.columns[c].name + " of row " + std::to_string(r));
      // Packet values are found by field name and stored ones by column position, because the
      // statement holds fewer columns than the packet has fields.
      EXPECT_EQ(at(taxes, taxes.rows[r], stored.columns[c].name), stored.rows[r][c]);
    }
  }
}

TEST_P(FetchMethodsTest, GetImpostoJoinsTheDisplayNames) {
  struct Join {
    const char* field;      // joined name in the packet
    const char* codeField;  // the code it names
    const char* table;
    const char* key;
    const char* name;
    const char* extra;
  };
  // Several joins go to the same table through different code fields: four to IMPOSTO and four to
  // CONTCTBL. Checking each by its own code field reveals a name taken from the wrong one. The two
  // joins to TIPOAJUSTECT also need the R or P condition, which confines the lookup to adjustments
  // of the right kind.
  const Join joins[] = {
      {"NMLUCROPRESUMI", "CDLUCROPRESUMI", "IMPOSTO", "CDIMPOSTO", "NMIMPOSTO", ""},
      {"NMIMPOSTRIB", "CDIMPOSTRIB", "IMPOSTO", "CDIMPOSTO", "NMIMPOSTO", ""},
      {"NMIMPCARGATRIB", "CDIMPCARGATRIB", "IMPOSTO", "CDIMPOSTO", "NMIMPOSTO", ""},
      {"NMIMPOSREGNORMA", "CDIMPOSREGNORMA", "IMPOSTO", "CDIMPOSTO", "NMIMPOSTO", ""},
      {"NMBENEFICIARIO", "CDFORNECED", "FORNECEDOR", "CDFORNECED", "NMRAZSOCFORN", ""},
      {"CONTAATIVA", "CDCCTBLATIV", "CONTCTBL", "CDCONTCTBL", "NMCONTCTBL", ""},
      {"CONTADESPESA", "CDCCTBLDESP", "CONTCTBL", "CDCONTCTBL", "NMCONTCTBL", ""},
      {"CONTAPASSIVA", "CDCCTBLPASS", "CONTCTBL", "CDCONTCTBL", "NMCONTCTBL", ""},
      {"CONTATRIBUTARIA", "CDCCTBLDADM", "CONTCTBL", "CDCONTCTBL", "NMCONTCTBL", ""},
      {"DSAJUCTREC", "CDAJUCTREC", "TIPOAJUSTECT", "CDAJUSTE", "DSAJUSTE", " AND IDRECPAG = 'R'"},
      {"DSAJUCTPAG", "CDAJUCTPAG", "TIPOAJUSTECT", "CDAJUSTE", "DSAJUSTE", " AND IDRECPAG = 'P'"},
      {"DSTPCTPAGAR", "CDTPCTPAGAR", "TIPOCTPAGAR", "CDTPCTPAGAR", "DSTPCTPAGAR", ""},
      {"NMTPBAIXAPAG", "CDTPBAIXAPAG", "TIPOBAIXAPAG", "CDTPBAIXAPAG", "NMTPBAIXAPAG", ""},
      {"SGIMPOSTONFE", "CDIMPOSTONFE", "IMPOSTONFE", "CDIMPOSTONFE", "SGIMPOSTONFE", ""},
  };
  const DataPacket taxes = fetch("GetImposto");
  for (const Join& j : joins) {
    SCOPED_TRACE(j.field);
    int named = 0;
    for (const Row& row : taxes.rows) {
      // The result is null both when the tax has no code and when the code has no row in the other
      // table. In either case the tax must still be listed, with a null name.
      const Variant expected = lookup(j.table, j.key, j.name, at(taxes, row, j.codeField), j.extra);
      EXPECT_EQ(at(taxes, row, j.field), expected) << "tax " << row[0].toString();
      named += expected.isNull() ? 0 : 1;
    }
    // The demonstration data names something in every join, so the join is really exercised.
    EXPECT_GT(named, 0);
  }
}

TEST_P(FetchMethodsTest, AssessmentCompositionAndGeneralParameters) {
  // The taxes assessed under another one are found through their own CDIMPOSAPUR.
  const sql::ResultSet groups = db().query(
      "SELECT CDIMPOSAPUR, CDIMPOSTO, NMIMPOSTO FROM IMPOSTO WHERE CDIMPOSAPUR IS NOT NULL"
      " ORDER BY CDIMPOSAPUR, CDIMPOSTO");
  ASSERT_FALSE(groups.empty());
  // The query is sorted by group, so the first row gives a group that is certain to have at least
  // one member.
  const std::string group = groups.rows[0][0].string();
  const DataPacket members = fetch("GetImposApur", {group});
  EXPECT_EQ(members.fields, (std::vector<FieldDef>{{"CDIMPOSAPUR", FieldType::String, 2},
                                                   {"CDIMPOSTO", FieldType::String, 2},
                                                   {"NMIMPOSTO", FieldType::String, 30}}));
  std::vector<Row> expected;
  for (const Row& row : groups.rows) {
    // Filtering keeps the order of the query, so the expected members stay sorted by CDIMPOSTO and
    // the comparison below checks their order too.
    if (row[0].string() == group) expected.push_back(row);
  }
  EXPECT_EQ(members.rows, expected);
  // A group without members gives a packet with no rows, not an error.
  EXPECT_TRUE(fetch("GetImposApur", {std::string("99")}).rows.empty());

  const DataPacket params = fetch("GetParamGeral");
  EXPECT_EQ(params.fields, (std::vector<FieldDef>{{"CDPICTCFOP", FieldType::String, 20}}));
  EXPECT_EQ(params.rows, db().query("SELECT CDPICTCFOP FROM PARAMGERAL").rows);
}

TEST_P(FetchMethodsTest, GetBaseCalcByKindWithJoinedNames) {
  for (const char* kind : {"E", "I"}) {
    SCOPED_TRACE(kind);
    const sql::ResultSet stored = db().query(
        "SELECT CDIMPOSTO, NRSEQUBCALC, CDENCARGO, CDIMPOBCALC FROM BASECALC"
        " WHERE IDTIPOBCALC = :K ORDER BY CDIMPOSTO, NRSEQUBCALC",
        {{"K", std::string(kind)}});
    ASSERT_FALSE(stored.empty());
    // Taking the tax from a stored row of this kind ensures that the fetch has something to
    // return.
    const std::string tax = stored.rows[0][0].string();
    const DataPacket rows = fetch("GetBaseCalc", {kind == std::string("I"), tax, std::string(kind),
                                                  std::string()});
    ASSERT_EQ(rows.fields.size(), 14u);
    EXPECT_EQ(rows.fields[0].name, "CDENCARGO");
    EXPECT_EQ(rows.fields[13].name, "CDEMPRESABC");
    std::vector<std::string> sequences;
    for (const Row& row : stored.rows) {
      // Only the sequences of the chosen tax are kept, in the ascending order of the query, so the
      // comparison fails on a missing row, a foreign row or a wrong order.
      if (row[0].string() == tax) sequences.push_back(row[1].string());
    }
    EXPECT_EQ(column(rows, "NRSEQUBCALC"), sequences);
    for (const Row& row : rows.rows) {
      EXPECT_EQ(at(rows, row, "IDTIPOBCALC").toString(), kind);
      EXPECT_EQ(at(rows, row, "NMENCARGO"),
                lookup("ENCARGO", "CDENCARGO", "NMENCARGO", at(rows, row, "CDENCARGO")));
      // This name belongs to the tax in CDIMPOBCALC, while NMIMPOSTO below names the tax that owns
      // the row. Checking both catches an exchange of the two joins.
      EXPECT_EQ(at(rows, row, "NMIMPOSBCAL"),
                lookup("IMPOSTO", "CDIMPOSTO", "NMIMPOSTO", at(rows, row, "CDIMPOBCALC")));
      EXPECT_EQ(at(rows, row, "NMIMPOSTO"), lookup("IMPOSTO", "CDIMPOSTO", "NMIMPOSTO", tax));
    }
    // Neither the flag nor the fourth argument changes the answer.
    EXPECT_EQ(fetch("GetBaseCalc", {kind != std::string("I"), tax, std::string(kind),
                                    std::string("qualquer")}),
              rows);
  }
}

TEST_P(FetchMethodsTest, GetBaseCalTpOpSelectsTypeDirectionAndTax) {
  const sql::ResultSet stored = db().query(
      "SELECT CDTIPOOPER, IDENTRSAIDOP, CDIMPOSTO, NRSEQBCALTPOP FROM BASECALCTPOPER"
      " ORDER BY CDIMPOSTO, IDENTRSAIDOP, CDTIPOOPER, NRSEQBCALTPOP");
  ASSERT_FALSE(stored.empty());
  const Row& first = stored.rows[0];
  // The arguments follow the first three columns of the query: operation type, direction, tax.
  const DataPacket rows =
      fetch("GetBaseCalTpOp", {first[0].string(), first[1].string(), first[2].string()});
  ASSERT_EQ(rows.fields.size(), 12u);
  EXPECT_EQ(rows.fields[5], (FieldDef{"NMIMPOSTO", FieldType::String, 30}));
  std::vector<std::string> sequences;
  for (const Row& row : stored.rows) {
    // All three parts of the selection must agree; a row that shares only the tax or only the type
    // belongs to another answer.
    if (row[0] == first[0] && row[1] == first[1] && row[2] == first[2]) sequences.push_back(row[3].string());
  }
  EXPECT_EQ(column(rows, "NRSEQBCALTPOP"), sequences);
  for (const Row& row : rows.rows) {
    // The name is the other tax's, not the owner's.
    EXPECT_EQ(at(rows, row, "NMIMPOSTO"),
              lookup("IMPOSTO", "CDIMPOSTO", "NMIMPOSTO", at(rows, row, "CDIMPOBCALC")));
  }
  // The directions are E and S, so the other one is asked for with the same type and tax. It may
  // have no rows, but those that come must carry the direction requested.
  const std::string otherDirection = first[1].string() == "E" ? "S" : "E";
  const DataPacket other = fetch("GetBaseCalTpOp", {first[0].string(), otherDirection, first[2].string()});
  for (const Row& row : other.rows) EXPECT_EQ(at(other, row, "IDENTRSAIDOP").toString(), otherDirection);
}

TEST_P(FetchMethodsTest, PersonTypeAccountsPerKind) {
  const char* methods[][2] = {{"GetPessJuridica", "J"}, {"GetPessFisica", "F"},
                              {"GetPessInsJur", "I"}, {"GetPessOutros", "O"}};
  // Every tax is asked for, including those without a stored row of the kind, so empty answers are
  // tested as well as filled ones.
  const sql::ResultSet taxes = db().query("SELECT CDIMPOSTO FROM IMPOSTO ORDER BY CDIMPOSTO");
  int found = 0;
  for (const auto& [method, kind] : methods) {
    SCOPED_TRACE(method);
    for (const Row& tax : taxes.rows) {
      const DataPacket rows = fetch(method, {tax[0].string()});
      // The packet has its ten fields even when no row is stored, so the count is checked before
      // the row is looked for.
      ASSERT_EQ(rows.fields.size(), 10u);
      const bool stored = !db().query("SELECT 1 FROM CCTBIMPFORN WHERE CDIMPOSTO = :T AND IDTPIJURIMPO = :K",
                                      {{"T", tax[0]}, {"K", std::string(kind)}}).empty();
      // A tax has at most one row for each kind. The assertion also ensures that rows[0] exists
      // below whenever a row is stored.
      ASSERT_EQ(rows.rows.size(), stored ? 1u : 0u) << tax[0].toString();
      if (!stored) continue;
      ++found;
      const Row& row = rows.rows[0];
      EXPECT_EQ(at(rows, row, "IDTPIJURIMPO").toString(), kind);
      const std::pair<const char*, const char*> names[] = {{"CONTAATIVA", "CDCCTBATIVIF"},
                                                           {"CONTADESPESA", "CDCCTBDESPIF"},
                                                           {"CONTAPASSIVA", "CDCCTBPASSIF"},
                                                           {"CONTATRIBUTARIA", "CDCCTBDADMIF"}};
      for (const auto& [name, code] : names) {
        EXPECT_EQ(at(rows, row, name), lookup("CONTCTBL", "CDCONTCTBL", "NMCONTCTBL", at(rows, row, code)));
      }
    }
  }
  // Without this the test would pass on data where no tax has a row of any kind, having checked
  // none of the account names.
  EXPECT_GT(found, 0);
}

TEST_P(FetchMethodsTest, CompanyParametersListEveryTax) {
  const sql::ResultSet pairs =
      db().query("SELECT CDEMPRESA, CDIMPOSTO, IDCONIMPENT, IDUTILREGESP, VRALIQREGESP"
                 " FROM IMPOSEMPRE ORDER BY CDEMPRESA, CDIMPOSTO");
  ASSERT_FALSE(pairs.empty());
  // The company comes from a stored pair, so at least one tax in the answer has parameters of its
  // own.
  const std::string company = pairs.rows[0][0].string();
  const DataPacket rows = fetch("GetImposEmpre", {company});
  EXPECT_EQ(rows.fields[5], (FieldDef{"VRALIQREGESP", FieldType::Float, 0}));
  const DataPacket taxes = fetch("GetImposto");
  // The answer holds one row for each tax, not one for each stored pair. Equal sizes also make it
  // valid to index both packets with the same number below.
  ASSERT_EQ(rows.rows.size(), taxes.rows.size());
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    const Row& row = rows.rows[i];
    const std::string tax = at(rows, row, "CDIMPOSTO").toString();
    SCOPED_TRACE(tax);
    // Both packets list the taxes in the same order, so the rows can be paired by position.
    EXPECT_EQ(tax, taxes.rows[i][0].toString());
    // The company is filled in on every row, also for a tax that has no IMPOSEMPRE row to take it
    // from.
    EXPECT_EQ(at(rows, row, "CDEMPRESA").toString(), company);
    EXPECT_EQ(at(rows, row, "NMIMPOSTO"), at(taxes, taxes.rows[i], "NMIMPOSTO"));
    // A tax without a stored pair keeps these three nulls as its expected parameters; a matching
    // pair replaces all three together.
    Row expected = {Variant(), Variant(), Variant()};
    for (const Row& p : pairs.rows) {
      if (p[0].string() == company && p[1].string() == tax) expected = {p[2], p[3], p[4]};
    }
    EXPECT_EQ((Row{at(rows, row, "IDCONIMPENT"), at(rows, row, "IDUTILREGESP"),
                   at(rows, row, "VRALIQREGESP")}),
              expected);
  }
  // A company that does not exist gives no rows at all, rather than every tax with null
  // parameters, yet the packet still describes its fields.
  const DataPacket unknown = fetch("GetImposEmpre", {std::string("99")});
  EXPECT_EQ(unknown.fields, rows.fields);
  EXPECT_TRUE(unknown.rows.empty());
}

TEST_P(FetchMethodsTest, AdjustmentTypesByModeAndKind) {
  for (const char* kind : {"R", "P"}) {
    SCOPED_TRACE(kind);
    const bool receivable = kind == std::string("R");
    const sql::ResultSet stored = db().query(
        "SELECT CDAJUSTE, DSAJUSTE FROM TIPOAJUSTECT WHERE IDRECPAG = :K ORDER BY CDAJUSTE",
        {{"K", std::string(kind)}});
    // Two adjustments are needed because the second is fetched alone below: getting exactly that
    // one shows that the code selects, and that the answer is not simply the first row or the
    // whole list.
    ASSERT_GE(stored.rows.size(), 2u);
    // The arguments are code, mode and kind. Mode T lists every adjustment of the kind, so the
    // code can be empty; mode N returns just the adjustment with the given code.
    const DataPacket all = fetch("GetTipoAjReceber", {std::string(), std::string("T"), std::string(kind)});
    // The field names change with the kind and match the code and name fields that GetImposto uses
    // for it. A caller therefore cannot rely on one fixed pair of names.
    EXPECT_EQ(all.fields[0].name, receivable ? "CDAJUCTREC" : "CDAJUCTPAG");
    EXPECT_EQ(all.fields[1].name, receivable ? "DSAJUCTREC" : "DSAJUCTPAG");
    EXPECT_EQ(all.rows, stored.rows);
    const DataPacket one = fetch("GetTipoAjReceber", {stored.rows[1][0].string(), std::string("N"), std::string(kind)});
    EXPECT_EQ(one.rows, std::vector<Row>{stored.rows[1]});
    EXPECT_TRUE(fetch("GetTipoAjReceber", {std::string("9999"), std::string("N"), std::string(kind)}).rows.empty());
  }
  // A kind other than R or P is refused with an error, unlike an unknown code, which gives an
  // empty packet.
  EXPECT_FALSE(call("GetTipoAjReceber", {std::string("0001"), std::string("N"), std::string("X")}).ok());
}

TEST_P(FetchMethodsTest, ChargeAndRangeChecks) {
  const sql::ResultSet charges =
      db().query("SELECT CDIMPOSTO, CDENCARGO FROM BASECALC WHERE IDTIPOBCALC = 'E' ORDER BY 1, 2");
  ASSERT_FALSE(charges.empty());
  const Row& charge = charges.rows[0];
  // Tax first, charge second.
  const DataPacket hit = fetch("GetProcEncargo", {charge[0].string(), charge[1].string()});
  EXPECT_EQ(hit.fields, (std::vector<FieldDef>{{"CDENCARGO", FieldType::String, 2}}));
  // One row comes back, holding only the charge code, so a caller learns from the presence of a
  // row whether the tax uses the charge.
  EXPECT_EQ(hit.rows, std::vector<Row>{{charge[1]}});
  EXPECT_TRUE(fetch("GetProcEncargo", {charge[0].string(), std::string("99")}).rows.empty());

  // Only rules marked S in IDUTRANGEMB count, and the answer for a tax is the list of their codes
  // in ascending order.
  const sql::ResultSet ranges = db().query(
      "SELECT CDIMPOSTO, CDREGRAFISC FROM REGRAFISCAL WHERE IDUTRANGEMB = 'S' ORDER BY 1, 2");
  ASSERT_FALSE(ranges.empty());
  const std::string tax = ranges.rows[0][0].string();
  std::vector<std::string> expected;
  for (const Row& r : ranges.rows) {
    if (r[0].string() == tax) expected.push_back(r[1].string());
  }
  EXPECT_EQ(column(fetch("GetValidaRange", {tax}), "CDREGRAFISC"), expected);
  EXPECT_TRUE(fetch("GetValidaRange", {std::string("99")}).rows.empty());
}

TEST_P(FetchMethodsTest, DuplicateConditionsOfCalculationBaseRows) {
  // Both tables are emptied so that the single row planted in each is the only one that can match.
  // Any row returned below is then that one.
  db().execute("DELETE FROM BASECALC");
  db().execute("DELETE FROM BASECALCTPOPER");
  // The planted row has a null company, while the one in the other table has a blank. Together
  // they show that either stored form counts as no company.
  db().execute(
      "INSERT INTO BASECALC (CDIMPOSTO, NRSEQUBCALC, IDTIPOBCALC, CDIMPOBCALC, CDCFOPIMPO,"
      " CDCSTIMPO, CDFISCIMPO, CDEMPRESABC) VALUES ('01', '0007', 'I', '03', '102', '00', '1', NULL)");
  db().execute(
      "INSERT INTO BASECALCTPOPER (IDENTRSAIDOP, CDTIPOOPER, CDIMPOSTO, NRSEQBCALTPOP, CDIMPOBCALC,"
      " CDCFOPIMPOTPOP, CDCSTIMPOTPOP, CDFISCIMPOTPOP, CDEMPRESABCTP)"
      " VALUES ('S', '01', '01', '04', '03', '102', '00', '1', ' ')");
  struct Case {
    const char* name;
    std::vector<std::string> base;  // other tax, CFOP, CST, fiscal, tax, sequence, company
    bool duplicate;
  };
  // A row is a duplicate when its condition, tax and company equal those of a stored row with
  // another sequence number. Against the planted 0007, the same values under 0008 are a duplicate,
  // while under 0007 they are the row itself being saved again. The remaining cases change one
  // value each, and that is enough to make the condition a different one.
  const Case cases[] = {
      {"same condition, new row", {"03", "102", "00", "1", "01", "0008", ""}, true},
      {"blank company equals null", {"03", "102", "00", "1", "01", "0008", "  "}, true},
      {"the row itself", {"03", "102", "00", "1", "01", "0007", ""}, false},
      {"another CFOP", {"03", "101", "00", "1", "01", "0008", ""}, false},
      {"another company", {"03", "102", "00", "1", "01", "0008", "02"}, false},
      {"another other tax", {"04", "102", "00", "1", "01", "0008", ""}, false},
      {"another tax", {"03", "102", "00", "1", "02", "0008", ""}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& b = c.base;
    const DataPacket base = fetch("GetVerifOutrosImpo", {b[0], b[1], b[2], b[3], b[4], b[5], b[6]});
    EXPECT_EQ(base.fields.size(), 4u);
    EXPECT_EQ(base.fields[1], (FieldDef{"CDCFOPIMPO", FieldType::String, 11}));
    EXPECT_EQ(base.rows.size(), c.duplicate ? 1u : 0u);
    // The same condition per operation type: CST, CFOP, fiscal, tax, sequence, direction, type,
    // other tax, company (sequence numbers there have two digits).
    const std::string sequence = b[5] == "0007" ? "04" : "05";
    // The planted sequence is 0007 in one table and 04 in the other, so 0007 becomes 04 to mean
    // the row itself, and 0008 becomes 05 to mean a new row.
    const DataPacket perType = fetch("GetVerifImpTpOp", {b[2], b[1], b[3], b[4], sequence,
                                                         std::string("S"), std::string("01"), b[0], b[6]});
    EXPECT_EQ(perType.fields, (std::vector<FieldDef>{{"IDENTRSAIDOP", FieldType::String, 1}}));
    EXPECT_EQ(perType.rows.size(), c.duplicate ? 1u : 0u);
  }
  // The condition is that of the planted row, but in direction E, while the row is stored under S.
  // The same condition in the other direction is no duplicate.
  EXPECT_TRUE(fetch("GetVerifImpTpOp", {std::string("00"), std::string("102"), std::string("1"),
                                        std::string("01"), std::string("05"), std::string("E"),
                                        std::string("01"), std::string("03"), std::string()})
                  .rows.empty());
}

TEST_P(FetchMethodsTest, NextSequenceNumbersAreZeroFilled) {
  // Tax 02 is cleared and given no rows, which sets up the case that starts at one; tax 01 gets
  // the known sequences below.
  db().execute("DELETE FROM BASECALC WHERE CDIMPOSTO IN ('01', '02')");
  db().execute("DELETE FROM BASECALCTPOPER");
  db().execute("INSERT INTO BASECALC (CDIMPOSTO, NRSEQUBCALC, IDTIPOBCALC) VALUES"
               " ('01', '0002', 'E'), ('01', '0009', 'E'), ('01', '0010', 'I')");
  // Here each direction is numbered separately: 09 under S leads to 10, and 41 under E leads to
  // 42, both with two digits.
  db().execute("INSERT INTO BASECALCTPOPER (IDENTRSAIDOP, CDTIPOOPER, CDIMPOSTO, NRSEQBCALTPOP)"
               " VALUES ('S', '01', '01', '09'), ('E', '01', '01', '41')");
  struct Case {
    const char* method;
    const char* argument;
    const char* next;
  };
  const Case cases[] = {
      {"PrxBaseCalc", "01", "0011"},        // numerically highest, not the last written
      {"PrxBaseCalc", "02", "0001"},        // a tax without rows starts at one
      {"GetProxCdBaCalTpOp", "S0101", "10"},
      {"GetProxCdBaCalTpOp", "E0101", "42"},
      {"GetProxCdBaCalTpOp", "S0201", "01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.argument);
    // Comparing whole results checks the kind as well as the value: the number must come back as
    // text, with its leading zeros, and not as a packet.
    EXPECT_EQ(call(c.method, {std::string(c.argument)}), rpc::MethodResult::text(c.next));
  }
  // With 99 stored the next number would be 100, which does not fit in two digits, so the method
  // must fail rather than return a cut or repeated number.
  db().execute("INSERT INTO BASECALCTPOPER (IDENTRSAIDOP, CDTIPOOPER, CDIMPOSTO, NRSEQBCALTPOP)"
               " VALUES ('S', '01', '01', '99')");
  EXPECT_FALSE(call("GetProxCdBaCalTpOp", {std::string("S0101")}).ok());
  // The argument packs a direction letter and two codes of two characters, five in all; one of
  // only three characters is refused.
  EXPECT_FALSE(call("GetProxCdBaCalTpOp", {std::string("S01")}).ok());
}

TEST_P(FetchMethodsTest, WrongCallsAreRefusedWithTheirReason) {
  struct Case {
    const char* method;
    std::vector<rpc::Argument> args;
    const char* message;
  };
  // The cases cover an unknown name, a wrong number of arguments and a wrong type. Names are case
  // sensitive, so getimposto is unknown, and the text "True" is not accepted as a boolean.
  const Case cases[] = {
      {"GetNada", {}, "Método desconhecido"},
      {"getimposto", {}, "Método desconhecido"},
      {"GetImposto", {std::string("01")}, "espera 0 argumento(s), mas recebeu 1"},
      {"GetImposApur", {}, "espera 1 argumento(s), mas recebeu 0"},
      {"GetImposApur", {true}, "argumento 1 do método GetImposApur deve ser um texto"},
      {"GetBaseCalc", {std::string("True"), std::string("01"), std::string("E"), std::string()},
       "deve ser um booleano"},
      {"SetImposto", {std::string("01")}, "deve ser um delta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const rpc::MethodResult result = call(c.method, c.args);
    ASSERT_FALSE(result.ok());
    // Searching for a fragment leaves the rest of the message free, such as the method name around
    // it.
    EXPECT_NE(result.error().find(c.message), std::string::npos) << result.error();
  }
  // Every method of the protocol is known by its exact name.
  const char* names[] = {"GetImposto", "GetImposApur", "GetParamGeral", "GetBaseCalc",
                         "GetBaseCalTpOp", "GetPessJuridica", "GetPessFisica", "GetPessInsJur",
                         "GetPessOutros", "GetImposEmpre", "GetTipoAjReceber", "GetProcEncargo",
                         "GetVerifOutrosImpo", "GetVerifImpTpOp", "GetValidaRange", "PrxBaseCalc",
                         "GetProxCdBaCalTpOp", "SetImposto", "SetBaseCalc", "SetBaseCalTpOp",
                         "SetPessJuridica", "SetPessFisica", "SetPessInsJur", "SetPessOutros",
                         "SetImposApur", "SetImposEmpre"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Ten arguments fit none of these methods, so each must complain of the number. That reply
    // proves the name is known, since an unknown name gets a different message. It also shows that
    // the count is checked before the types, as the save methods receive texts here instead of a
    // delta.
    const rpc::MethodResult result = call(name, {std::string("x"), std::string("y"), std::string("z"),
                                                 std::string("w"), std::string("v"), std::string("u"),
                                                 std::string("t"), std::string("s"), std::string("r"),
                                                 std::string("q")});
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("mas recebeu 10"), std::string::npos) << result.error();
  }
}

INSTANTIATE_DATABASE_TEST(FetchMethodsTest);

}  // namespace
}  // namespace ger::server::test
