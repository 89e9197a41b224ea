/*
 * Checks the arithmetic of CPF and CNPJ check digits, then whole numbers against it, then the
 * refusal of a malformed base.
 */
#include "sql/document_number.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ger::sql {
namespace {

TEST(DocumentNumber, ComputesTheCheckDigitsOfKnownNumbers) {
  // Published example numbers, as tax offices use them in their documentation.
  EXPECT_EQ(cnpjCheckDigits("112223330001"), "81");
  EXPECT_EQ(cpfCheckDigits("529982247"), "25");
  // The weighted sum 210 leaves 1 modulo 11, so the first digit is 0; the second sum, 255, leaves
  // 2 and gives 11 - 2 = 9.
  EXPECT_EQ(cpfCheckDigits("123456789"), "09");
  // A remainder below 2 gives the digit 0 (both positions).
  EXPECT_EQ(cpfCheckDigits("000000001"), "91");
  EXPECT_EQ(cnpjCheckDigits("000000000001"), "91");
}

TEST(DocumentNumber, ValidatesWholeNumbers) {
  struct Case {
    const char* digits;
    bool cnpj;
    bool valid;
  };
  // Repeated digits such as 11111111111 satisfy the arithmetic and must still be refused; so must
  // swapped check digits, punctuation and a wrong length.
  const Case cases[] = {
      {"11222333000181", true, true},   {"11222333000182", true, false},
      {"11222333000118", true, false},  {"1122233300018", true, false},
      {"11.222.333/0001-81", true, false}, {"00000000000000", true, false},
      {"52998224725", false, true},     {"52998224726", false, false},
      {"52998224752", false, false},    {"11111111111", false, false},
      {"5299822472a", false, false},    {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(c.cnpj ? isValidCnpj(c.digits) : isValidCpf(c.digits), c.valid);
  }
}

TEST(DocumentNumber, RefusesABaseOfTheWrongShape) {
  EXPECT_THROW(cnpjCheckDigits("11222333000"), std::invalid_argument);
  EXPECT_THROW(cpfCheckDigits("52998224a"), std::invalid_argument);
}

}  // namespace
}  // namespace ger::sql
