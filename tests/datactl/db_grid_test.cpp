// The data-aware grid on a form loaded from a design, driven through the user's inputs.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/design_loader.h"
#include "datactl/data_classes.h"
#include "datactl/db_grid.h"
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

// Both grids read the same data set through dtsTeste, so moving the record moves both. The grids
// name dtsTeste before the design declares it, so the loader has to accept references to later
// objects. dbgTeste lists its columns and allows editing; dbgLista lists none, is read-only and
// selects whole rows. The tab order runs edtAntes, dbgTeste, dbgLista, edtDepois, and the focus
// checks depend on it.
const char* const kDesign = R"(object frmGrade: TForm
  object edtAntes: TEdit
    TabOrder = 0
  end
  object dbgTeste: TDBGrid
    DataSource = dtsTeste
    Options = [dgEditing, dgTitles, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgAlwaysShowSelection, dgConfirmDelete]
    TabOrder = 1
    Columns = <
      item
        FieldName = 'CODE'
        Title.Caption = 'Código'
        Width = 38
      end
      item
        FieldName = 'NAME'
        Title.Caption = 'Nome'
        Width = 175
        ReadOnly = True
      end
      item
        FieldName = 'HIDDEN'
        Visible = False
      end
      item
        FieldName = 'KIND'
        Width = 139
        PickList.Strings = (
          'Acrescer'
          'Descontar')
      end
      item
        Alignment = taRightJustify
        ButtonStyle = cbsEllipsis
        FieldName = 'VALUE'
      end>
  end
  object dbgLista: TDBGrid
    DataSource = dtsTeste
    Options = [dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs, dgRowSelect, dgAlwaysShowSelection]
    ReadOnly = True
    TabOrder = 2
  end
  object edtDepois: TEdit
    TabOrder = 3
  end
  object cdsTeste: TClientDataSet
    IndexFieldNames = 'CODE'
    object cdsTesteCODE: TStringField
      FieldName = 'CODE'
      Size = 2
    end
    object cdsTesteNAME: TStringField
      FieldName = 'NAME'
      Size = 30
    end
    object cdsTesteHIDDEN: TStringField
      FieldName = 'HIDDEN'
      Visible = False
      Size = 1
    end
    object cdsTesteKIND: TStringField
      DisplayLabel = 'Tipo'
      FieldName = 'KIND'
      Size = 1
    end
    object cdsTesteVALUE: TFloatField
      FieldName = 'VALUE'
      DisplayFormat = '#,##0.00'
    end
  end
  object dtsTeste: TDataSource
    DataSet = cdsTeste
  end
end
)";

// These are column indexes of dbgTeste, in the order of its design. The invisible column keeps its
// place, so KIND is 3 although it is the third column on screen. They do not fit dbgLista, which
// has no column for HIDDEN and therefore has KIND at 2.
constexpr int kCode = 0;
constexpr int kName = 1;
constexpr int kHidden = 2;
constexpr int kKind = 3;
constexpr int kValue = 4;

// Builds three records already in CODE order, the order the data set's index keeps, so row number
// and record match at the start. Names, types and sizes agree with the fields declared in the
// design. The third record leaves KIND and VALUE null to show how empty cells behave.
DataPacket Rows() {
  DataPacket packet;
  packet.fields = {{"CODE", FieldType::String, 2}, {"NAME", FieldType::String, 30},
                   {"HIDDEN", FieldType::String, 1}, {"KIND", FieldType::String, 1},
                   {"VALUE", FieldType::Float, 0}};
  packet.rows = {
      {Variant("01"), Variant("Alfa"), Variant("x"), Variant("A"), Variant(1.5)},
      {Variant("02"), Variant("Beta"), Variant("y"), Variant("D"), Variant(2.0)},
      {Variant("03"), Variant("Gama"), Variant("z"), Variant(), Variant()},
  };
  return packet;
}

}  // namespace

// Each test gets a freshly loaded form, with the first record current and CODE selected in
// dbgTeste. Tests act through UserInput or directly on the grid, then compare the data set's
// state, the field values and the event log. Table-driven tests call reset() before each case, so
// one case cannot leave pending edits or handlers for the next.
class DbGridTest : public ger::test::HeadlessAppTest {

 public:
  // The order matters: the classes are registered before the design that names them is loaded,
  // components are bound after they exist, and the KIND conversions are in place before the data
  // arrives and the form is shown. reset() runs this again, so it must not count on being called
  // once.
  void SetUp() override {
    HeadlessAppTest::SetUp();
    RegisterUiClasses();
    RegisterDataClasses();
    form = new TForm(Application);
    LoadDesign(*form, {kDesign});
    cds = BindComponent<TClientDataSet>(*form, "cdsTeste");
    dts = BindComponent<TDataSource>(*form, "dtsTeste");
    grid = BindComponent<TDBGrid>(*form, "dbgTeste");
    // The coded field as the register converts it: the cell shows texts, the field holds codes.
    kind()->OnGetText = [](TField* f, std::string& text, bool) {
      text = f->AsString() == "A" ? "Acrescer" : f->AsString() == "D" ? "Descontar" : f->AsString();
    };
    // Keeps the first character as the code, so "Descontar" is stored as "D". A typed "7" is
    // stored as "7" and shown unchanged, since the read conversion translates just A and D. An
    // empty text stays empty, because substr(0, 1) is valid on an empty string.
    kind()->OnSetText = [](TField* f, const std::string& text) { f->SetAsString(text.substr(0, 1)); };
    cds->SetData(Rows());
    form->Show();
  }
  // A fresh form and data for the next case of a table.
  void reset() {
    // SetUp assigns form, cds, dts and grid anew, so pointers and handlers from before the call no
    // longer apply. The log and the two drop flags belong to the fixture rather than the form and
    // have to be cleared by hand.
    TearDown();
    log.clear();
    dropDown = dropPress = false;
    SetUp();
  }

  TField* field(const char* name) const { return cds->FieldByName(name); }
  TField* code() const { return field("CODE"); }
  TField* kind() const { return field("KIND"); }
  // A null column gives "-", so the event handlers can log even when no column is selected.
  std::string fieldName(const TColumn* column) const { return column ? column->FieldName : "-"; }

  // Logs the column events and every value write of the fields.
  void logEvents() {
    // The selected column is read at the moment of the event. ColExit therefore names the column
    // being left and ColEnter the one arrived at, which also proves that the selection changes
    // between the two events.
    grid->OnColExit = [this](TObject*) { log.push_back("ColExit:" + fieldName(grid->SelectedColumn())); };
    grid->OnColEnter = [this](TObject*) { log.push_back("ColEnter:" + fieldName(grid->SelectedColumn())); };
    grid->OnCellClick = [this](TColumn* c) { log.push_back("CellClick:" + fieldName(c)); };
    for (TField* f : cds->Fields()) {
      // Logs the stored value, not the display text: picking "Descontar" appears as
      // "Change:KIND=D".
      f->OnChange = [this](TField* s) { log.push_back("Change:" + s->FieldName + "=" + s->AsString()); };
    }
    cds->AfterPost = [this](TDataSet*) { log.push_back("AfterPost"); };
  }

  void focusGrid() { UserInput::Focus(*form, "dbgTeste"); }
  void type(const char* text) { UserInput::Type(*form, text); }
  void key(WORD k, TShiftState shift = {}) { UserInput::Key(*form, k, shift); }
  // The CODE of every row as the grid lists them.
  Strings column(int col) const {
    // Works for whichever column index is passed. The texts are what the cells display, so KIND
    // gives "Acrescer" rather than "A", and a row still being inserted counts as a row.
    Strings texts;
    for (int row = 0; row < grid->RowCount(); ++row) texts.push_back(grid->CellText(row, col));
    return texts;
  }
  Strings errors() const {
    Strings texts;
    // Keeps just error messages, so confirmations do not count. Tests compare exact counts after
    // reset(), which relies on the transcript starting empty for each case.
    for (const DialogRecord& r : dialogs().Transcript()) {
      if (r.kind == DialogRecord::Kind::Message && r.type == mtError) texts.push_back(r.text);
    }
    return texts;
  }

  TForm* form = nullptr;
  TClientDataSet* cds = nullptr;
  TDataSource* dts = nullptr;
  TDBGrid* grid = nullptr;
  Strings log;
  // Set by a case's arrange step and read by the key handlers of the typing test, which then zero
  // the key in OnKeyDown (dropDown) or OnKeyPress (dropPress).
  bool dropDown = false;
  bool dropPress = false;
};

TEST_F(DbGridTest, DesignGivesTheColumnsTheirProperties) {
  // One expected column, in design order, so the position in the table is also the column index.
  // Where the design leaves a property out, the row holds the default: width 64, visible,
  // automatic button, left-aligned.
  struct Case {
    const char* field;
    const char* title;
    int width;
    bool readOnly;
    bool visible;
    int pickItems;
    TColumnButtonStyle button;
    TAlignment alignment;
  };
  const Case cases[] = {
      {"CODE", "Código", 38, false, true, 0, cbsAuto, taLeftJustify},
      {"NAME", "Nome", 175, true, true, 0, cbsAuto, taLeftJustify},
      {"HIDDEN", "HIDDEN", 64, false, false, 0, cbsAuto, taLeftJustify},
      // Without a title caption the field's display label is shown.
      {"KIND", "Tipo", 139, false, true, 2, cbsAuto, taLeftJustify},
      {"VALUE", "VALUE", 64, false, true, 0, cbsEllipsis, taRightJustify},
  };
  // Stops the test on a wrong count, because the loop below uses the grid's column count to index
  // the table.
  ASSERT_EQ(grid->ColumnCount(), static_cast<int>(std::size(cases)));
  EXPECT_EQ(grid->DataSource(), dts);
  EXPECT_FALSE(grid->Columns().DefaultColumns());
  for (int i = 0; i < grid->ColumnCount(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.field);
    const TColumn* column = grid->Columns()[i];
    EXPECT_EQ(column->FieldName, c.field);
    // The column must resolve to the data set's own field object, not merely carry the same name.
    EXPECT_EQ(column->Field(), field(c.field));
    EXPECT_EQ(column->Index(), i);
    EXPECT_EQ(grid->ColumnTitle(i), c.title);
    EXPECT_EQ(column->Width, c.width);
    EXPECT_EQ(column->ReadOnly, c.readOnly);
    EXPECT_EQ(grid->ColumnVisible(i), c.visible);
    EXPECT_EQ(column->PickList.Count(), c.pickItems);
    EXPECT_EQ(column->ButtonStyle, c.button);
    EXPECT_EQ(column->Alignment, c.alignment);
  }
  EXPECT_EQ(grid->Columns()[kKind]->PickList[1], "Descontar");
  EXPECT_TRUE(grid->HasOption(dgEditing));
  EXPECT_TRUE(grid->HasOption(dgConfirmDelete));
  EXPECT_FALSE(grid->HasOption(dgCancelOnExit));
  EXPECT_FALSE(grid->HasOption(dgIndicator));

  // The rows follow the data set; cells show the fields' display texts.
  EXPECT_EQ(column(kCode), (Strings{"01", "02", "03"}));
  EXPECT_EQ(column(kKind), (Strings{"Acrescer", "Descontar", ""}));
  // 1.5 under the format '#,##0.00' shows as "1,50", with a decimal comma. A null value shows as
  // an empty cell and not as "0,00".
  EXPECT_EQ(column(kValue), (Strings{"1,50", "2,00", ""}));
  EXPECT_EQ(grid->CurrentRow(), 0);
  // Moving the data set directly must move the grid's row too, with no input to the grid.
  cds->Last();
  EXPECT_EQ(grid->CurrentRow(), 2);

  // A grid without designed columns shows one per visible field.
  const TDBGrid* lista = BindComponent<TDBGrid>(*form, "dbgLista");
  EXPECT_TRUE(lista->Columns().DefaultColumns());
  Strings fields;
  // The data set has five fields, but cdsTesteHIDDEN is declared with Visible = False, so four
  // columns are built in field order.
  for (int i = 0; i < lista->ColumnCount(); ++i) fields.push_back(lista->Columns()[i]->FieldName);
  EXPECT_EQ(fields, (Strings{"CODE", "NAME", "KIND", "VALUE"}));
  EXPECT_TRUE(lista->ReadOnly);
}

// Everything in this design is valid except the property Largura, so the exception can be put down
// to that name. A misspelt column property has to fail the load instead of being dropped silently.
TEST_F(DbGridTest, DesignWithAnUnknownColumnPropertyFails) {
  const char* const bad = R"(object frmRuim: TForm
  object dbgRuim: TDBGrid
    Columns = <
      item
        FieldName = 'CODE'
        Largura = 10
      end>
  end
end
)";
  auto* other = new TForm(Application);
  EXPECT_THROW(LoadDesign(*other, {bad}), EInvalidOperation);
}

TEST_F(DbGridTest, TypedCharacterOpensTheEditorAndAutoEditsTheRow) {
  // The flag opens drives four checks at once: editor mode, data set state, editor text and the
  // modified mark. A refused character must leave all four as they were, with the data set still
  // browsing.
  struct Case {
    const char* label;
    int column;
    std::function<void(DbGridTest&)> arrange;
    bool opens;
    const char* editorText;
    Strings keys;
  };
  const Strings both{"KeyDown", "KeyPress"};
  // The expected keys show when the grid decides. Read-only columns, a grid without dgEditing and
  // a data source without AutoEdit still get both key events, so the refusal comes after the
  // handlers. Zeroing the key in OnKeyDown goes further and suppresses OnKeyPress as well.
  const Case cases[] = {
      // The cell's text is selected, so the character replaces it.
      {"code cell", kCode, nullptr, true, "7", both},
      {"coded cell", kKind, nullptr, true, "7", both},
      {"read-only column", kName, nullptr, false, "", both},
      {"dropped by OnKeyPress", kCode, [](DbGridTest& t) { t.dropPress = true; }, false, "", both},
      {"discarded by OnKeyDown", kCode, [](DbGridTest& t) { t.dropDown = true; }, false, "", {"KeyDown"}},
      {"data source does not auto-edit", kCode, [](DbGridTest& t) { t.dts->AutoEdit = false; }, false, "", both},
      {"editing switched off", kCode, [](DbGridTest& t) { t.grid->Options &= ~unsigned(dgEditing); }, false, "", both},
      {"read-only grid", kCode, [](DbGridTest& t) { t.grid->ReadOnly = true; }, false, "", both},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    grid->SetSelectedIndex(c.column);
    // A null arrange is an empty std::function and tests false, so those cases run on the plain
    // form.
    if (c.arrange) c.arrange(*this);
    Strings keys;
    // The key is passed by reference, and setting it to 0 tells the grid to discard it. The call
    // is logged before that, so dropped keys still show up in the list.
    grid->OnKeyDown = [&](TObject*, WORD& k, TShiftState) {
      keys.push_back("KeyDown");
      if (dropDown) k = 0;
    };
    grid->OnKeyPress = [&](TObject*, char& k) {
      keys.push_back("KeyPress");
      if (dropPress) k = 0;
    };
    focusGrid();
    type("7");
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(grid->EditorMode(), c.opens);
    EXPECT_EQ(cds->State(), c.opens ? TDataSetState::dsEdit : TDataSetState::dsBrowse);
    EXPECT_EQ(grid->InplaceEditorText(), c.opens ? c.editorText : "");
    EXPECT_EQ(grid->EditorModified(), c.opens);
    // The typed text is pending: the field keeps its value until the cell is left.
    EXPECT_EQ(code()->AsString(), "01");
    EXPECT_EQ(kind()->AsString(), "A");
  }
  reset();
  // Further characters go on at the caret; Backspace removes the one before it.
  focusGrid();
  // The first character replaces the selected "01" and the second is appended, giving "78" rather
  // than "8".
  type("78");
  EXPECT_EQ(grid->InplaceEditorText(), "78");
  key(VK_BACK);
  EXPECT_EQ(grid->InplaceEditorText(), "7");

  // The editor takes the field's edit mask: letters do not go into a digits-only cell.
  reset();
  code()->EditMask = "99;0; ";
  focusGrid();
  // The mask refuses "a" and "b" one by one without closing the editor or losing the digits, so
  // "a4b5" leaves "45". Tab then writes "45" to the field and closes the editor, after which its
  // text reads as empty.
  type("a4b5");
  EXPECT_EQ(grid->InplaceEditorText(), "45");
  key(VK_TAB);
  EXPECT_EQ(code()->AsString(), "45");
  EXPECT_EQ(grid->InplaceEditorText(), "");
}

TEST_F(DbGridTest, ColumnChangeWritesTheTextThenExitsThenEnters) {
  // entered is the column named by the single ColEnter expected. It is null for the Tab case,
  // which passes through NAME and so logs two exits and two enters.
  struct Case {
    const char* label;
    std::function<void(DbGridTest&)> change;
    int column;
    const char* entered;
  };
  const Case cases[] = {
      {"Tab skips the hidden column", [](DbGridTest& t) { t.key(VK_TAB); t.key(VK_TAB); }, kKind, nullptr},
      {"click", [](DbGridTest& t) { UserInput::GridSelectCell(*t.form, "dbgTeste", 0, kKind); }, kKind, "KIND"},
      {"code, by index", [](DbGridTest& t) { t.grid->SetSelectedIndex(kValue); }, kValue, "VALUE"},
      {"code, by field", [](DbGridTest& t) { t.grid->SetSelectedField(t.field("KIND")); }, kKind, "KIND"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    logEvents();
    focusGrid();
    type("9");
    // A marker placed between typing and moving. As the first log entry it must read "field:01",
    // which proves that typing alone wrote nothing and that the Change entry comes from the column
    // change.
    log.push_back(std::string("field:") + code()->AsString());
    c.change(*this);
    EXPECT_EQ(grid->SelectedIndex(), c.column);
    EXPECT_FALSE(grid->EditorMode());
    EXPECT_EQ(code()->AsString(), "9");
    // Leaving a column writes its text to the field but does not post, so the row stays in edit
    // and no AfterPost appears in the log.
    EXPECT_EQ(cds->State(), TDataSetState::dsEdit);
    Strings expected{"field:01", "Change:CODE=9", "ColExit:CODE"};
    if (c.entered) {
      expected.push_back(std::string("ColEnter:") + c.entered);
    } else {
      // Tab went through NAME on the way.
      expected.insert(expected.end(), {"ColEnter:NAME", "ColExit:NAME", "ColEnter:KIND"});
    }
    // Wrapping the label in std::string compares its characters; two const char pointers would be
    // compared by address.
    if (std::string(c.label) == "click") expected.push_back("CellClick:KIND");
    EXPECT_EQ(log, expected);
  }
  reset();
  // A column selected by code, with no text pending, opens no editor and writes nothing.
  logEvents();
  grid->SetSelectedField(field("VALUE"));
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(log, (Strings{"ColExit:CODE", "ColEnter:VALUE"}));
  // A field without a column, or an invisible column, changes nothing.
  log.clear();
  // An invisible column is a valid index and is ignored without an event. Index 9 lies outside the
  // five columns and raises an exception. In both cases VALUE stays selected and the log stays
  // empty.
  grid->SetSelectedIndex(kHidden);
  EXPECT_EQ(grid->SelectedIndex(), kValue);
  EXPECT_THROW(grid->SetSelectedIndex(9), EInvalidOperation);
  EXPECT_TRUE(log.empty());
}

// The order under test is write the text, call OnColExit, then move. When the handler throws, the
// move is dropped but the write stands, so CODE reads "9" while the selection remains on CODE.
TEST_F(DbGridTest, RefusedColumnExitKeepsTheColumnAndTheWrittenValue) {
  struct Case {
    const char* label;
    std::function<void(DbGridTest&)> change;
  };
  const Case cases[] = {
      {"Tab", [](DbGridTest& t) { t.key(VK_TAB); }},
      {"click: no cell click follows", [](DbGridTest& t) { UserInput::GridSelectCell(*t.form, "dbgTeste", 0, kKind); }},
      {"Right", [](DbGridTest& t) { t.key(VK_RETURN); t.key(VK_RIGHT); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    logEvents();
    // Replaces the handler set by logEvents. It logs the field's value instead of the column name,
    // and "ColExit:9" shows that the handler already sees the new value, which is what lets it
    // validate the cell.
    grid->OnColExit = [this](TObject*) {
      log.push_back("ColExit:" + code()->AsString());
      throw Exception("CFOP inválido.");
    };
    focusGrid();
    type("9");
    c.change(*this);
    EXPECT_EQ(grid->SelectedIndex(), kCode);
    EXPECT_EQ(code()->AsString(), "9");
    EXPECT_EQ(cds->State(), TDataSetState::dsEdit);
    // Neither ColEnter nor CellClick may follow the refusal. An exception raised during user input
    // ends up as one error dialog, while the same refusal met by calling code, checked further
    // down, reaches the caller.
    EXPECT_EQ(log, (Strings{"Change:CODE=9", "ColExit:9"}));
    EXPECT_EQ(errors(), (Strings{"CFOP inválido."}));
  }
  reset();
  // Code selecting a column meets the same refusal as an exception.
  grid->OnColExit = [](TObject*) { throw Exception("recusado"); };
  EXPECT_THROW(grid->SetSelectedIndex(kKind), Exception);
  EXPECT_EQ(grid->SelectedIndex(), kCode);

  // A text the field cannot take stays in the editor and keeps the column.
  grid->OnColExit = nullptr;
  grid->SetSelectedIndex(kValue);
  focusGrid();
  type("abc");
  key(VK_TAB);
  EXPECT_EQ(grid->SelectedIndex(), kValue);
  EXPECT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditorText(), "abc");
  // The one error is the failed conversion of "abc". The exception caught above went to the test
  // and opened no dialog, so it is not counted.
  EXPECT_EQ(errors().size(), 1u);
  EXPECT_EQ(field("VALUE")->AsFloat(), 1.5);
}

TEST_F(DbGridTest, CellClickComesAfterTheColumnChange) {
  // log holds the full event list expected from one click and code the record current afterwards.
  // A click that changes just the row logs CellClick alone, since the column is not left.
  struct Case {
    const char* label;
    int row;
    int column;
    Strings log;
    const char* code;
  };
  const Case cases[] = {
      {"another column", 0, kKind, {"ColExit:CODE", "ColEnter:KIND", "CellClick:KIND"}, "01"},
      {"the selected column", 0, kCode, {"CellClick:CODE"}, "01"},
      {"another row", 2, kCode, {"CellClick:CODE"}, "03"},
      {"another row and column", 1, kValue, {"ColExit:CODE", "ColEnter:VALUE", "CellClick:VALUE"}, "02"},
      {"the hidden column", 0, kHidden, {}, "01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    logEvents();
    UserInput::GridSelectCell(*form, "dbgTeste", c.row, c.column);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(code()->AsString(), c.code);
    // Holds for the hidden column as well: the click selects nothing and fires no event, yet the
    // grid takes the focus.
    EXPECT_EQ(form->ActiveControl(), grid);
    EXPECT_FALSE(grid->EditorMode());
  }
  reset();
  // The column is left on its own row: the exit handler sees the row the cell belongs to.
  logEvents();
  grid->OnColExit = [this](TObject*) { log.push_back("ColExit on " + code()->AsString()); };
  // Clicks row 2, KIND, from row 0, CODE. The exit handler must still read "01"; if the row moved
  // first it would read "03" and check the wrong record.
  UserInput::GridSelectCell(*form, "dbgTeste", 2, kKind);
  EXPECT_EQ(log, (Strings{"ColExit on 01", "ColEnter:KIND", "CellClick:KIND"}));
}

TEST_F(DbGridTest, TabMovesThroughTheVisibleColumnsAndRows) {
  // Each step holds the cell and focused control expected after one Tab, or Shift+Tab when back is
  // set. The steps form one continuous walk without a reset, so changing one shifts all that
  // follow.
  struct Step {
    bool back;
    int row;
    int column;
    const char* focused;
  };
  // From row 0, VALUE, Tab wraps to row 1, CODE, and Shift+Tab returns. Index 2 does not occur
  // because the hidden column is skipped in both directions. At the last cell the row stays at 2:
  // Tab hands on the focus there instead of appending a row as Down does.
  const Step steps[] = {
      {false, 0, kName, "dbgTeste"},  {false, 0, kKind, "dbgTeste"}, {false, 0, kValue, "dbgTeste"},
      {false, 1, kCode, "dbgTeste"},  {true, 0, kValue, "dbgTeste"}, {true, 0, kKind, "dbgTeste"},
      {false, 0, kValue, "dbgTeste"}, {false, 1, kCode, "dbgTeste"}, {false, 1, kName, "dbgTeste"},
      {false, 1, kKind, "dbgTeste"},  {false, 1, kValue, "dbgTeste"}, {false, 2, kCode, "dbgTeste"},
      {false, 2, kName, "dbgTeste"},  {false, 2, kKind, "dbgTeste"}, {false, 2, kValue, "dbgTeste"},
      // Past the last cell the focus leaves the grid, to the next control in tab order.
      {false, 2, kValue, "dbgLista"},
  };
  focusGrid();
  int i = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(i++));
    if (form->ActiveControl() != grid) focusGrid();
    key(VK_TAB, s.back ? TShiftState{ssShift} : TShiftState{});
    EXPECT_EQ(grid->CurrentRow(), s.row);
    EXPECT_EQ(grid->SelectedIndex(), s.column);
    ASSERT_NE(form->ActiveControl(), nullptr);
    EXPECT_EQ(form->ActiveControl()->Name, s.focused);
  }
  // Shift+Tab from the first cell leaves the grid backwards.
  cds->First();
  grid->SetSelectedIndex(kCode);
  focusGrid();
  key(VK_TAB, {ssShift});
  EXPECT_EQ(form->ActiveControl()->Name, "edtAntes");
}

TEST_F(DbGridTest, MovingToAnotherRowPostsTheRowFirst) {
  struct Case {
    const char* label;
    std::function<void(DbGridTest&)> move;
    const char* landedOn;
  };
  // "05" sorts last: the post moves the edited record, and the move still lands on the row
  // the user aimed at.
  const Case cases[] = {
      {"Down", [](DbGridTest& t) { t.key(VK_DOWN); }, "02"},
      {"click on a row", [](DbGridTest& t) { UserInput::GridSelectCell(*t.form, "dbgTeste", 2, kCode); }, "03"},
      {"Tab wrapping to the next row",
       [](DbGridTest& t) { t.grid->SetSelectedIndex(kValue); t.key(VK_TAB); }, "02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    logEvents();
    focusGrid();
    type("05");
    c.move(*this);
    EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(code()->AsString(), c.landedOn);
    EXPECT_EQ(column(kCode), (Strings{"02", "03", "05"}));
    ASSERT_FALSE(log.empty());
    // The pending text reaches the field before anything else happens. If it were written after
    // the post, the posted record would still hold "01".
    EXPECT_EQ(log[0], "Change:CODE=05");
    EXPECT_NE(std::find(log.begin(), log.end(), "AfterPost"), log.end());
  }
  reset();
  // A refused post keeps the row and its pending change.
  cds->BeforePost = [](TDataSet*) { throw Exception("Código já cadastrado."); };
  focusGrid();
  type("05");
  key(VK_DOWN);
  EXPECT_EQ(cds->State(), TDataSetState::dsEdit);
  EXPECT_EQ(code()->AsString(), "05");
  EXPECT_EQ(grid->CurrentRow(), 0);
  EXPECT_EQ(errors(), (Strings{"Código já cadastrado."}));
}

TEST_F(DbGridTest, DownOnTheLastRowAppends) {
  struct Case {
    const char* label;
    std::function<void(DbGridTest&)> arrange;
    bool appends;
  };
  const Case cases[] = {
      {"editing grid", nullptr, true},
      {"insertion refused silently", [](DbGridTest& t) { t.cds->BeforeInsert = [](TDataSet*) { Abort(); }; }, false},
      {"read-only grid", [](DbGridTest& t) { t.grid->ReadOnly = true; }, false},
      {"editing switched off", [](DbGridTest& t) { t.grid->Options &= ~unsigned(dgEditing); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    if (c.arrange) c.arrange(*this);
    cds->Last();
    focusGrid();
    key(VK_DOWN);
    EXPECT_EQ(cds->State(), c.appends ? TDataSetState::dsInsert : TDataSetState::dsBrowse);
    // The appended row counts as a grid row before it is posted, so three records give four rows
    // and the current row becomes 3.
    EXPECT_EQ(grid->RowCount(), c.appends ? 4 : 3);
    EXPECT_EQ(grid->CurrentRow(), c.appends ? 3 : 2);
    EXPECT_TRUE(dialogs().Transcript().empty());
  }
  reset();
  cds->Last();
  cds->AfterInsert = [this](TDataSet*) { log.push_back("AfterInsert"); };
  cds->AfterCancel = [this](TDataSet*) { log.push_back("AfterCancel"); };
  focusGrid();
  key(VK_DOWN);
  // Down on a new row nobody typed into leaves it alone; Up gives it up.
  key(VK_DOWN);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(log, (Strings{"AfterInsert"}));
  key(VK_UP);
  EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(grid->CurrentRow(), 2);
  EXPECT_EQ(code()->AsString(), "03");
  // A typed new row is posted by the next Down, which appends again.
  key(VK_DOWN);
  type("04");
  // The typed "04" is posted and a new empty row opened. RecordCount gives 4 because it leaves out
  // the unposted row, while the grid lists five rows.
  key(VK_DOWN);
  EXPECT_EQ(cds->State(), TDataSetState::dsInsert);
  EXPECT_EQ(cds->RecordCount(), 4);
  EXPECT_EQ(column(kCode), (Strings{"01", "02", "03", "04", ""}));
}

TEST_F(DbGridTest, InsertKeyInsertsBeforeTheCurrentRow) {
  cds->Next();
  focusGrid();
  key(VK_INSERT);
  EXPECT_EQ(cds->State(), TDataSetState::dsInsert);
  EXPECT_EQ(grid->CurrentRow(), 1);
  // The new row takes index 1, the place of the current record "02", and pushes that record down.
  EXPECT_EQ(column(kCode), (Strings{"01", "", "02", "03"}));
  type("00");
  // Moving up posts the new row (which sorts first) and lands on the row above it.
  key(VK_UP);
  EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(column(kCode), (Strings{"00", "01", "02", "03"}));
  EXPECT_EQ(code()->AsString(), "01");
  // With Shift (or on a read-only grid) Insert does nothing.
  key(VK_INSERT, {ssShift});
  grid->ReadOnly = true;
  // The state is checked once for both keys: an insertion by either of them would have left the
  // data set in dsInsert.
  key(VK_INSERT);
  EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
}

TEST_F(DbGridTest, PageKeysHomeEndAndTheWheelMoveTheRecord) {
  struct Case {
    const char* label;
    const char* grid;
    // from is the number of records to move down from the first one, which equals the starting
    // row; landedOn is the row expected afterwards.
    int from;
    std::function<void(DbGridTest&)> input;
    int landedOn;
  };
  // These helpers return closures that run later, in the loop, so they capture key, shift, grid
  // name and notches by value. A reference would point at a parameter that is already gone.
  const auto keyCase = [](WORD k, TShiftState shift = {}) {
    return [k, shift](DbGridTest& t) { t.key(k, shift); };
  };
  const auto wheel = [](const char* grid, int notches) {
    return [grid, notches](DbGridTest& t) { UserInput::GridWheel(*t.form, grid, notches); };
  };
  // Ten rows, three to a page of the grids.
  const Case cases[] = {
      {"PageDown", "dbgTeste", 0, keyCase(VK_NEXT), 3},
      {"PageDown stops at the last row", "dbgTeste", 8, keyCase(VK_NEXT), 9},
      {"PageUp", "dbgTeste", 5, keyCase(VK_PRIOR), 2},
      {"PageUp stops at the first row", "dbgTeste", 1, keyCase(VK_PRIOR), 0},
      {"Ctrl+End", "dbgTeste", 2, keyCase(VK_END, {ssCtrl}), 9},
      {"Ctrl+Home", "dbgTeste", 6, keyCase(VK_HOME, {ssCtrl}), 0},
      {"Home of a cell grid keeps the row", "dbgTeste", 4, keyCase(VK_HOME), 4},
      {"End of a row-selecting grid", "dbgLista", 2, keyCase(VK_END), 9},
      {"Home of a row-selecting grid", "dbgLista", 6, keyCase(VK_HOME), 0},
      {"PageDown of a row-selecting grid", "dbgLista", 6, keyCase(VK_NEXT), 9},
      {"wheel down a notch", "dbgTeste", 4, wheel("dbgTeste", 1), 5},
      {"wheel up two notches", "dbgLista", 4, wheel("dbgLista", -2), 2},
      {"wheel past the last row appends nothing", "dbgTeste", 8, wheel("dbgTeste", 3), 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    DataPacket packet = Rows();
    packet.rows.clear();
    for (int i = 0; i < 10; ++i) {
      // Codes run from "00" to "09", so index order equals insertion order and the row number can
      // be compared directly. They also fit the two characters of CODE.
      packet.rows.push_back({Variant("0" + std::to_string(i)), Variant("Linha"), Variant(),
                             Variant(), Variant()});
    }
    cds->SetData(packet);
    TDBGrid* target = BindComponent<TDBGrid>(*form, c.grid);
    // Each line takes the row height plus one pixel. Four such lines leave three for data below
    // the titles, and the page distances in the table depend on that, hence the assertion that
    // follows.
    target->Height = 4 * (target->DefaultRowHeight + 1);  // titles and three rows
    ASSERT_EQ(target->VisibleRowCount(), 3);
    cds->MoveBy(c.from);
    UserInput::Focus(*form, c.grid);
    c.input(*this);
    EXPECT_EQ(target->CurrentRow(), c.landedOn);
    EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(cds->RecordCount(), 10);
  }
}

TEST_F(DbGridTest, ARefusedRowExitKeepsTheRecordWhereItIsAsTyped) {
  // Starting on the middle row gives the inputs a row to go to in both directions. Starting on row
  // 2 covers the Down that would append, which must ask OnRowExit too.
  struct Case {
    const char* label;
    int from;
    std::function<void(DbGridTest&)> input;
  };
  const Case cases[] = {
      {"click on another row", 1, [](DbGridTest& t) { UserInput::GridSelectCell(*t.form, "dbgTeste", 2, kKind); }},
      {"row click", 1, [](DbGridTest& t) { UserInput::GridSelectRow(*t.form, "dbgTeste", 0); }},
      {"Down", 1, [](DbGridTest& t) { t.key(VK_DOWN); }},
      {"Up", 1, [](DbGridTest& t) { t.key(VK_UP); }},
      {"PageDown", 1, [](DbGridTest& t) { t.key(VK_NEXT); }},
      {"Ctrl+Home", 1, [](DbGridTest& t) { t.key(VK_HOME, {ssCtrl}); }},
      {"wheel", 1, [](DbGridTest& t) { UserInput::GridWheel(*t.form, "dbgTeste", 1); }},
      {"Tab past the row's last column", 1,
       [](DbGridTest& t) { t.grid->SetSelectedIndex(kValue); t.key(VK_TAB); }},
      {"Down on the last row", 2, [](DbGridTest& t) { t.key(VK_DOWN); }},
      {"Insert", 1, [](DbGridTest& t) { t.key(VK_INSERT); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    logEvents();
    cds->MoveBy(c.from);
    focusGrid();
    type("05");
    const int row = grid->CurrentRow();
    // Attached after the grid has been placed and the text typed, so just the input under test can
    // run into the refusal. The expected single error also means that one input reports the
    // refusal once.
    grid->OnRowExit = [this](TObject* sender) {
      EXPECT_EQ(sender, grid);
      throw Exception("Confirme antes de sair da linha.");
    };
    c.input(*this);
    EXPECT_EQ(errors(), Strings{"Confirme antes de sair da linha."});
    EXPECT_EQ(cds->State(), TDataSetState::dsEdit);
    EXPECT_EQ(grid->CurrentRow(), row);
    EXPECT_EQ(grid->RowCount(), 3);
    // Some inputs, such as the Tab case that first selects VALUE, have already written the text,
    // while others may leave it in the editor. Writing it here brings both to the same state, so
    // one check of the field covers all cases.
    grid->WriteEditorText();
    EXPECT_EQ(code()->AsString(), "05") << "what was typed is still there";
    EXPECT_EQ(std::find(log.begin(), log.end(), "AfterPost"), log.end());
  }
  // Inputs that stay on the row do not leave it.
  reset();
  grid->OnRowExit = [](TObject*) { throw Exception("Confirme antes de sair da linha."); };
  focusGrid();
  type("05");
  // Clicking KIND on the same row changes the column, which writes "05", but does not leave the
  // row. Home keeps the row in a grid that selects cells, and a wheel turn upwards has nowhere to
  // go from row 0, so the throwing handler must not run.
  UserInput::GridSelectCell(*form, "dbgTeste", 0, kKind);
  key(VK_HOME);
  UserInput::GridWheel(*form, "dbgTeste", -1);
  EXPECT_TRUE(errors().empty());
  EXPECT_EQ(grid->SelectedIndex(), kKind);
  EXPECT_EQ(code()->AsString(), "05");
}

TEST_F(DbGridTest, CtrlDeleteAsksBeforeDeleting) {
  // answer fills the dialog queue before the key is pressed. It is null where no question may
  // appear: without dgConfirmDelete the row goes at once, and on a read-only grid nothing is asked
  // or deleted.
  struct Case {
    const char* label;
    bool confirm;
    std::function<void(HeadlessDialogService&)> answer;
    bool readOnly;
    Strings codes;
    bool asked;
  };
  const Case cases[] = {
      {"confirmed", true, [](HeadlessDialogService& d) { d.Queue(DialogAnswer::Yes()); }, false, {"01", "03"}, true},
      {"refused", true, [](HeadlessDialogService& d) { d.Queue(DialogAnswer::No()); }, false, {"01", "02", "03"}, true},
      {"no confirmation asked", false, nullptr, false, {"01", "03"}, false},
      {"read-only grid", true, nullptr, true, {"01", "02", "03"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    // Clears this one option bit and leaves the others set.
    if (!c.confirm) grid->Options &= ~unsigned(dgConfirmDelete);
    if (c.answer) c.answer(dialogs());
    grid->ReadOnly = c.readOnly;
    cds->Next();
    focusGrid();
    key(VK_DELETE, {ssCtrl});
    EXPECT_EQ(column(kCode), c.codes);
    // Checks the number of dialogs before the first one is read, so a missing question fails here
    // and not on an invalid index.
    ASSERT_EQ(dialogs().Transcript().size(), c.asked ? 1u : 0u);
    if (c.asked) {
      const DialogRecord& asked = dialogs().Transcript()[0];
      EXPECT_EQ(asked.type, mtConfirmation);
      EXPECT_EQ(asked.text, "Excluir o registro?");
      // The answer must have come from the queued one; an unanswered dialog would make the result
      // meaningless.
      EXPECT_FALSE(asked.unanswered);
    }
  }
}

TEST_F(DbGridTest, EscapeDropsTheTypedTextThenCancelsTheRow) {
  focusGrid();
  type("9");
  // The first Escape discards just the editor's text. The row was put into edit by the typing and
  // stays there until the second Escape.
  key(VK_ESCAPE);
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_EQ(cds->State(), TDataSetState::dsEdit);
  EXPECT_EQ(code()->AsString(), "01");
  key(VK_ESCAPE);
  EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);

  // A written value is cancelled with its row; so is an appended row.
  type("9");
  // Return writes "9" and closes the editor, so a single Escape is enough to cancel the row and
  // bring back "01".
  key(VK_RETURN);
  EXPECT_EQ(code()->AsString(), "9");
  key(VK_ESCAPE);
  EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(code()->AsString(), "01");
  cds->Last();
  key(VK_DOWN);
  ASSERT_EQ(grid->RowCount(), 4);
  // An unposted appended row disappears on cancel, taking the count from four back to three.
  key(VK_ESCAPE);
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
}

TEST_F(DbGridTest, EllipsisButtonRunsOnEditButtonClick) {
  struct Case {
    const char* label;
    int column;
    bool editing;
    bool runs;
  };
  const Case cases[] = {
      {"ellipsis column", kValue, true, true},
      {"column without a button", kCode, true, false},
      {"pick-list column", kKind, true, false},
      {"editing switched off", kValue, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    int runs = 0;
    grid->OnEditButtonClick = [&](TObject* sender) {
      EXPECT_EQ(sender, grid);
      ++runs;
    };
    grid->SetSelectedIndex(c.column);
    // Done after the column is selected: the column still has its ellipsis style, but a grid that
    // does not edit offers no button.
    if (!c.editing) grid->Options &= ~unsigned(dgEditing);
    UserInput::GridEditButton(*form, "dbgTeste");
    EXPECT_EQ(runs == 1, c.runs);
    // No case focuses the grid beforehand, so pressing in the button's place must itself bring the
    // focus, even when no handler runs.
    EXPECT_EQ(form->ActiveControl(), grid);
  }
}

TEST_F(DbGridTest, TitleClickPassesItsColumn) {
  Strings clicked;
  grid->OnTitleClick = [&](TColumn* c) { clicked.push_back(fieldName(c)); };
  UserInput::GridTitleClick(*form, "dbgTeste", kKind);
  // A hidden column has no title to click, so the list keeps its single entry. The selection also
  // stays on CODE, because a title click reports its column without selecting it.
  UserInput::GridTitleClick(*form, "dbgTeste", kHidden);
  EXPECT_EQ(clicked, (Strings{"KIND"}));
  EXPECT_EQ(grid->SelectedIndex(), kCode);
  // With the titles switched off, even a visible column has nothing to click.
  grid->Options &= ~unsigned(dgTitles);
  UserInput::GridTitleClick(*form, "dbgTeste", kValue);
  EXPECT_EQ(clicked, (Strings{"KIND"}));
}

TEST_F(DbGridTest, PickListItemIsPendingUntilTheCellIsLeft) {
  logEvents();
  grid->SetSelectedIndex(kKind);
  focusGrid();
  // Drops the column events caused by selecting KIND, so the log starts with the pick.
  log.clear();
  // Item 1 is the second entry, "Descontar". The pick behaves like typed text: it opens the editor
  // and puts the row into edit while the field keeps "A". Tab then writes it through OnSetText,
  // which stores "D", and the cell shows "Descontar" again through OnGetText.
  grid->UserPickListItem(1);
  EXPECT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditorText(), "Descontar");
  EXPECT_EQ(cds->State(), TDataSetState::dsEdit);
  EXPECT_EQ(kind()->AsString(), "A");
  key(VK_TAB);
  // The store conversion of the field took the item's text.
  EXPECT_EQ(log, (Strings{"Change:KIND=D", "ColExit:KIND", "ColEnter:VALUE"}));
  EXPECT_EQ(grid->CellText(0, kKind), "Descontar");
  // A column without a pick list takes no pick.
  grid->UserPickListItem(0);
  EXPECT_FALSE(grid->EditorMode());
  grid->SetSelectedIndex(kKind);
  EXPECT_THROW(grid->UserPickListItem(2), EInvalidOperation);
}

TEST_F(DbGridTest, UserPickInACellListTakesTheFocusAndChangesNothingOnBadInput) {
  // Three outcomes are told apart. A wrong item or a cell without a list reports an error and
  // leaves the focus alone. A read-only column takes the focus without an error. A disabled or
  // hidden grid gets neither focus nor error.
  struct Case {
    const char* label;
    int column;
    const char* item;
    std::function<void(DbGridTest&)> prepare;
    bool picked;          // the editor holds the item and the row is in edit
    const char* focused;  // the control with the focus afterwards
    bool error;           // a dialog says what was wrong
  };
  const Case cases[] = {
      {"an item of the list", kKind, "Descontar", nullptr, true, "dbgTeste", false},
      {"an item that is not in the list", kKind, "Somar", nullptr, false, "edtAntes", true},
      {"a cell without a list", kCode, "Acrescer", nullptr, false, "edtAntes", true},
      // The grid is reached, but the cell cannot be edited.
      {"a read-only column", kKind, "Descontar",
       [](DbGridTest& t) { t.grid->Columns()[kKind]->ReadOnly = true; }, false, "dbgTeste", false},
      {"a disabled grid", kKind, "Descontar", [](DbGridTest& t) { t.grid->SetEnabled(false); },
       false, "edtAntes", false},
      {"a hidden grid", kKind, "Descontar", [](DbGridTest& t) { t.grid->SetVisible(false); },
       false, "edtAntes", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    // Starting on another control makes it visible whether the pick moved the focus; selecting the
    // column by code afterwards does not move it.
    UserInput::Focus(*form, "edtAntes");
    grid->SetSelectedIndex(c.column);
    if (c.prepare) c.prepare(*this);
    UserInput::GridPick(*form, "dbgTeste", c.item);
    EXPECT_EQ(grid->EditorMode(), c.picked);
    EXPECT_EQ(cds->State(), c.picked ? TDataSetState::dsEdit : TDataSetState::dsBrowse);
    if (c.picked) {
      EXPECT_EQ(grid->InplaceEditorText(), c.item);
    }
    ASSERT_NE(form->ActiveControl(), nullptr);
    EXPECT_EQ(form->ActiveControl()->Name, c.focused);
    EXPECT_EQ(errors().size(), c.error ? 1u : 0u);
    // The pick is pending like typed text: the field keeps its code until the cell is left.
    EXPECT_EQ(kind()->AsString(), "A");
  }
  // An unknown grid name is reported as an error. The last case above ends without one, so the
  // single error counted here comes from this call.
  UserInput::GridPick(*form, "dbgNenhuma", "Acrescer");
  EXPECT_EQ(errors().size(), 1u);
}

TEST_F(DbGridTest, LeavingTheGridWritesTheEditorText) {
  // seenOnExit is the CODE value read inside the grid's OnExit. It stays empty where the focus
  // does not leave the grid, that is, for WriteEditorText and Enter.
  struct Case {
    const char* label;
    std::function<void(DbGridTest&)> leave;
    bool editorOpen;
    const char* seenOnExit;
  };
  const Case cases[] = {
      {"focus moves away", [](DbGridTest& t) { UserInput::Focus(*t.form, "edtDepois"); }, false, "9"},
      {"code writes the text (before a post)", [](DbGridTest& t) { t.grid->WriteEditorText(); }, true, ""},
      {"Enter", [](DbGridTest& t) { t.key(VK_RETURN); }, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    logEvents();
    std::string seenOnExit;
    grid->OnExit = [&](TObject*) { seenOnExit = code()->AsString(); };
    focusGrid();
    type("9");
    c.leave(*this);
    EXPECT_EQ(code()->AsString(), "9");
    EXPECT_EQ(grid->EditorMode(), c.editorOpen);
    EXPECT_FALSE(grid->EditorModified());
    // The value is written exactly once, and leaving by focus logs no ColExit: the column stays
    // selected while the grid is without focus.
    EXPECT_EQ(log, (Strings{"Change:CODE=9"}));
    // The grid's exit handler already reads the written value.
    EXPECT_EQ(seenOnExit, c.seenOnExit);
  }
  reset();
  // A field written by code replaces the text pending in the editor of its cell.
  focusGrid();
  type("9");
  // The editor is still open on CODE with "9" pending. The write from code wins: the editor
  // reloads "07" and loses its modified mark, so the old text cannot overwrite the new value
  // later.
  code()->SetAsString("07");
  EXPECT_EQ(grid->InplaceEditorText(), "07");
  EXPECT_FALSE(grid->EditorModified());
}

TEST_F(DbGridTest, FocusExitCancelsAnUntouchedNewRowOnlyWithCancelOnExit) {
  // typed is entered into a row just appended by Down, and an empty string leaves that row
  // untouched. Rows and state tell a cancelled row (3, browsing) from a kept one (4, inserting).
  struct Case {
    const char* label;
    bool cancelOnExit;
    const char* typed;
    TDataSetState state;
    int rows;
    const char* code;
  };
  const Case cases[] = {
      {"untouched row, cancel on exit", true, "", TDataSetState::dsBrowse, 3, "03"},
      {"untouched row, kept", false, "", TDataSetState::dsInsert, 4, ""},
      {"typed row, kept with its text", true, "04", TDataSetState::dsInsert, 4, "04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    if (c.cancelOnExit) grid->Options |= dgCancelOnExit;
    cds->Last();
    focusGrid();
    key(VK_DOWN);
    type(c.typed);
    // Moving the focus writes "04" to the field in the typed case but does not post it, so the
    // data set stays in dsInsert even with dgCancelOnExit set.
    UserInput::Focus(*form, "edtDepois");
    EXPECT_EQ(cds->State(), c.state);
    EXPECT_EQ(grid->RowCount(), c.rows);
    EXPECT_EQ(code()->AsString(), c.code);
  }
}

TEST_F(DbGridTest, EditorModeByCodeShowsTheCellAndWritesOnClose) {
  grid->SetSelectedIndex(kKind);
  // The grid does not have the focus yet. Opening by code must not touch the data, or merely
  // showing a cell would put its row into edit; that happens at the first typed character.
  grid->SetEditorMode(true);
  // Opening shows the edit text without putting the row into edit.
  EXPECT_TRUE(grid->EditorMode());
  EXPECT_EQ(grid->InplaceEditorText(), "Acrescer");
  EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
  focusGrid();
  type("D");
  EXPECT_EQ(cds->State(), TDataSetState::dsEdit);
  // Closing by code writes the pending text, unlike Escape, which discards it.
  grid->SetEditorMode(false);
  EXPECT_EQ(kind()->AsString(), "D");
  EXPECT_FALSE(grid->EditorMode());
  // A read-only column has no editor to show.
  grid->SetSelectedIndex(kName);
  grid->SetEditorMode(true);
  EXPECT_FALSE(grid->EditorMode());
}

TEST_F(DbGridTest, DrawingRunsOnDrawColumnCellOnTheDrawnRow) {
  // What the handler saw during one call: the cell, its column and the field's value at that
  // moment. It is recorded there because the value goes back to the current record once drawing
  // ends.
  struct Drawn {
    TRect rect;
    int dataCol;
    std::string field;
    std::string value;
  };
  struct Case {
    const char* label;
    bool defaultDrawing;
    bool handler;
    int row;
    int column;
    // Default drawing fills the background and then draws the text; the handler adds one more
    // fill. Fill, text, fill therefore proves that the handler ran last, and a lone fill that it
    // replaced the default drawing.
    std::vector<CanvasOp::Kind> ops;
    const char* text;
  };
  const TRect rect{30, 17, 90, 34};
  const Case cases[] = {
      {"handler after the default drawing", true, true, 2, kCode,
       {CanvasOp::Kind::FillRect, CanvasOp::Kind::TextRect, CanvasOp::Kind::FillRect}, "03"},
      {"handler alone", false, true, 1, kKind, {CanvasOp::Kind::FillRect}, ""},
      {"default drawing alone", true, false, 1, kValue, {CanvasOp::Kind::FillRect, CanvasOp::Kind::TextRect}, "2,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    reset();
    std::vector<Drawn> drawn;
    grid->DefaultDrawing = c.defaultDrawing;
    if (c.handler) {
      grid->OnDrawColumnCell = [&](TObject*, const TRect& r, int dataCol, TColumn* column, TGridDrawState) {
        drawn.push_back({r, dataCol, column->FieldName, column->Field()->AsString()});
        grid->Canvas.FillRect(r);
      };
    }
    grid->DrawCell(c.row, c.column, rect, 0);
    const std::vector<CanvasOp>& ops = grid->Canvas.Operations();
    // The sizes must match before the loop uses the same index on both lists.
    ASSERT_EQ(ops.size(), c.ops.size());
    for (std::size_t i = 0; i < ops.size(); ++i) {
      EXPECT_EQ(ops[i].kind, c.ops[i]);
      EXPECT_EQ(ops[i].rect, rect);
      if (ops[i].kind == CanvasOp::Kind::TextRect) {
        EXPECT_EQ(ops[i].text, c.text);
      }
    }
    if (c.handler) {
      ASSERT_EQ(drawn.size(), 1u);
      EXPECT_EQ(drawn[0].rect, rect);
      EXPECT_EQ(drawn[0].dataCol, c.column);
      EXPECT_EQ(drawn[0].field, grid->Columns()[c.column]->FieldName);
      // The handler read the drawn row's value, not the current record's.
      EXPECT_EQ(drawn[0].value, grid->Columns()[c.column]->Field()->DataType() == FieldType::String
                                    ? (c.row == 2 ? "03" : "D")
                                    : "");
    }
    // After drawing, the fields read the current record again.
    EXPECT_EQ(code()->AsString(), "01");
  }
  reset();
  // The row being edited is drawn from its pending values; the rows after an insert shift.
  cds->Edit();
  code()->SetAsString("09");
  // No handler is attached after the reset, so two operations are expected: the fill, in the
  // highlight colour because of gdSelected, and the text with the unposted "09".
  grid->DrawCell(0, kCode, rect, gdSelected);
  ASSERT_EQ(grid->Canvas.Operations().size(), 2u);
  EXPECT_EQ(grid->Canvas.Operations()[1].text, "09");
  EXPECT_EQ(grid->Canvas.Operations()[0].brushColor, clHighlight);
  cds->Cancel();
  cds->Insert();
  EXPECT_EQ(column(kCode), (Strings{"", "01", "02", "03"}));
  // The insert before the first record makes four rows, 0 to 3, so row 4 is the first one out of
  // range.
  EXPECT_THROW(grid->DrawCell(4, kCode, rect, 0), EInvalidOperation);
}
