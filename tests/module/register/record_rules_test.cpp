#include "module/register/record_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ger::module::test {

namespace {

// Every default of a new tax and the order in which they are set: setting IDUTALIQTPOPER runs
// its change rule, so the order is part of the rule. Every field left out (the modalities, the
// related codes, the names) starts null.
TEST(RecordRules, NewTaxDefaults) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"IDPRODNOTA", "P"},
      {"IDUTMUNIORIG", "N"},    {"IDUTUFORIG", "N"},      {"IDUTUFDEST", "N"},
      {"IDUTFAIXVLR", "N"},     {"IDUTPARCDED", "N"},     {"IDUTREDUBC", "N"},
      {"IDIMPORECUP", "N"},     {"IDCONSISTENT", "N"},    {"IDPREIMPENTR", "N"},
      {"IDUTALIQTPOPER", "N"},  {"IDUTVRMENSBC", "N"},
      {"NRINSJURFORN", ""},
      {"IDACRPRODENTRNF", "N"}, {"CDTRIBISSQN", "N"},     {"IDUTVLRQTDEIMPO", "N"},
      {"IDUTFORMPADIMP", "N"},  {"IDGRUPFISSRV", "N"},    {"ID1UTREDUBC", "N"},
      {"IDIMPVALIDASPED", "N"},
      {"IDFORMAPUR", "C"},
      {"IDATUCCTBITIMP", "N"},  {"IDCONTAIMPADIC", "N"},  {"IDUTVRPAUTA", "N"},
      {"IDUTILPVRIMPBC", "N"},  {"IDAPUIMPGERESN", "N"},  {"IDUTRANGEMB", "N"},
      {"IDCONSPARFISIP", "S"},
      {"IDCONSVRIMPAG", "T"},
      {"IDCONTAPAGGUIA", "P"},
      {"IDNFFORAPERAPU", "I"},
      {"IDCALCBCMENSDIA", "M"},
      {"IDPERALIQDIFXML", "N"}, {"DSESTCALCDIFAL", "N"},  {"DSESTDIFALDENT", "N"},
  };
  EXPECT_EQ(NewTaxDefaults(), expected);
}

TEST(RecordRules, RangeRulesAreJoinedByCommaAndBlank) {
  EXPECT_EQ(RangeRulesText({"R1", "R22"}), "R1, R22");
  EXPECT_EQ(RangeRulesText({"0000000001"}), "0000000001");
  EXPECT_EQ(RangeRulesText({}), "");
}

TEST(RecordRules, ValueChanged) {
  const struct {
    const char* name;
    Variant before, after;
    bool nullEqualsEmpty;
    bool changed;
  } cases[] = {
      {"same code", "M", "M", false, false},
      {"other code", "M", "E", false, true},
      {"new tax", Variant(), "E", false, true},
      {"number by value", Variant(5), Variant(5.0), false, false},
      {"rate raised", Variant(0.0), Variant(1.5), false, true},
      {"null to zero", Variant(), Variant(0.0), false, true},
      {"null to empty text, plain", Variant(), "", false, true},
      {"null to empty text", Variant(), "", true, false},
      {"null to blank", Variant(), " ", true, false},
      {"null to a list", Variant(), "01", true, true},
      {"empty to null", "", Variant(), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ValueChanged(c.before, c.after, c.nullEqualsEmpty), c.changed);
  }
}

TEST(RecordRules, FiscalGroupTextJoinsCodeAndAcronym) {
  EXPECT_EQ(FiscalGroupText("00", "ICMS"), "00 - ICMS");
  EXPECT_EQ(FiscalGroupText("80", ""), "80 - ");
}

}  // namespace

}  // namespace ger::module::test
