/*
 * Checks how a field turns its stored value into text and back, and which writes it accepts. Most
 * tests build a fresh SampleData, whose cursor starts on record 02 "Beta" with 2.5, put the data
 * set in edit and write through the field. The reads then go through display text, edit text or
 * typed accessors. Handlers are set on the field before the write they are meant to see.
 */
#include "dataset/field.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "data_test_support.h"

using Strings = std::vector<std::string>;

TEST(FieldText, NumbersAreShownInTheBrazilianFormat) {
  struct Case {
    const char* displayFormat;
    const char* editFormat;
    Variant value;
    const char* displayText;
    const char* text;
  };
  // The pattern uses a comma for grouping and a point for decimals, while the output swaps them:
  // 1234.5 under "#,##0.00" gives "1.234,50". An empty edit format falls back to the display
  // format, as the first row shows; "0.00" in the second drops the grouping from the edit text
  // only. Null gives empty text under either.
  const Case cases[] = {
      {"#,##0.00", "", Variant(1234.5), "1.234,50", "1.234,50"},
      {"#,##0.00", "0.00", Variant(1234.5), "1.234,50", "1234,50"},
      {"0.00", "", Variant(0.5), "0,50", "0,50"},
      {"0.00", "", Variant(-3.0), "-3,00", "-3,00"},
      {"", "", Variant(1234.5), "1234,5", "1234,5"},
      {"0.00", "", Variant(), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.displayFormat) + " / " + c.editFormat + " / " + c.displayText);
    SampleData data;
    data.value->DisplayFormat = c.displayFormat;
    data.value->EditFormat = c.editFormat;
    // A write needs edit or insert state, so without this call SetValue would raise.
    data.cds->Edit();
    data.value->SetValue(c.value);
    EXPECT_EQ(data.value->DisplayText(), c.displayText);
    EXPECT_EQ(data.value->Text(), c.text);
  }
}

TEST(FieldText, DatesAreShownDayMonthYear) {
  SampleData data;
  // The cursor starts on 02, whose date is null, so the test first moves to the one record that
  // has a date.
  ASSERT_TRUE(data.cds->Locate("CODE", Variant("01")));
  EXPECT_EQ(data.date->DisplayText(), "01/03/2024");
  data.cds->Edit();
  data.date->SetText("15/11/2025");
  EXPECT_EQ(data.date->AsDateTime(), EncodeDateTime(2025, 11, 15));
  data.date->SetText("");
  EXPECT_TRUE(data.date->IsNull());
}

TEST(FieldText, EnteredTextIsReadInTheUsersFormat) {
  struct Case { const char* text; Variant stored; };
  // On entry the point groups and the comma separates decimals, so "1.234,56" is stored as
  // 1234.56. Empty or blank text becomes null, not zero.
  const Case cases[] = {
      {"1.234,56", Variant(1234.56)},
      {"0,5", Variant(0.5)},
      {"-7", Variant(-7.0)},
      {"", Variant()},
      {"   ", Variant()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SampleData data;
    data.cds->Edit();
    data.value->SetText(c.text);
    EXPECT_EQ(data.value->Value(), c.stored);
  }
}

TEST(FieldText, TextThatIsNotANumberIsRefusedAndTheValueKept) {
  SampleData data;
  data.cds->Edit();
  // The three attempts share one edit, so 2.5 after each shows that no failed conversion left a
  // partial value behind.
  for (const char* text : {"abc", "1,2,3", "12a"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(data.value->SetText(text), EConvertError);
    EXPECT_EQ(data.value->Value(), Variant(2.5));
  }
}

TEST(FieldText, OnGetTextAndOnSetTextReplaceTheConversions) {
  SampleData data;
  std::vector<bool> asked;
  // The stored value is the one-letter code, and the handlers translate it both ways: "Acrescer"
  // is cut to "A" on entry and "A" is expanded again for showing.
  data.name->OnGetText = [&](TField* sender, std::string& text, bool displayText) {
    asked.push_back(displayText);
    text = sender->Value().toString() == "A" ? "Acrescer" : sender->Value().toString();
  };
  data.name->OnSetText = [](TField* sender, const std::string& text) {
    sender->SetAsString(text.substr(0, 1));
  };
  data.cds->Edit();
  data.name->SetText("Acrescer");
  EXPECT_EQ(data.name->AsString(), "A");
  EXPECT_EQ(data.name->DisplayText(), "Acrescer");
  EXPECT_EQ(data.name->Text(), "Acrescer");
  // DisplayText asks with true and Text with false. AsString was also called above but left no
  // entry, so it reads the value without going through OnGetText.
  EXPECT_EQ(asked, (std::vector<bool>{true, false}));
  data.name->SetAsString("D");
  EXPECT_EQ(data.name->DisplayText(), "D");
}

TEST(FieldText, ReadInPlaceOnlyWhereItIsTheTextAndAlwaysTheSameText) {
  // A refresh reads a plain string field's text in place; every other field builds it. Either
  // way the text is the one DisplayText() and Text() give.
  enum class Which { Name, NameWithGetText, Value, Date };
  struct Case { const char* label; Which which; Variant stored; bool inPlace; };
  const Case cases[] = {
      {"string", Which::Name, Variant("Imposto ção"), true},
      {"null string", Which::Name, Variant(), true},
      {"string with OnGetText", Which::NameWithGetText, Variant("A"), false},
      {"formatted number", Which::Value, Variant(1234.5), false},
      {"null number", Which::Value, Variant(), false},
      {"date", Which::Date, Variant(EncodeDateTime(2024, 3, 1)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SampleData data;
    // The casts give both branches of the conditional the common type TField*, as the three
    // pointers are of unrelated types to the compiler's conditional operator.
    TField* field = c.which == Which::Value  ? static_cast<TField*>(data.value)
                    : c.which == Which::Date ? static_cast<TField*>(data.date)
                                             : static_cast<TField*>(data.name);
    if (c.which == Which::NameWithGetText) {
      field->OnGetText = [](TField* sender, std::string& text, bool display) {
        text = (display ? "shown " : "edited ") + sender->AsString();
      };
    }
    data.cds->Edit();
    field->SetValue(c.stored);
    // A null pointer means the text has to be built. A null string still has text in place, while
    // a null number does not.
    EXPECT_EQ(field->TextInPlace() != nullptr, c.inPlace);
    EXPECT_EQ(FieldText(*field, true).str(), field->DisplayText());
    EXPECT_EQ(FieldText(*field, false).str(), field->Text());
  }
}

TEST(FieldText, ATextReadInPlaceFollowsTheRecordAndTheValue) {
  SampleData data;
  const std::string* first = data.name->TextInPlace();
  ASSERT_NE(first, nullptr);
  // The text is copied before the move, so the later comparison does not depend on what the first
  // pointer refers to by then.
  const std::string shownFirst = *first;
  data.cds->Next();
  EXPECT_NE(*data.name->TextInPlace(), shownFirst);
  EXPECT_EQ(*data.name->TextInPlace(), data.name->AsString());
  data.cds->Edit();
  data.name->SetAsString("Outro nome");
  EXPECT_EQ(*data.name->TextInPlace(), "Outro nome");
  data.cds->Cancel();
  EXPECT_EQ(*data.name->TextInPlace(), data.name->AsString());
}

TEST(FieldValue, StringsLongerThanTheFieldAreCut) {
  struct Case { const char* text; const char* stored; };
  // The size of 2 counts characters, not bytes: "ção" keeps "çã", although each of those letters
  // takes two bytes in UTF-8.
  const Case cases[] = {{"ABC", "AB"}, {"ção", "çã"}, {"1", "1"}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SampleData data;
    data.cds->Edit();
    data.code->SetAsString(c.text);
    EXPECT_EQ(data.code->AsString(), c.stored);
  }
}

TEST(FieldValue, AStringFieldWithoutASizeHoldsUnboundedText) {
  // A memo (the history's change descriptions) comes as a string of size 0 and is never cut.
  DataPacket packet;
  packet.fields = {{"DSALTERACAO", FieldType::String, 0}};
  const std::string text = "{\"NMIMPOSTO\":[\"" + std::string(5000, 'a') + "\",\"ção\"]}";
  packet.rows = {{Variant(text)}};
  TClientDataSet cds;
  cds.SetData(packet);
  TField* memo = cds.FieldByName("DSALTERACAO");
  EXPECT_EQ(memo->AsString(), text);
  cds.Edit();
  // The doubled text is longer than anything loaded, so this covers the write path as well as the
  // load.
  memo->SetAsString(text + text);
  EXPECT_EQ(memo->AsString(), text + text);
}

TEST(FieldValue, ValuesTakeTheFieldsType) {
  SampleData data;
  data.cds->Edit();
  // An integer written to a float field is stored as a float, and 2.5 written to a string field
  // becomes "2,5" with the decimal comma.
  data.value->SetValue(Variant(3));
  EXPECT_EQ(data.value->Value().type(), VarType::Float);
  data.name->SetValue(Variant(2.5));
  EXPECT_EQ(data.name->AsString(), "2,5");
  data.name->SetAsString("12");
  EXPECT_EQ(data.name->AsInteger(), 12);
  data.value->SetAsFloat(2.5);
  EXPECT_EQ(data.value->AsInteger(), 2);  // half to even
  EXPECT_EQ(data.value->AsString(), "2,5");
}

TEST(FieldValue, WritingOutsideEditOrInsertIsRefused) {
  SampleData data;
  // The message itself is compared, so the exception is caught by hand; FAIL ends the test if the
  // write goes through.
  try {
    data.name->SetAsString("x");
    FAIL() << "write accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "O conjunto de dados não está em modo de edição ou inclusão.");
  }
  EXPECT_EQ(data.name->AsString(), "Beta");
  data.cds->Close();
  EXPECT_THROW(data.name->SetAsString("x"), EDatabaseError);
  EXPECT_TRUE(data.name->IsNull());
}

TEST(FieldValue, AReadOnlyFieldRefusesWrites) {
  SampleData data;
  data.name->ReadOnly = true;
  data.cds->Edit();
  EXPECT_THROW(data.name->SetAsString("x"), EDatabaseError);
  EXPECT_FALSE(data.name->CanModify());
  // Another field of the same record can still be modified, so the refusal comes from the ReadOnly
  // flag and not from the state.
  EXPECT_TRUE(data.code->CanModify());
}

TEST(FieldEvents, OnChangeRunsAfterEveryWriteAlsoOfTheSameValue) {
  SampleData data;
  Strings seen;
  data.name->OnChange = [&](TField* sender) { seen.push_back(sender->AsString()); };
  data.cds->Edit();
  data.name->SetAsString("Beta");
  data.name->SetAsString("Beta");
  data.name->Clear();
  // Clear reports a change too, and the null it leaves reads as an empty string.
  EXPECT_EQ(seen, (Strings{"Beta", "Beta", ""}));
}

TEST(FieldEvents, OnValidateThatRaisesRefusesTheWrite) {
  SampleData data;
  bool changed = false;
  // The handler reads the new value through the sender, so that value is already visible during
  // validation and must be put back when the handler raises.
  data.name->OnValidate = [](TField* sender) {
    if (sender->AsString().empty()) throw EDatabaseError("Nome deve ser informado.");
  };
  data.name->OnChange = [&](TField*) { changed = true; };
  data.cds->Edit();
  EXPECT_THROW(data.name->SetAsString(""), EDatabaseError);
  EXPECT_EQ(data.name->AsString(), "Beta");
  EXPECT_FALSE(changed);
  data.name->SetAsString("Bravo");
  EXPECT_TRUE(changed);
}

TEST(FieldValue, OldValueIsTheLoadedValueUntilMerged) {
  SampleData data;
  data.cds->Edit();
  data.name->SetAsString("Beta 2");
  EXPECT_EQ(data.name->OldValue(), Variant("Beta"));
  EXPECT_EQ(data.name->NewValue(), Variant("Beta 2"));
  data.cds->Post();
  // Posting does not move the old value; only merging the change log makes "Beta 2" the new
  // baseline. An appended record has no loaded value, so its old value stays null after Post.
  EXPECT_EQ(data.name->OldValue(), Variant("Beta"));
  data.cds->MergeChangeLog();
  EXPECT_EQ(data.name->OldValue(), Variant("Beta 2"));
  data.cds->Append();
  data.name->SetAsString("Novo");
  EXPECT_TRUE(data.name->OldValue().isNull());
  data.cds->Post();
  EXPECT_TRUE(data.name->OldValue().isNull());
}
