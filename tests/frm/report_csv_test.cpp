// The CSV form of a report, field by field and as a whole file.

#include "frm/report_csv.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportCsvTest, FieldsAreQuotedOnlyWhenTheyMustBe) {
  struct Case {
    const char* text;
    const char* field;
  };
  // A semicolon, a double quote, a line feed or a carriage return forces quotes, and inner quotes
  // are doubled. A comma does not, because fields are separated by semicolons, so 1.234,56 stays
  // bare.
  const Case cases[] = {
      {"ICMS", "ICMS"},
      {"", ""},
      {"1.234,56", "1.234,56"},
      {"a;b", "\"a;b\""},
      {"diz \"sim\"", "\"diz \"\"sim\"\"\""},
      {"linha\nnova", "\"linha\nnova\""},
      {"retorno\r", "\"retorno\r\""},
      {"Imposto sobre Serviços", "Imposto sobre Serviços"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CsvField(c.text), c.field);
  }
}

TEST(ReportCsvTest, FileHasMarkHeaderAndOneCrlfLinePerRecord) {
  ReportDocument document;
  document.columns = {{"Código", 4}, {"Nome", 30}};
  // The first record carries a detail that the expected text lacks: details and column widths stay
  // out of the CSV.
  document.records = {{{"01", "ICMS; estadual"}, {{"detalhe", 1}}}, {{"02", "ISS"}, {}}};
  EXPECT_EQ(ReportToCsv(document),
            "\xEF\xBB\xBF"
            "Código;Nome\r\n"
            "01;\"ICMS; estadual\"\r\n"
            "02;ISS\r\n");
}

}  // namespace
