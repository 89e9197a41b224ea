// The coded cells of the calculation-base grids: what a stored code shows and what an entered
// or picked text stores, against a message table holding some of the codes' rows.
#include "module/calcbase/cell_texts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace ger::module {

namespace {

// A key without a row gives an empty text, which the conversions take as no message: 45 has no
// row, so TextoCst shows 45 itself.
std::string message(const std::string& key) {
  static const std::map<std::string, std::string> rows = {
      {"00", "00 - Tributada integralmente"},
      {"40", "40 - Isenta  "},
      {"1", "1 - Operações com Crédito do Imposto"},
      {"A", "Acrescer"},
      {"D", "Descontar"},
      {"P", "Padrão do Imposto"},
  };
  const auto found = rows.find(key);
  return found == rows.end() ? std::string() : found->second;
}

struct TextCase {
  const char* name;
  // A plain function pointer lets one table drive TextoCst, TextoCodigo and TextoEmpresa, which
  // must therefore share this signature.
  std::string (*convert)(const std::string&, const Messages&);
  const char* stored;
  const char* shown;
};

// The same key can show differently by column: TextoCodigo turns 1 into its message, while
// TextoCst shows a one-character code as stored even though a row for 1 exists. TextoEmpresa shows
// T as empty here because the table has no row for Todas.
const TextCase kDisplay[] = {
    {"a CST with a message row", TextoCst, "00", "00 - Tributada integralmente"},
    {"a CST keeps its blanks", TextoCst, "40", "40 - Isenta  "},
    {"a CST of one character shows as stored", TextoCst, "5", "5"},
    {"a one-character CST with a row of its own still shows as stored", TextoCst, "1 ", "1 "},
    {"a CST without a message row shows itself", TextoCst, "45", "45"},
    {"a blank CST", TextoCst, "", ""},
    {"a fiscal code", TextoCodigo, "1", "1 - Operações com Crédito do Imposto"},
    {"a fiscal code without a row", TextoCodigo, "3", "3"},
    {"a treatment to deduct", TextoCodigo, "D", "Descontar"},
    {"the tax's own treatment", TextoCodigo, "P", "Padrão do Imposto"},
    {"a blank treatment", TextoCodigo, "", ""},
    {"a company", TextoEmpresa, "02", "02"},
    {"all companies", TextoEmpresa, "T", ""},
    {"no company", TextoEmpresa, "", ""},
};

TEST(CalcBaseCellTextsTest, StoredCodesShowTheirMessageOrThemselves) {
  for (const TextCase& c : kDisplay) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.convert(c.stored, message), c.shown);
  }
}

TEST(CalcBaseCellTextsTest, EnteredTextsStoreTheirCodes) {
  struct StoreCase {
    const char* entered;
    // Unlike the display conversions, these need no message table.
    std::string (*convert)(const std::string&);
    const char* stored;
  };
  // CodigoDoItem yields the two leading characters, so "2 - Oper." stores 2 followed by a blank,
  // while the lone 4 is not padded. CodigoTratamento brings Descontar down to D and leaves a text
  // that is already a code alone.
  const StoreCase cases[] = {
      {"10 - Tributada e Cobranca de ICMS p/ Subst. Trib.", CodigoDoItem, "10"},
      {"2 - Oper. s/ Créd. Imp. - Isentas ou não Trib.", CodigoDoItem, "2 "},
      {"4", CodigoDoItem, "4"},
      {"Descontar", CodigoTratamento, "D"},
      {"A", CodigoTratamento, "A"},
      {"", CodigoTratamento, ""},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.entered);
    EXPECT_EQ(c.convert(c.entered), c.stored);
  }
}

TEST(CalcBaseCellTextsTest, AnEmptiedCompanyCellStoresAllCompanies) {
  // This table has no Todas row, so the text for all companies is empty. An emptied cell equals
  // that text and stores T, while 03 differs from it and is stored as entered.
  EXPECT_EQ(CodigoEmpresa("", message), "T");
  EXPECT_EQ(CodigoEmpresa("03", message), "03");
  // A company text equal to the table's text of "Todas" only then.
  const Messages named = [](const std::string& key) {
    return key == "Todas" ? std::string("Todas") : std::string();
  };
  EXPECT_EQ(CodigoEmpresa("Todas", named), "T");
  // With a Todas row the empty text no longer matches, so it stays empty instead of becoming T.
  EXPECT_EQ(CodigoEmpresa("", named), "");
  EXPECT_EQ(TextoEmpresa("T", named), "Todas");
}

}  // namespace

}  // namespace ger::module
