/*
 * Checks that formatting characters can be taken out of an inscription number and put back
 * according to the person type. The first two tests take each direction alone, from tables of
 * inputs and expected texts. The last one chains them: whatever InscricaoFormatada inserts,
 * RemoveMascara must drop, so a new picture character has to be known to both.
 */
#include "module/accounting/inscription_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace ger::module::test {

namespace {

struct TextCase {
  const char* input;
  const char* expected;
};

TEST(RemoveMascara, DropsEveryFormattingCharacterAndKeepsTheRest) {
  // Blanks are not formatting: (11) 3456-7890 loses its parentheses and hyphen but keeps the
  // space. Accented letters must come through whole.
  const TextCase cases[] = {
      {"04.567.812/0001-91", "04567812000191"},
      {"123.456.789-09", "12345678909"},
      {"(11) 3456-7890", "11 34567890"},
      {"1,2.3/4-5(6)7", "1234567"},
      {"./-(),", ""},
      {"", ""},
      {"  ", "  "},
      {"ABC 12", "ABC 12"},
      {"Ação/Ré", "AçãoRé"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(RemoveMascara(c.input), c.expected);
  }
}

struct FormatCase {
  const char* number;
  const char* personType;
  const char* expected;
};

TEST(InscricaoFormatada, FormatsStoredDigitsWithThePictureOfThePersonType) {
  // J takes exactly 14 digits and F exactly 11. A number that is already formatted comes back
  // unchanged, and a single letter among 14 characters is enough to leave the picture out.
  const FormatCase cases[] = {
      {"04567812000191", "J", "04.567.812/0001-91"},
      {"12345678909", "F", "123.456.789-09"},
      // Without a picture, or with a number that does not fill it with digits, the number is
      // shown as stored rather than forced into the picture.
      {"04567812000191", "O", "04567812000191"},
      {"04567812000191", "", "04567812000191"},
      {"12345678909", "J", "12345678909"},
      {"04567812000191", "F", "04567812000191"},
      {"04.567.812/0001-91", "J", "04.567.812/0001-91"},
      {"0456781200019X", "J", "0456781200019X"},
      {"", "J", ""},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " / " + c.personType);
    EXPECT_EQ(InscricaoFormatada(c.number, c.personType), c.expected);
  }
}

TEST(InscricaoFormatada, RemovingTheFormattingGivesTheStoredNumberBack) {
  const std::pair<const char*, const char*> numbers[] = {{"04567812000191", "J"},
                                                         {"12345678909", "F"}};
  for (const auto& [number, personType] : numbers) {
    SCOPED_TRACE(number);
    EXPECT_EQ(RemoveMascara(InscricaoFormatada(number, personType)), number);
  }
}

}  // namespace

}  // namespace ger::module::test
