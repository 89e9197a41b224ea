/*
 * Checks the helpers that clean, pad and limit typed text, unpack server answers, report errors
 * and blank out empty fields. The text helpers are plain functions run over tables of cases, and
 * need no application. The error message test does need one, since it reads the shown dialogs back
 * from the headless transcript. The record test builds its dataset in memory and takes it through
 * append, change and post, because the helper's effect depends on the dataset's state.
 */
#include "brv/consiste.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "dataset/client_data_set.h"
#include "dataset/integer_field.h"
#include "dataset/string_field.h"
#include "support/headless_app.h"

namespace {

// Only the ends are trimmed: blanks between words stay, even doubled ones. A zero is text, not
// emptiness.
TEST(ConsisteText, EmptyStringAndAllTrim) {
  struct Case {
    const char* text;
    bool empty;
    const char* trimmed;
  };
  const Case cases[] = {
      {"", true, ""},          {" ", true, ""},          {"   ", true, ""},
      {"\t ", true, ""},       {"a", false, "a"},         {" a ", false, "a"},
      {"  01", false, "01"},   {"a b", false, "a b"},     {" Não  há ", false, "Não  há"},
      {"0", false, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text '") + c.text + "'");
    EXPECT_EQ(EmptyString(c.text), c.empty);
    EXPECT_EQ(AllTrim(c.text), c.trimmed);
  }
}

// The client's emptiness is the server's: blanks are U+0001 to U+0020, nothing else.
TEST(ConsisteText, EmptyStringAndAllTrimCountOnlyU0001ToU0020AsBlank) {
  // The counter is an int because a char type could not reach 256 and the loop would not end. Byte
  // 0 is covered too, and is not a blank.
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE("byte " + std::to_string(byte));
    const bool blank = byte >= 0x01 && byte <= 0x20;
    // The count-and-character constructor keeps byte 0 as a string of length one; built from a C
    // string it would be empty.
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(EmptyString(one), blank);
    // Byte 0x20 gives " 01 ", trimmed to "01"; byte 0x21 gives "!01!", which stays whole. Bytes
    // from 0x80 up stay as well, so the UTF-8 bytes of accented letters are not cut.
    EXPECT_EQ(AllTrim(one + "01" + one), blank ? "01" : one + "01" + one);
  }
}

// Text is trimmed first, then filled with zeros on the left only if it is all digits: "12" at
// width 6 gets four zeros. An empty text stays empty, "1A" and "-1" are not padded, and "123" at
// width 2 is not cut.
TEST(ConsisteText, AjustaBringsCodesToWidth) {
  struct Case {
    const char* text;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {"1", 2, "01"},        {"12", 6, "000012"},   {" 7 ", 2, "07"},   {"01", 2, "01"},
      {"", 2, ""},           {"   ", 2, ""},        {"A", 2, "A"},      {"1A", 4, "1A"},
      {" 1 2", 4, "1 2"},    {"123", 2, "123"},     {"0", 4, "0000"},   {"-1", 3, "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("Ajusta('") + c.text + "', " + std::to_string(c.width) + ")");
    EXPECT_EQ(Ajusta(c.text, c.width), c.expected);
  }
}

// The key is judged by the text it would produce, with the selection replaced, not by the present
// text. In "123456789" with 3+2 selected, a 5 gives "12356789", eight digits, and passes. In
// "1,23" with the caret at 4, a 4 gives "1,234", three decimals where two are allowed, and is
// refused.
TEST(ConsisteText, MaxNumberBoundsDigitsOfTheResultingText) {
  struct Case {
    const char* text;
    int selStart;
    int selLength;
    char key;
    int intDigits;
    int decDigits;
    bool passes;
  };
  const Case cases[] = {
      {"", 0, 0, '1', 9, 2, true},
      {"123456789", 9, 0, '0', 9, 2, false},          // a tenth integer digit
      {"123456789", 9, 0, ',', 9, 2, true},
      {"1,23", 4, 0, '4', 9, 2, false},               // a third decimal
      {"1,2", 3, 0, '4', 9, 2, true},
      {"1,23", 0, 0, '5', 9, 2, true},                 // before the comma: integers
      {"123456789", 0, 9, '5', 9, 2, true},            // replaces the whole selection
      {"123456789", 3, 2, '5', 9, 2, true},            // replaces two digits by one
      {"1,23", 2, 2, '9', 9, 2, true},                 // replaces the decimals
      {"1,2", 1, 0, ',', 9, 2, false},                 // a second comma
      {"31", 2, 0, '1', 2, 0, false},
      {"3", 1, 0, '1', 2, 0, true},
      {"3", 1, 0, ',', 2, 0, false},                   // no decimals: no comma
      {"123456789", 9, 0, '\b', 9, 2, true},           // Backspace always passes
      {"1,23", 4, 0, '\b', 9, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text '") + c.text + "' key '" + c.key + "' sel " +
                 std::to_string(c.selStart) + "+" + std::to_string(c.selLength));
    // MaxNumber refuses a key by setting its argument to '\0', so it gets a copy and the case
    // keeps the original to compare with.
    char key = c.key;
    MaxNumber(key, c.text, c.selStart, c.selLength, c.intDigits, c.decDigits);
    EXPECT_EQ(key, c.passes ? c.key : '\0');
  }
}

// The match is exact: a lower-case j or a longer text such as JF gives no picture.
TEST(ConsisteText, PictPessGivesTheDocumentPicture) {
  EXPECT_EQ(PictPess("J"), "99.999.999/9999-99");
  EXPECT_EQ(PictPess("F"), "999.999.999-99");
  for (const char* other : {"", "I", "O", "j", "JF"}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(PictPess(other), "");
  }
}

DataPacket onePacket(const std::string& code) {
  DataPacket packet;
  packet.fields = {{"CDIMPOSTO", FieldType::String, 2}};
  packet.rows = {{Variant(code)}};
  return packet;
}

// The second argument chooses whether a failure raises or gives an empty packet. The third is the
// zero-based index of the wanted packet.
TEST(ConsisteResult, CheckResultServRaisesTheServersTextOrReturnsThePacket) {
  using ger::rpc::MethodResult;
  try {
    CheckResultServ(MethodResult::failure("Imposto em uso por outro imposto."), true, 0);
    // Without this a call that returned normally would leave the try block and pass unnoticed.
    FAIL() << "a failure must raise";
  } catch (const ESocketError& e) {
    EXPECT_EQ(e.Message(), "Imposto em uso por outro imposto.");
  }
  EXPECT_EQ(CheckResultServ(MethodResult::failure("x"), false, 0), DataPacket{});

  const MethodResult two = MethodResult::packets({onePacket("01"), onePacket("02")});
  EXPECT_EQ(CheckResultServ(two, true, 0), onePacket("01"));
  EXPECT_EQ(CheckResultServ(two, true, 1), onePacket("02"));
  // Saves answer without a packet, and the two number methods with a text.
  EXPECT_EQ(CheckResultServ(MethodResult::packets({}), true, 0), DataPacket{});
  EXPECT_EQ(CheckResultServ(MethodResult::text("0003"), true, 0), DataPacket{});
}

class ConsisteDialogs : public ger::test::HeadlessAppTest {};

// Both messages are in the transcript, so the dialog is shown before the abort is raised. The flag
// decides only whether EAbort follows.
TEST_F(ConsisteDialogs, MensErroShowsAnErrorThenAbortsOnlyWhenAsked) {
  EXPECT_THROW(MensErro("Código deve ser informado.", true), EAbort);
  EXPECT_NO_THROW(MensErro("Só aviso.", false));
  ASSERT_EQ(dialogs().Transcript().size(), 2u);
  EXPECT_EQ(dialogs().Transcript()[0].type, mtError);
  EXPECT_EQ(dialogs().Transcript()[0].text, "Código deve ser informado.");
  EXPECT_EQ(dialogs().Transcript()[1].text, "Só aviso.");
}

// The record holds one field of each kind: text with content, empty text, blanks only, and a
// number. Only the two string fields without content become null; the integer 0 is a value and
// stays.
TEST(ConsisteRecord, SetaCampoNullClearsEmptyStringFieldsOfTheRecord) {
  TClientDataSet cds;
  auto* code = new TStringField(&cds);
  code->FieldName = "CDIMPOSTO";
  code->Size = 2;
  code->SetDataSet(&cds);
  auto* name = new TStringField(&cds);
  name->FieldName = "NMIMPOSTO";
  name->Size = 40;
  name->SetDataSet(&cds);
  auto* blank = new TStringField(&cds);
  blank->FieldName = "SGIMPOSTO";
  blank->Size = 10;
  blank->SetDataSet(&cds);
  auto* number = new TIntegerField(&cds);
  number->FieldName = "NRDIAVENCGUIA";
  number->SetDataSet(&cds);
  cds.CreateDataSet();

  cds.Append();
  code->SetAsString("01");
  name->SetAsString("");
  blank->SetAsString("   ");
  number->SetAsInteger(0);
  // The call comes between Append and Post, while the record can still be written.
  Seta_Campo_Null(cds);
  EXPECT_EQ(code->AsString(), "01");
  EXPECT_TRUE(name->IsNull());
  EXPECT_TRUE(blank->IsNull());
  EXPECT_FALSE(number->IsNull());
  cds.Post();

  // In browse nothing may be written, so nothing changes.
  EXPECT_NO_THROW(Seta_Campo_Null(cds));
  EXPECT_EQ(code->AsString(), "01");
}

}  // namespace
