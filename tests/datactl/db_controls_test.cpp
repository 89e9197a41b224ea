// The data-aware controls on a form loaded from a design, driven through the user's inputs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/design_loader.h"
#include "datactl/data_classes.h"
#include "datactl/db_check_box.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "datactl/db_radio_group.h"
#include "datactl/db_text.h"
#include "dataset/client_data_set.h"
#include "dataset/data_source.h"
#include "dataset/field.h"
#include "support/headless_app.h"
#include "ui/application.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/ui_classes.h"
#include "ui/user_input.h"

using Strings = std::vector<std::string>;

namespace {

// A form with one control of each data-aware kind, bound through dtsTeste to a client data set.
// The controls name dtsTeste although it is declared last, so loading also covers references to
// objects further down. NAME has two controls, an edit and a text. edtOutro is bound to nothing:
// tests focus it to make another control lose the focus. The check box and the radio group store
// codes ('S' and 'N', 'P' and 'C') that differ from what they show.
const char* const kDesign = R"(object frmTeste: TForm
  object edtOutro: TEdit
    TabOrder = 0
  end
  object dbeNome: TDBEdit
    DataSource = dtsTeste
    DataField = 'NAME'
    TabOrder = 1
  end
  object dbeCodigo: TDBEdit
    DataSource = dtsTeste
    DataField = 'CODE'
    TabOrder = 2
  end
  object dbeValor: TDBEdit
    DataSource = dtsTeste
    DataField = 'VALUE'
    TabOrder = 3
  end
  object dckAtivo: TDBCheckBox
    Caption = 'Ativo'
    DataSource = dtsTeste
    DataField = 'FLAG'
    ValueChecked = 'S'
    ValueUnchecked = 'N'
    TabOrder = 4
  end
  object dbcTipo: TDBComboBox
    DataSource = dtsTeste
    DataField = 'KIND'
    Style = csDropDownList
    Items.Strings = (
      'Acrescer'
      'Descontar')
    TabOrder = 5
  end
  object drgLocal: TDBRadioGroup
    Caption = 'Local'
    DataSource = dtsTeste
    DataField = 'PLACE'
    Items.Strings = (
      'No Produto'
      'No Corpo da Nota')
    Values.Strings = (
      'P'
      'C')
    TabOrder = 6
  end
  object dbtNome: TDBText
    DataSource = dtsTeste
    DataField = 'NAME'
  end
  object cdsTeste: TClientDataSet
    IndexFieldNames = 'CODE'
    object cdsTesteCODE: TStringField
      FieldName = 'CODE'
      EditMask = '99;0; '
      Size = 2
    end
    object cdsTesteNAME: TStringField
      DisplayLabel = 'Nome'
      FieldName = 'NAME'
      Size = 30
    end
    object cdsTesteVALUE: TFloatField
      FieldName = 'VALUE'
      DisplayFormat = '#,##0.00'
    end
    object cdsTesteFLAG: TStringField
      FieldName = 'FLAG'
      Size = 1
    end
    object cdsTesteKIND: TStringField
      FieldName = 'KIND'
      Size = 1
    end
    object cdsTestePLACE: TStringField
      FieldName = 'PLACE'
      Size = 1
    end
  end
  object dtsTeste: TDataSource
    DataSet = cdsTeste
  end
end
)";

// Values follow the order of `fields`, whose names and sizes match the design's. Record 02 has no
// VALUE and record 03 has null in its last three fields, which gives the controls empty values to
// show.
DataPacket Rows() {
  DataPacket packet;
  packet.fields = {{"CODE", FieldType::String, 2}, {"NAME", FieldType::String, 30},
                   {"VALUE", FieldType::Float, 0}, {"FLAG", FieldType::String, 1},
                   {"KIND", FieldType::String, 1}, {"PLACE", FieldType::String, 1}};
  packet.rows = {
      {Variant("01"), Variant("Alfa"), Variant(1234.5), Variant("S"), Variant("A"), Variant("P")},
      {Variant("02"), Variant("Beta"), Variant(), Variant("N"), Variant("D"), Variant("C")},
      {Variant("03"), Variant("Gama"), Variant(2.0), Variant(), Variant(), Variant()},
  };
  return packet;
}

}  // namespace

class DbControlsTest : public ger::test::HeadlessAppTest {
 protected:
  // The order matters. The classes are registered before the design that names them is loaded, the
  // components are bound once they exist, and the KIND handlers are in place before the data
  // arrives, so the first display already goes through them. Each test starts on record 01,
  // browsing.
  void SetUp() override {
    HeadlessAppTest::SetUp();
    RegisterUiClasses();
    RegisterDataClasses();
    form = new TForm(Application);
    LoadDesign(*form, {kDesign});
    cds = BindComponent<TClientDataSet>(*form, "cdsTeste");
    dts = BindComponent<TDataSource>(*form, "dtsTeste");
    dbeNome = BindComponent<TDBEdit>(*form, "dbeNome");
    dbeCodigo = BindComponent<TDBEdit>(*form, "dbeCodigo");
    dbeValor = BindComponent<TDBEdit>(*form, "dbeValor");
    dckAtivo = BindComponent<TDBCheckBox>(*form, "dckAtivo");
    dbcTipo = BindComponent<TDBComboBox>(*form, "dbcTipo");
    drgLocal = BindComponent<TDBRadioGroup>(*form, "drgLocal");
    // The coded field as the register converts it: the list shows texts, the field holds codes.
    cds->FieldByName("KIND")->OnGetText = [](TField* f, std::string& text, bool) {
      // Any code other than "A" or "D", null included, shows as an empty text.
      text = f->AsString() == "A" ? "Acrescer" : f->AsString() == "D" ? "Descontar" : "";
    };
    cds->FieldByName("KIND")->OnSetText = [](TField* f, const std::string& text) {
      // The code is the first letter of the text: "Descontar" is stored as "D". This works while
      // the items start with different letters.
      f->SetAsString(text.substr(0, 1));
    };
    cds->SetData(Rows());
  }

  // Reads the field's value, not its display text: for record 01 VALUE gives "1234,5" while the
  // edit shows "1.234,50".
  std::string field(const char* name) { return cds->FieldByName(name)->AsString(); }

  TForm* form = nullptr;
  TClientDataSet* cds = nullptr;
  TDataSource* dts = nullptr;
  TDBEdit* dbeNome = nullptr;
  TDBEdit* dbeCodigo = nullptr;
  TDBEdit* dbeValor = nullptr;
  TDBCheckBox* dckAtivo = nullptr;
  TDBComboBox* dbcTipo = nullptr;
  TDBRadioGroup* drgLocal = nullptr;
};

TEST_F(DbControlsTest, ControlsShowTheCurrentRecord) {
  // What each control shows for a record. `place` is the position of the stored code in the
  // group's Values, so "C" gives 1, and -1 means that nothing is selected.
  struct Case { const char* code; const char* name; const char* value; bool checked; const char* kind; int place; };
  const Case cases[] = {
      {"01", "Alfa", "1.234,50", true, "Acrescer", 0},
      {"02", "Beta", "", false, "Descontar", 1},
      {"03", "Gama", "2,00", false, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(cds->Locate("CODE", Variant(c.code)));
    EXPECT_EQ(dbeCodigo->Text(), c.code);
    EXPECT_EQ(dbeNome->Text(), c.name);
    EXPECT_EQ(BindComponent<TDBText>(*form, "dbtNome")->Caption(), c.name);
    EXPECT_EQ(dbeValor->Text(), c.value);
    EXPECT_EQ(dckAtivo->Checked(), c.checked);
    EXPECT_EQ(dbcTipo->Text(), c.kind);
    EXPECT_EQ(drgLocal->ItemIndex(), c.place);
  }
  // The code edit took its field's mask.
  EXPECT_EQ(dbeCodigo->EditMask(), "99;0; ");
}

TEST_F(DbControlsTest, TypedTextReachesTheFieldOnlyWhenTheEditIsLeft) {
  std::string textInExit;
  std::string fieldInExit;
  // Both values are copied inside the handler, because the edit's text is formatted again after
  // the exit.
  dbeValor->OnExit = [&](TObject*) {
    textInExit = dbeValor->Text();
    fieldInExit = field("VALUE");
  };
  UserInput::Focus(*form, "dbeValor");
  UserInput::Type(*form, "7,5");
  // The first keystroke put the data set into edit through the source's AutoEdit; no test code
  // called Edit().
  EXPECT_EQ(cds->State(), TDataSetState::dsEdit);
  EXPECT_EQ(dbeValor->Text(), "7,5");
  // The field keeps the loaded value while the user is still in the edit.
  EXPECT_EQ(field("VALUE"), "1234,5");
  UserInput::Focus(*form, "edtOutro");
  // The exit handler reads what was typed, the field already holding it.
  EXPECT_EQ(textInExit, "7,5");
  EXPECT_EQ(fieldInExit, "7,5");
  // After the exit the edit shows the field's display text again.
  EXPECT_EQ(dbeValor->Text(), "7,50");
}

TEST_F(DbControlsTest, TypedTextReachesTheFieldWhenTheDataSetPosts) {
  UserInput::Focus(*form, "dbeNome");
  UserInput::Type(*form, "X");
  ASSERT_EQ(dbeNome->Text(), "X");
  std::string seenByBeforePost;
  cds->BeforePost = [&](TDataSet*) { seenByBeforePost = field("NAME"); };
  // The edit still has the focus, so here it is the post, not an exit, that brings the text to the
  // field.
  cds->Post();
  EXPECT_EQ(seenByBeforePost, "X");
  EXPECT_EQ(field("NAME"), "X");
}

TEST_F(DbControlsTest, ACodeWriteRefreshesOnlyTheControlOfThatField) {
  cds->Edit();
  // Text set by code is pending just like typed text, and it has to be written or dropped by the
  // same rules.
  dbeNome->SetText("nome digitado");
  dbeCodigo->SetText("09");
  Strings changes;
  // Attached after the two SetText calls, so only changes caused by the field write are recorded.
  dbeNome->OnChange = [&](TObject*) { changes.push_back("dbeNome:" + dbeNome->Text()); };
  dbeCodigo->OnChange = [&](TObject*) { changes.push_back("dbeCodigo:" + dbeCodigo->Text()); };
  cds->FieldByName("NAME")->SetAsString("Por código");
  EXPECT_EQ(dbeNome->Text(), "Por código");
  EXPECT_EQ(dbeCodigo->Text(), "09");
  EXPECT_EQ(changes, (Strings{"dbeNome:Por código"}));
  // The pending code reaches its field on post; the dropped name text does not come back.
  cds->Post();
  EXPECT_EQ(field("CODE"), "09");
  EXPECT_EQ(field("NAME"), "Por código");
}

TEST_F(DbControlsTest, TypingFollowsTheDataSourcesAutoEdit) {
  struct Case { bool autoEdit; const char* typed; TDataSetState state; };
  // Entering an edit selects its text, so a typed character replaces it.
  for (const Case c : {Case{true, "Z", TDataSetState::dsEdit},
                       Case{false, "Alfa", TDataSetState::dsBrowse}}) {
    SCOPED_TRACE(c.autoEdit ? "auto-edit on" : "auto-edit off");
    // Ends the edit the previous pass left open and drops its text, so each pass starts browsing
    // on "Alfa".
    cds->Cancel();
    cds->First();
    dts->AutoEdit = c.autoEdit;
    UserInput::Focus(*form, "dbeNome");
    UserInput::Type(*form, "Z");
    EXPECT_EQ(dbeNome->Text(), c.typed);
    EXPECT_EQ(cds->State(), c.state);
    UserInput::Click(*form, "dckAtivo");
    // Record 01 holds "S", so the box starts checked. A click that is taken unchecks it, and with
    // auto-edit off it stays checked.
    EXPECT_EQ(dckAtivo->Checked(), !c.autoEdit);
    // A command putting the data set into edit makes the controls writable.
    cds->Edit();
    UserInput::Focus(*form, "dbeNome");
    UserInput::Type(*form, "W");
    EXPECT_EQ(dbeNome->Text(), "W");
    // Leaves the edit, so the next pass enters it afresh and finds its text selected.
    UserInput::Focus(*form, "edtOutro");
  }
}

// A focused edit whose text is replaced because the record changed puts its caret at the start,
// so that the user's typing does not land where the previous record's text left it.
TEST_F(DbControlsTest, ARecordChangePutsTheCaretOfTheFocusedEditAtTheStart) {
  struct Case {
    const char* change;
    const char* edit;
    std::function<void()> before;  // brings the edit to the text the change replaces
    std::function<void()> run;
    const char* typed;
    const char* afterTyping;
  };
  // The typed character shows where the caret was: "X" at the start of "Beta" gives "XBeta", while
  // at position 1 it would give "BXeta". The masked code edit overwrites instead of inserting, so
  // "5" at the start of "01" gives "51".
  const Case cases[] = {
      {"a scroll", "dbeNome", [] {}, [this] { cds->Next(); }, "X", "XBeta"},
      {"a load", "dbeNome", [this] { cds->Next(); }, [this] { cds->SetData(Rows()); }, "X",
       "XAlfa"},
      {"an insert", "dbeCodigo", [] {}, [this] { cds->Insert(); }, "25", "25"},
      {"a cancelled insert", "dbeCodigo", [this] {
         // The insert empties the code and the "2" is typed into it, so the cancel has a different
         // text to replace with "01".
         cds->Insert();
         UserInput::Type(*form, "2");
       }, [this] { cds->Cancel(); }, "5", "51"},
      {"a cancelled edit", "dbeNome", [this] {
         cds->Edit();
         UserInput::Type(*form, "Zeta");
       }, [this] { cds->Cancel(); }, "X", "XAlfa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // Drops what the previous case left pending, then loads the rows again to return to record 01.
    cds->Cancel();
    cds->SetData(Rows());
    auto* edit = BindComponent<TDBEdit>(*form, c.edit);
    UserInput::Focus(*form, c.edit);
    c.before();
    // This also removes the selection made on entering the edit. Without it the caret would
    // already be at 0 and the check below would prove nothing.
    edit->SetSelStart(1);  // where the user's last typing left the caret
    c.run();
    EXPECT_EQ(edit->SelStart(), 0);
    // No selection may remain either, or the next character would replace the new record's text
    // instead of going in front of it.
    EXPECT_EQ(edit->SelLength(), 0);
    UserInput::Type(*form, c.typed);
    EXPECT_EQ(edit->Text(), c.afterTyping);
  }
}

// A data-aware edit without a maximum length of its own takes its field's size, counted in
// characters: what it shows is what a post stores, however the text came in.
TEST_F(DbControlsTest, AnEditHoldsNoMoreThanItsFieldStores) {
  // 39 characters, one of them accented; NAME holds 30.
  const std::string longName = "Imposto sobre Circulação de Mercadorias";
  // The first 30 characters of longName. In UTF-8 the ç and the ã take two bytes each, so this is
  // 32 bytes long; a limit counted in bytes would stop two characters earlier, after "de ".
  const std::string stored = "Imposto sobre Circulação de Me";
  struct Case {
    const char* how;
    // 0 means that the edit has no maximum of its own and takes the field's.
    int ownMaxLength;
    std::function<void()> enter;
    const char* shown;
  };
  const Case cases[] = {
      {"typed", 0, [&] { UserInput::Type(*form, longName); }, stored.c_str()},
      {"pasted", 0, [&] { UserInput::Paste(*form, longName); }, stored.c_str()},
      {"pasted after text", 0, [&] {
         // The caret goes behind "Alfa" and the selection is dropped, so the paste adds to the
         // text. Four characters are there already, which leaves room for 26 of the pasted ones.
         dbeNome->SetSelStart(4);
         UserInput::Paste(*form, longName);
       }, "AlfaImposto sobre Circulação d"},
      {"set by code", 0, [&] { dbeNome->SetText(longName); }, stored.c_str()},
      // The edit's own maximum limits what the user enters; code still gets what the field holds.
      {"typed under the edit's own maximum", 10, [&] { UserInput::Type(*form, longName); },
       "Imposto so"},
      {"set by code under the edit's own maximum", 10, [&] { dbeNome->SetText(longName); },
       stored.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    cds->Cancel();
    cds->First();
    // Set on every pass, because the 10 of one case would otherwise carry over to the next.
    dbeNome->SetMaxLength(c.ownMaxLength);
    // Entering selects the whole text, so typing or pasting replaces "Alfa" unless the case moves
    // the caret first.
    UserInput::Focus(*form, "dbeNome");
    cds->Edit();
    EXPECT_EQ(dbeNome->MaxLength(), c.ownMaxLength > 0 ? c.ownMaxLength : 30);
    c.enter();
    EXPECT_EQ(dbeNome->Text(), c.shown);
    // Leaving the edit writes its text to the field. The field then holds exactly what was shown,
    // so nothing more is cut on the way.
    UserInput::Focus(*form, "edtOutro");
    EXPECT_EQ(field("NAME"), c.shown);
  }
  // The masked code edit reports its field's size too; its mask shapes what it takes.
  EXPECT_EQ(dbeCodigo->MaxLength(), 2);
  EXPECT_EQ(dbeValor->MaxLength(), 0) << "a number field gives no limit";
}

TEST_F(DbControlsTest, CheckBoxFollowsItsFieldAndFiresOnClickWhenTheStateChanges) {
  Strings clicks;
  dckAtivo->OnClick = [&](TObject*) { clicks.push_back(dckAtivo->Checked() ? "on" : "off"); };
  // The steps depend on their order, since OnClick fires only when the box differs from the step
  // before. The box starts checked on record 01: "N" unchecks it, null leaves it unchecked without
  // an event, and "S" checks it again.
  struct Step { const char* code; bool checked; Strings clicks; };
  const Step steps[] = {
      {"02", false, {"off"}},  // "N"
      {"03", false, {}},       // null: unchecked, no change
      {"01", true, {"on"}},    // "S"
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.code);
    clicks.clear();
    ASSERT_TRUE(cds->Locate("CODE", Variant(step.code)));
    EXPECT_EQ(dckAtivo->Checked(), step.checked);
    EXPECT_EQ(clicks, step.clicks);
  }
  cds->Edit();
  // "X" is neither ValueChecked nor ValueUnchecked, and the box shows it as unchecked.
  cds->FieldByName("FLAG")->SetAsString("X");
  EXPECT_FALSE(dckAtivo->Checked());
}

TEST_F(DbControlsTest, AUserToggleIsStoredWhenTheBoxIsLeft) {
  ASSERT_TRUE(cds->Locate("CODE", Variant("03")));
  // The field is null, which reads as an empty text, so this start value tells a handler that ran
  // from one that did not.
  std::string fieldInClick = "(not run)";
  dckAtivo->OnClick = [&](TObject*) { fieldInClick = field("FLAG"); };
  UserInput::Click(*form, "dckAtivo");
  EXPECT_TRUE(dckAtivo->Checked());
  // OnClick runs with the new state on the box but the old value in the field; a handler that
  // needs the new state must ask the box.
  EXPECT_EQ(fieldInClick, "");
  EXPECT_EQ(field("FLAG"), "");
  UserInput::Focus(*form, "edtOutro");
  // Losing the focus is what stores the toggle, as ValueChecked.
  EXPECT_EQ(field("FLAG"), "S");
  UserInput::Click(*form, "dckAtivo");
  // The box still has the focus, so this time the post collects the pending toggle.
  cds->Post();
  EXPECT_EQ(field("FLAG"), "N");
}

TEST_F(DbControlsTest, AUserToggleIsTakenOnlyWhenTheRecordCanBeEdited) {
  struct Case {
    const char* label;
    bool autoEdit;
    // Puts the data set into edit before the click, as a command on the form would.
    bool editFirst;
    bool readOnly;
    bool toggled;
  };
  const Case cases[] = {
      {"browsing, the source auto-edits", true, false, false, true},
      {"browsing, the source does not auto-edit", false, false, false, false},
      {"editing, the source does not auto-edit", false, true, false, true},
      {"a read-only box", true, true, true, false},
  };
  int clicks = 0;
  dckAtivo->OnClick = [&](TObject*) { ++clicks; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Undoes the "S" a previous case may have stored, so record 02 holds "N" again and a toggle
    // always means checking the box.
    cds->Cancel();
    ASSERT_TRUE(cds->Locate("CODE", Variant("02")));  // "N"
    dts->AutoEdit = c.autoEdit;
    dckAtivo->ReadOnly = c.readOnly;
    if (c.editFirst) cds->Edit();
    // Reset only now, because the cancel and the move above can change the box and fire OnClick
    // themselves.
    clicks = 0;
    UserInput::Click(*form, "dckAtivo");
    EXPECT_EQ(dckAtivo->Checked(), c.toggled);
    EXPECT_EQ(clicks, c.toggled ? 1 : 0);
    // A refused click must not start an edit. In the read-only case the data set is in edit only
    // because the case put it there.
    EXPECT_EQ(cds->State(), c.toggled || c.editFirst ? TDataSetState::dsEdit
                                                     : TDataSetState::dsBrowse);
    UserInput::Focus(*form, "edtOutro");
    EXPECT_EQ(field("FLAG"), c.toggled ? "S" : "N");
  }
}

TEST_F(DbControlsTest, AListPickStoresAtOnceThroughSetText) {
  std::string fieldInChange = "(not run)";
  dbcTipo->OnChange = [&](TObject*) { fieldInChange = field("KIND"); };
  // Showing records and code setting the index fire nothing and store nothing.
  cds->Next();
  EXPECT_EQ(dbcTipo->Text(), "Descontar");
  cds->Edit();
  // The list now shows "Acrescer" while the field still holds "D": an index set by code is not
  // stored.
  dbcTipo->SetItemIndex(0);
  EXPECT_EQ(fieldInChange, "(not run)");
  EXPECT_EQ(field("KIND"), "D");
  // Back to browsing, so the pick below has to start the edit by itself.
  cds->Cancel();
  UserInput::Pick(*form, "dbcTipo", "Acrescer");
  EXPECT_EQ(cds->State(), TDataSetState::dsEdit);
  // The picked text went through OnSetText, which stored its first letter, without waiting for the
  // focus to leave the list.
  EXPECT_EQ(field("KIND"), "A");
  // The field is written before OnChange runs, unlike the check box, whose OnClick still sees the
  // old value.
  EXPECT_EQ(fieldInChange, "A");
  EXPECT_EQ(dbcTipo->Text(), "Acrescer");
}

TEST_F(DbControlsTest, ARadioGroupStoresAPickAtOnceAndFiresOnChangeOnEveryChange) {
  Strings changes;
  drgLocal->OnChange = [&](TObject*) {
    // Notes the index together with the field's value at that moment, which shows whether the pick
    // was already stored when the event ran.
    changes.push_back(std::to_string(drgLocal->ItemIndex()) + ":" + field("PLACE"));
  };
  cds->Next();  // "C"
  cds->Next();  // null
  UserInput::PickIndex(*form, "drgLocal", 0);
  drgLocal->SetItemIndex(1);  // by code: fires, stores nothing yet
  // From record 01 the moves give index 1 with "C", then -1 with null. The user's pick gives index
  // 0 with "P" already stored. The index set by code fires with 1, but the field still holds "P".
  EXPECT_EQ(changes, (Strings{"1:C", "-1:", "0:P", "1:P"}));
  cds->Post();
  // The post does not collect the index set by code, so the user's pick is what remains.
  EXPECT_EQ(field("PLACE"), "P");
}

// Starts the application without the form above, so the test registers the classes itself.
class DbControlsDesign : public ger::test::HeadlessAppTest {};

TEST_F(DbControlsDesign, AnUnknownDataPropertyFailsTheLoad) {
  RegisterUiClasses();
  RegisterDataClasses();
  // Without an owner the form belongs to this scope and is destroyed here, even after a load that
  // failed halfway.
  TForm frm(nullptr);
  // FieldNome is not a property of the field. The error must surface from an object two levels
  // below the form, so that a misspelt design stops the load and is not skipped over.
  EXPECT_THROW(LoadDesign(frm, {"object frmX: TForm\n"
                                "  object cdsX: TClientDataSet\n"
                                "    object cdsXA: TStringField\n"
                                "      FieldNome = 'A'\n"
                                "    end\n"
                                "  end\n"
                                "end\n"}),
               EInvalidOperation);
}
