// The date edit bound to a date field, on a form loaded from a design and driven through the
// user's inputs.

#include "brv/db_date_edit_plus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/design_loader.h"
#include "brv/brv_classes.h"
#include "datactl/data_classes.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "support/headless_app.h"
#include "ui/form.h"
#include "ui/ui_classes.h"
#include "ui/user_input.h"

namespace {

// edtOutro is there to take the focus: leaving the date edit is what checks the typed date and
// writes it to the field.
const char* const kDesign = R"(object frmData: TForm
  object edtOutro: TEdit
    TabOrder = 0
  end
  object dbdDataInicial: TDBDateEditPlus
    DataSource = dtsData
    DataField = 'DTINI'
    TabOrder = 1
  end
  object cdsData: TClientDataSet
    object cdsDataDTINI: TDateTimeField
      FieldName = 'DTINI'
    end
  end
  object dtsData: TDataSource
    DataSet = cdsData
  end
end
)";

class DbDateEditPlusTest : public ger::test::HeadlessAppTest {
 protected:
  // All three sets of classes are registered before loading, since the design mixes plain
  // controls, data components and the date edit.
  void SetUp() override {
    HeadlessAppTest::SetUp();
    RegisterUiClasses();
    RegisterDataClasses();
    RegisterBrvClasses();
    form = new TForm(Application);
    LoadDesign(*form, {kDesign});
    cds = BindComponent<TClientDataSet>(*form, "cdsData");
    edit = BindComponent<TDBDateEditPlus>(*form, "dbdDataInicial");
    form->Show();
  }
  // One record holding the date (or null), in edit.
  void load(const Variant& date) {
    DataPacket packet;
    packet.fields = {{"DTINI", FieldType::DateTime, 0}};
    packet.rows = {{date}};
    cds->SetData(packet);
    cds->Edit();
  }
  TField* date() const { return cds->FieldByName("DTINI"); }
  // Other dialogs and message types are left out, so a case can compare the whole list, and an
  // empty one means no error was shown.
  std::vector<std::string> errors() {
    std::vector<std::string> texts;
    for (const DialogRecord& r : dialogs().Transcript()) {
      if (r.kind == DialogRecord::Kind::Message && r.type == mtError) texts.push_back(r.text);
    }
    return texts;
  }

  TForm* form = nullptr;
  TClientDataSet* cds = nullptr;
  TDBDateEditPlus* edit = nullptr;
};

TDateTime Date(int year, int month, int day) { return EncodeDateTime(year, month, day); }

// A null date is shown as the bare mask, with an underscore for each missing digit and the slashes
// in place.
TEST_F(DbDateEditPlusTest, ShowsTheFieldsDateWithItsSlashes) {
  struct Case {
    const char* label;
    Variant value;
    const char* editText;
  };
  const Case cases[] = {
      {"a date", Variant(Date(2024, 2, 1)), "01/02/2024"},
      {"the last day of a year", Variant(Date(1999, 12, 31)), "31/12/1999"},
      {"no date", Variant(), "__/__/____"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    load(c.value);
    EXPECT_EQ(edit->EditText(), c.editText);
  }
}

// The typed text is only a draft until the focus moves. A valid or wholly empty text is then
// written, as a date or as null. Anything else shows an error, leaves the field as it was and
// keeps the focus in the edit.
TEST_F(DbDateEditPlusTest, TypedDigitsFillTheDateAndReachTheFieldWhenLeft) {
  struct Case {
    const char* label;
    Variant before;
    // These go in before the typed text. VK_DELETE meets the whole text selected, so a single
    // press erases the date.
    std::vector<WORD> keys;  // pressed after the edit selected its text
    const char* typed;
    const char* error;  // shown when the edit is left; without one the focus leaves
    Variant after;
  };
  // Digits go in without slashes: "01022024" becomes 01/02/2024, day first. "31022024" fills the
  // mask but names no day of the calendar. "0102" leaves the year blank, and the message quotes it
  // as '01/02/'.
  const Case cases[] = {
      {"a whole date over no date", Variant(), {}, "01022024", nullptr, Variant(Date(2024, 2, 1))},
      {"a whole date over another", Variant(Date(2023, 5, 6)), {}, "31122024", nullptr,
       Variant(Date(2024, 12, 31))},
      {"the date erased", Variant(Date(2023, 5, 6)), {VK_DELETE}, "", nullptr, Variant()},
      {"nothing typed over no date", Variant(), {}, "", nullptr, Variant()},
      {"an impossible day", Variant(Date(2023, 5, 6)), {}, "31022024",
       "'31/02/2024' não é uma data válida. Digite a data como dd/mm/aaaa.",
       Variant(Date(2023, 5, 6))},
      {"a date without its year", Variant(Date(2023, 5, 6)), {}, "0102",
       "'01/02/' não é uma data válida. Digite a data como dd/mm/aaaa.", Variant(Date(2023, 5, 6))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The transcript is kept for the whole test, so without this errors() would also return the
    // messages of earlier cases.
    dialogs().ClearTranscript();
    load(c.before);
    UserInput::Focus(*form, "dbdDataInicial");
    // Entering the edit has selected its text, so the first key or digit replaces the old date
    // instead of adding to it.
    for (WORD k : c.keys) UserInput::Key(*form, k);
    UserInput::Type(*form, c.typed);
    // Nothing reaches the field before the edit is left.
    EXPECT_EQ(date()->Value(), c.before);
    UserInput::Focus(*form, "edtOutro");
    EXPECT_EQ(date()->Value(), c.after);
    // The next line reads the control's name, so a form without an active control must stop the
    // test here.
    ASSERT_NE(form->ActiveControl(), nullptr);
    EXPECT_EQ(form->ActiveControl()->Name, c.error ? "dbdDataInicial" : "edtOutro");
    EXPECT_EQ(errors(), c.error ? std::vector<std::string>{c.error} : std::vector<std::string>{});
    // A refused date stays in the edit until it is corrected or the edit is cancelled.
    cds->Cancel();
    // After a refused date the focus is still in the edit. Once the record is cancelled it can
    // leave, and the next case enters the edit anew with its text selected.
    UserInput::Focus(*form, "edtOutro");
  }
}

// Only the digits 1 and 2 take places in the mask. The letters are dropped, and the typed slash
// adds nothing to the one already there.
TEST_F(DbDateEditPlusTest, LettersAreRefused) {
  load(Variant());
  UserInput::Focus(*form, "dbdDataInicial");
  UserInput::Type(*form, "a1b2/c");
  EXPECT_EQ(edit->EditText(), "12/__/____");
}

}  // namespace
