#include "module/register/display_rules.h"

#include <gtest/gtest.h>

namespace ger::module::test {

namespace {

TEST(DisplayRules, MunicipalPanelGoesBelowTheInterstateGroup) {
  const struct {
    bool municipio, difal;
    bool panel;
    std::optional<bool> bevel;
    std::optional<int> panelTop, bevelTop;
    int height;
  } cases[] = {
      {false, false, false, false, std::nullopt, std::nullopt, 716},
      {false, true, false, false, std::nullopt, std::nullopt, 795},
      {true, false, true, std::nullopt, 719, 750, 754},
      {true, true, true, std::nullopt, 791, 822, 835},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.municipio ? "municipal" : "other") +
                 (c.difal ? ", with interstate group" : ""));
    const MunicipalLayout layout = MunicipalLayoutFor(c.municipio, c.difal);
    EXPECT_EQ(layout.panelVisible, c.panel);
    EXPECT_EQ(layout.bevelVisible, c.bevel);
    EXPECT_EQ(layout.panelTop, c.panelTop);
    EXPECT_EQ(layout.bevelTop, c.bevelTop);
    EXPECT_EQ(layout.groupHeight, c.height);
  }
}

TEST(DisplayRules, TaxationCodeSelectsByItsFirstCharacter) {
  const std::pair<const char*, int> cases[] = {
      {"I", 0}, {"N", 1}, {"R", 2}, {"S", 3}, {"", -1}, {" ", -1}, {"X", -1}, {"i", -1}};
  for (const auto& [code, index] : cases) {
    SCOPED_TRACE(std::string("'") + code + "'");
    EXPECT_EQ(TaxationCodeIndex(code), index);
  }
}

TEST(DisplayRules, StateListChoice) {
  const std::pair<const char*, ListChoice> cases[] = {
      {"", ListChoice::None},   {" ", ListChoice::None},         {"N", ListChoice::None},
      {"T", ListChoice::All},   {"SP,RJ", ListChoice::List},     {"TO", ListChoice::List},
  };
  for (const auto& [value, choice] : cases) {
    SCOPED_TRACE(std::string("'") + value + "'");
    EXPECT_EQ(StateListChoice(value), choice);
  }
}

TEST(DisplayRules, InterstateDifferenceOnlyForItsTwoRelatedCodes) {
  EXPECT_TRUE(OpensInterstateDifference("00"));
  EXPECT_TRUE(OpensInterstateDifference("80"));
  for (const char* code : {"", "0", "08", "81", " 00"}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(OpensInterstateDifference(code));
  }
}

TEST(DisplayRules, MunicipalityCodeAndChecksRoundTrip) {
  EXPECT_EQ(MunicipalityCode(true, true), "D");
  EXPECT_EQ(MunicipalityCode(true, false), "D");
  EXPECT_EQ(MunicipalityCode(false, true), "O");
  EXPECT_EQ(MunicipalityCode(false, false), "N");
  for (const char* code : {"D", "O", "N"}) {
    SCOPED_TRACE(code);
    const MunicipalityChecks checks = MunicipalityChecksFor(code);
    EXPECT_EQ(MunicipalityCode(checks.destino, checks.origem), code);
  }
  const MunicipalityChecks odd = MunicipalityChecksFor(" ");
  EXPECT_FALSE(odd.origem || odd.destino);
}

}  // namespace

}  // namespace ger::module::test
