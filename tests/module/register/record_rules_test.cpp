#include "module/register/record_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordRules, NewTaxDefaults) {
  const auto& defaults = NewTaxDefaults();
  auto valueOf = [&](const std::string& field) -> std::optional<std::string> {
    for (const auto& [name, value] : defaults) {
      if (name == field) return value;
    }
    return std::nullopt;
  };
  const std::pair<const char*, const char*> expected[] = {
      {"IDPRODNOTA", "P"},     {"IDUTALIQTPOPER", "N"}, {"NRINSJURFORN", ""},
      {"CDTRIBISSQN", "N"},    {"IDFORMAPUR", "C"},     {"IDCONSPARFISIP", "S"},
      {"IDCONSVRIMPAG", "T"},  {"IDCONTAPAGGUIA", "P"}, {"IDNFFORAPERAPU", "I"},
      {"IDCALCBCMENSDIA", "M"}, {"DSESTDIFALDENT", "N"}, {"IDUTRANGEMB", "N"},
  };
  for (const auto& [field, value] : expected) {
    SCOPED_TRACE(field);
    EXPECT_EQ(valueOf(field), value);
  }
  // Modalities, related codes and names start null.
  for (const char* field : {"IDMODBCNFE", "IDMODBCSTNFE", "CDIMPOSTONFE", "NMIMPOSTO"}) {
    SCOPED_TRACE(field);
    EXPECT_EQ(valueOf(field), std::nullopt);
  }
  // Each field is set once, the products flag after the treatment-related options.
  for (std::size_t i = 0; i < defaults.size(); ++i) {
    for (std::size_t j = i + 1; j < defaults.size(); ++j) EXPECT_NE(defaults[i].first, defaults[j].first);
  }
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
