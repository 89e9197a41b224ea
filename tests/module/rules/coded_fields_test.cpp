/*
 * Checks the rules that translate between the short codes stored in a tax's fields and the items
 * of the lists that show them. CodedDisplayText and CodedDisplayIndex go from code to item, and
 * CodedStoreCode goes back from the chosen item to the code. Each test finds its rule by field
 * name through row() and runs a table of cases over it. No form, server or data set is needed,
 * since the list items are passed in as plain strings.
 */
#include "module/rules/coded_fields.h"

#include <gtest/gtest.h>

namespace ger::module::test {

namespace {

const CodedField& row(const char* field) {
  const CodedField* coded = FindCodedField(field);
  // Throwing ends the test with the field's name in the message, where a null result would only
  // crash later.
  if (!coded) throw std::runtime_error(std::string("no coded field ") + field);
  return *coded;
}

struct DisplayCase {
  const char* field;
  const char* value;
  std::vector<std::string> items;
  const char* text;
};

TEST(CodedFields, DisplayTextComesFromTheListItemOfTheCode) {
  const std::vector<std::string> treatment = {"Acrescer", "Descontar", "Destacar Valor",
                                              "Reter na Fonte"};
  const std::vector<std::string> taxation = {"Isenta", "Normal", "Retida", "Substituta"};
  // The last item is a single blank, which is a real choice: code "9" shows it, while an empty
  // code shows no text at all.
  const std::vector<std::string> modality = {"0 - Margem Valor Agregado (%)", "1 - Pauta (Valor)",
                                             "2 - Preço Tabelado Máx. (Valor)",
                                             "3 - Valor da Operação", " "};
  const std::vector<std::string> link = {"", "Sim", "Não"};
  const std::vector<std::string> guide = {"Real", "Prevista"};
  // An unknown or empty code normally gives an empty text. CDTRIBISSQN differs: empty and blank
  // both show "Normal". The last case finds its field by a lower-case name, so the lookup ignores
  // case.
  const DisplayCase cases[] = {
      {"IDTRATIMPO", "A", treatment, "Acrescer"},
      {"IDTRATIMPO", "R", treatment, "Reter na Fonte"},
      {"IDTRATIMPO", "X", treatment, ""},
      {"IDTRATIMPO", "", treatment, ""},
      {"CDTRIBISSQN", "", taxation, "Normal"},
      {"CDTRIBISSQN", " ", taxation, "Normal"},
      {"CDTRIBISSQN", "S", taxation, "Substituta"},
      {"IDMODBCNFE", "9", modality, " "},
      {"IDMODBCNFE", "", modality, ""},
      {"IDNFFORAPERAPU", "N", link, "Não"},
      {"IDCONTAPAGGUIA", "", guide, ""},
      {"IDCONTAPAGGUIA", "P", guide, "Prevista"},
      {"idtipcontab", "M", {"Documento", "Mapa de Apuração"}, "Mapa de Apuração"},
  };
  for (const DisplayCase& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = '" + c.value + "'");
    EXPECT_EQ(CodedDisplayText(row(c.field), c.value, c.items), c.text);
  }
}

TEST(CodedFields, ItemPositionsOfTheListsFollowTheirCodes) {
  const struct {
    const char* field;
    const char* list;
    // Codes stand in the order of the list's items, so a code's index here is its expected
    // position: "V" of IDTRATIMPO is 2.
    std::vector<std::string> codes;
  } cases[] = {
      {"IDTRATIMPO", "dbcIDTRATIMPO", {"A", "D", "V", "R"}},
      {"IDORGARRECAD", "dbcOrgao", {"M", "E", "F"}},
      {"IDDESCRFONTE", "dbcDescEm", {"A", "P", "R", "N"}},
      {"IDFORMAPUR", "dbcFormApurImp", {"C", "P", "D", "E"}},
      {"IDMODBCSTNFE", "dbcModBCICMSST", {"0", "1", "2", "3", "4", "5", "9"}},
      {"IDCONSVRIMPAG", "dbcConsVrImpPag", {"T", "P"}},
      {"IDNFFORAPERAPU", "dbcVinculaNF", {"I", "S", "N"}},
      {"IDTPINFODADOSADIC", "dbcIDTPINFODADOSADIC", {"V", "M", "B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    const CodedField& coded = row(c.field);
    EXPECT_EQ(coded.list, c.list);
    for (std::size_t i = 0; i < c.codes.size(); ++i) {
      EXPECT_EQ(CodedDisplayIndex(coded, c.codes[i]), static_cast<int>(i));
      // The text passed matches no item, which proves that these fields are stored by position
      // alone.
      EXPECT_EQ(CodedStoreCode(coded, static_cast<int>(i), "ignored"), c.codes[i]);
    }
  }
}

TEST(CodedFields, StoreConversionLeavesTheFieldWhenNothingIsChosen) {
  const struct {
    const char* field;
    int index;
    const char* text;
    // No value means that the conversion gives no code to store, which differs from storing an
    // empty one. Both -1 and a position past the last item, such as 9 in a list of four, end this
    // way.
    std::optional<std::string> code;
  } cases[] = {
      {"IDTRATIMPO", -1, "Acrescer", std::nullopt},
      {"IDTRATIMPO", 9, "", std::nullopt},
      {"IDMODBCNFE", 4, " ", "9"},
      {"IDNFFORAPERAPU", 0, "", "I"},
      // The taxation code reads the chosen text, not the position.
      {"CDTRIBISSQN", 3, "Isenta", "I"},
      {"CDTRIBISSQN", 0, "Retida", "R"},
      {"CDTRIBISSQN", 1, "", std::nullopt},
      // Display only: the field takes the text cut to its width.
      {"IDTIPCONTAB", 0, "Documento", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " #" + std::to_string(c.index));
    EXPECT_EQ(CodedStoreCode(row(c.field), c.index, c.text), c.code);
  }
}

TEST(CodedFields, EveryFieldAndListAppearsOnce) {
  for (std::size_t i = 0; i < CodedFields().size(); ++i) {
    // Starting at i + 1 compares each pair once and never an entry with itself.
    for (std::size_t j = i + 1; j < CodedFields().size(); ++j) {
      EXPECT_NE(CodedFields()[i].field, CodedFields()[j].field);
      EXPECT_NE(CodedFields()[i].list, CodedFields()[j].list);
    }
  }
  // A field without a rule gives null, which callers must check.
  EXPECT_EQ(FindCodedField("NMIMPOSTO"), nullptr);
}

TEST(CodedFields, DueDayShowsNothingForZeroOrNull) {
  EXPECT_EQ(DueDayText(true, 0, ""), "");
  EXPECT_EQ(DueDayText(false, 0, "0"), "");
  // The fraction shows nothing although it is not zero and has a text, so the decision rests on
  // the whole number and not on an exact comparison with 0.
  EXPECT_EQ(DueDayText(false, 0.4, "0,4"), "");
  EXPECT_EQ(DueDayText(false, 15, "15"), "15");
  // Negative days are shown, so the rule hides zero and not everything below 1.
  EXPECT_EQ(DueDayText(false, -3, "-3"), "-3");
}

}  // namespace

}  // namespace ger::module::test
