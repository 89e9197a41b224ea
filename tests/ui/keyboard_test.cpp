/*
 * Sends simulated keys and pastes to a form and checks which handlers see them, in what order, and
 * what text, caret and selection are left. UserInput addresses the form, not a control, so the
 * outcome depends on the focus: the fixture focuses an edit before a test body runs, and a test
 * about another control has to focus that one itself. Handlers report into a log, a counter or a
 * list that must be cleared between steps for a comparison to cover one step. The menu tests check
 * that a menu takes keys ahead of the focused edit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/edit.h"
#include "ui/memo.h"
#include "ui/menu.h"
#include "ui/user_input.h"
#include "ui_fixture.h"

namespace {

// An edit whose data set refuses changes.
class ReadOnlyDataEdit : public TEdit {
 public:
  using TEdit::TEdit;
  bool CanModify() const override { return false; }
};

}  // namespace

class KeyboardTest : public UiTest {
 protected:
  // The base call comes first because it creates the form that make places the edit on.
  void SetUp() override {
    UiTest::SetUp();
    edt = make<TEdit>("edtNome");
    edt->SetFocus();
  }
  TEdit* edt = nullptr;
  std::vector<std::string> log;
};

TEST_F(KeyboardTest, KeyPreviewLetsTheFormSeeKeysFirstAndSwallowThem) {
  form->KeyPreview = true;
  form->OnKeyDown = [&](TObject* sender, WORD& key, TShiftState shift) {
    log.push_back("form.down " + std::string(sender == form ? "form" : "?"));
    // The key is passed by reference, and setting it to 0 ends its way: Ctrl+F10 stops at the
    // form, while plain F10 goes on to the edit.
    if (key == VK_F10 && shift.Contains(ssCtrl)) key = 0;
  };
  edt->OnKeyDown = [&](TObject*, WORD&, TShiftState) { log.push_back("edit.down"); };
  form->OnKeyPress = [&](TObject*, char&) { log.push_back("form.press"); };
  edt->OnKeyPress = [&](TObject*, char&) { log.push_back("edit.press"); };

  UserInput::Key(*form, VK_F10, {ssCtrl});
  EXPECT_EQ(log, (std::vector<std::string>{"form.down form"}));
  log.clear();
  UserInput::Key(*form, VK_F10);
  EXPECT_EQ(log, (std::vector<std::string>{"form.down form", "edit.down"}));
  log.clear();
  // A typed character makes two rounds, key down and then key press, and with KeyPreview the form
  // comes before the edit in both.
  UserInput::Type(*form, "a");
  EXPECT_EQ(log, (std::vector<std::string>{"form.down form", "edit.down", "form.press", "edit.press"}));
  log.clear();
  form->KeyPreview = false;
  UserInput::Type(*form, "b");
  EXPECT_EQ(log, (std::vector<std::string>{"edit.down", "edit.press"}));
  EXPECT_EQ(edt->Text(), "ab");
}

TEST_F(KeyboardTest, OnKeyPressMayChangeOrDropTheKey) {
  edt->OnKeyPress = [](TObject*, char& key) {
    // 'a' is 97 and becomes 65, 'A'. Without the range test '-' (45) would turn into 13 and slip
    // past the comparison with '-' below.
    if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 32);
    if (key == '-') key = 0;
  };
  int changes = 0;
  edt->OnChange = [&](TObject*) { ++changes; };
  UserInput::Type(*form, "ab-c");
  EXPECT_EQ(edt->Text(), "ABC");
  EXPECT_EQ(changes, 3) << "a dropped key changes nothing";
}

TEST_F(KeyboardTest, BackspaceDeletesTheSelectionOrTheCharacterBeforeTheCaret) {
  UserInput::Type(*form, "Imposto");
  // Typing left the caret at the end, so the final "o" goes.
  UserInput::Key(*form, VK_BACK);
  EXPECT_EQ(edt->Text(), "Impost");
  // Start 1 and length 3 cover "mpo" in "Impost", which leaves "I" and "st" with the caret between
  // them at 1.
  edt->SetSelStart(1);
  edt->SetSelLength(3);
  UserInput::Key(*form, VK_BACK);
  EXPECT_EQ(edt->Text(), "Ist");
  EXPECT_EQ(edt->SelStart(), 1);
  edt->SetSelStart(0);
  UserInput::Key(*form, VK_BACK);
  EXPECT_EQ(edt->Text(), "Ist") << "nothing before the caret";
  // Delete works forward: with the caret at 0 it takes the "I" that Backspace could not reach.
  UserInput::Key(*form, VK_DELETE);
  EXPECT_EQ(edt->Text(), "st");
}

TEST_F(KeyboardTest, TypingReplacesTheSelectionAndStopsAtMaxLength) {
  edt->SetMaxLength(4);
  UserInput::Type(*form, "abcdef");
  EXPECT_EQ(edt->Text(), "abcd");
  // The edit is full at 4 characters, yet typing works because the replaced selection makes room
  // first.
  edt->SelectAll();
  UserInput::Type(*form, "xy");
  EXPECT_EQ(edt->Text(), "xy");
  // In UTF-8 these 4 characters take 6 bytes. Caret and selection positions count characters too,
  // so 4 is the end of the text.
  edt->SetText("ação");
  edt->SetSelStart(4);
  UserInput::Type(*form, "ç");
  EXPECT_EQ(edt->Text(), "ação") << "MaxLength counts characters, not bytes";
  // Characters 1 and 2 are "çã". Replacing them with one "ç" gives 3 characters, within the limit
  // of 4.
  edt->SetSelStart(1);
  edt->SetSelLength(2);
  UserInput::Type(*form, "ç");
  EXPECT_EQ(edt->Text(), "aço");
}

// Pasting, like typing, keeps to MaxLength (in characters), and so does text set by code.
TEST_F(KeyboardTest, PastedTextAndTextSetByCodeKeepToMaxLength) {
  struct Case {
    const char* what;
    // 0 sets no limit, as the rows that keep 7 characters show.
    int maxLength;
    const char* mask;
    TEditCharCase charCase;
    const char* before;
    int selStart;
    int selLength;
    bool byCode;  // SetText instead of a paste
    const char* text;
    const char* after;
    int caret;
  };
  // In the second row "abcdef" loses "bc", which leaves 4 characters and room for 2 under the
  // limit of 6. So "XY" goes in, "ZW" is cut and the caret stands behind the insert at 3. Text set
  // by code is cut in the same way, but the caret stays at 0.
  const Case cases[] = {
      {"pasted into an empty edit", 6, "", ecNormal, "", 0, 0, false, "Ação fiscal", "Ação f", 6},
      {"pasted over a selection", 6, "", ecNormal, "abcdef", 1, 2, false, "XYZW", "aXYdef", 3},
      {"pasted into a full edit", 4, "", ecNormal, "ação", 4, 0, false, "x", "ação", 4},
      {"pasted up to a line break", 0, "", ecNormal, "", 0, 0, false, "linha 1\nlinha 2",
       "linha 1", 7},
      {"pasted in upper case", 0, "", ecUpperCase, "", 0, 0, false, "ção", "ÇÃO", 3},
      {"pasted through a mask", 0, "99;0; ", ecNormal, "", 0, 0, false, "1a2", "12", 2},
      {"set by code", 6, "", ecNormal, "", 0, 0, true, "Ação fiscal", "Ação f", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The limit is lifted before the starting text is set, since SetText obeys it too and the
    // limit of the previous row could cut that text. The limit of this row follows once the text
    // is in place.
    edt->SetMaxLength(0);
    edt->SetEditMask(c.mask);
    edt->SetCharCase(c.charCase);
    edt->SetText(c.before);
    edt->SetMaxLength(c.maxLength);
    edt->SetSelStart(c.selStart);
    edt->SetSelLength(c.selLength);
    if (c.byCode) {
      edt->SetText(c.text);
    } else {
      UserInput::Paste(*form, c.text);
    }
    EXPECT_EQ(edt->Text(), c.after);
    EXPECT_EQ(edt->SelStart(), c.caret);
    EXPECT_EQ(edt->SelLength(), 0);
  }
}

TEST_F(KeyboardTest, CharCaseAndReadOnly) {
  edt->SetCharCase(ecUpperCase);
  UserInput::Type(*form, "ção");
  EXPECT_EQ(edt->Text(), "ÇÃO");
  // ReadOnly stops both ways of changing the text here, the typed character and Backspace.
  edt->ReadOnly = true;
  UserInput::Type(*form, "x");
  UserInput::Key(*form, VK_BACK);
  EXPECT_EQ(edt->Text(), "ÇÃO");

  // The refusal comes from CanModify this time, with no ReadOnly set by the test. OnChange must
  // stay silent as well, so the typed letters leave no trace.
  auto* locked = make<ReadOnlyDataEdit>("dbeTravado");
  locked->SetFocus();
  bool changed = false;
  locked->OnChange = [&](TObject*) { changed = true; };
  UserInput::Type(*form, "abc");
  EXPECT_EQ(locked->Text(), "");
  EXPECT_FALSE(changed);
}

TEST_F(KeyboardTest, UserTypingMarksModifiedButCodeDoesNot) {
  edt->SetText("x");
  EXPECT_FALSE(edt->Modified);
  UserInput::Type(*form, "y");
  EXPECT_TRUE(edt->Modified);
}

TEST_F(KeyboardTest, MenuShortCutsComeBeforeTheControlAndNeedAnAvailableEntry) {
  auto* menu = new TMainMenu(form);
  auto* entry = new TMenuItem(form);
  entry->Caption = "&Confirmar";
  entry->ShortCut = ShortCut(VK_F2, {});
  menu->Items()->Add(entry);
  form->Menu = menu;
  int clicks = 0;
  entry->OnClick = [&](TObject*) { ++clicks; };
  edt->OnKeyDown = [&](TObject*, WORD&, TShiftState) { log.push_back("edit.down"); };
  UserInput::Key(*form, VK_F2);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());
  // With its entry disabled, F2 is no longer taken by the menu and reaches the edit: the click
  // count stays at 1 and the log gets its first line.
  entry->SetEnabled(false);
  UserInput::Key(*form, VK_F2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(KeyboardTest, AltLettersOpenTheMenuAndLettersChooseItsEntries) {
  auto* menu = new TMainMenu(form);
  form->Menu = menu;
  std::vector<std::string> clicked;
  auto entry = [&](TMenuItem* parent, const char* name, const char* caption) {
    auto* item = new TMenuItem(form);
    item->Name = name;
    item->Caption = caption;
    // The item pointer is captured by value because the local variable ends with this call, while
    // the handler runs later. The list outlives the loop below and is captured by reference.
    item->OnClick = [&clicked, item](TObject*) { clicked.push_back(item->Name); };
    parent->Add(item);
    return item;
  };
  // The letter after "&" is the accelerator. O is used twice, for Operação in the bar and for
  // Formulário inside Páginas, so its meaning depends on which menu is open.
  TMenuItem* operacao = entry(menu->Items(), "mnuOperacao", "&Operação");
  entry(operacao, "mnuIncluir", "&Incluir");
  entry(operacao, "mnuAlterar", "A&lterar")->SetEnabled(false);
  entry(operacao, "mnuLinha", "-");
  TMenuItem* paginas = entry(operacao, "mnuPaginas", "&Páginas");
  entry(paginas, "mnuFormulario", "F&ormulário");
  entry(menu->Items(), "mnuSair", "&Sair");
  entry(menu->Items(), "mnuAjuda", "&Ajuda")->SetVisible(false);

  struct Press {
    WORD key;
    TShiftState shift;
  };
  const TShiftState alt{ssAlt};
  struct Case {
    const char* label;
    std::vector<Press> keys;
    const char* typed;  // characters typed after the keys
    std::vector<std::string> clicked;
    const char* open;   // the open menu afterwards, or nullptr
    const char* editText;  // what reached the focused edit
  };
  // In the row with Alt+O, P, O the first key opens mnuOperacao, P opens the list of mnuPaginas,
  // and the second O clicks mnuFormulario, which closes the menu. A letter with no usable entry
  // leaves the menu open and is still kept from the edit.
  const Case cases[] = {
      {"Alt+O opens Operação", {{'O', alt}}, "", {}, "mnuOperacao", ""},
      {"then I chooses Incluir and closes", {{'O', alt}, {'I', {}}}, "", {"mnuIncluir"}, nullptr,
       ""},
      {"the letter may come with Alt", {{'O', alt}, {'I', alt}}, "", {"mnuIncluir"}, nullptr, ""},
      {"a typed letter chooses too", {{'O', alt}}, "i", {"mnuIncluir"}, nullptr, ""},
      {"a disabled entry is not chosen", {{'O', alt}, {'L', {}}}, "", {}, "mnuOperacao", ""},
      {"an entry with a list opens it", {{'O', alt}, {'P', {}}, {'O', {}}}, "", {"mnuFormulario"},
       nullptr, ""},
      {"a letter of no entry does nothing, not even in the edit", {{'O', alt}}, "z", {},
       "mnuOperacao", ""},
      {"Escape closes, then typing reaches the edit", {{'O', alt}, {VK_ESCAPE, {}}}, "x", {},
       nullptr, "x"},
      {"an entry without a list is clicked at once", {{'S', alt}}, "", {"mnuSair"}, nullptr, ""},
      {"a hidden entry takes no accelerator", {{'A', alt}}, "", {}, nullptr, ""},
      {"Ctrl+Alt is no accelerator", {{'O', TShiftState{ssCtrl, ssAlt}}}, "", {}, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    clicked.clear();
    edt->SetText("");
    // The first row ends with mnuOperacao open. Without this call the next row would begin inside
    // that menu.
    form->CloseMenu();
    for (const Press& p : c.keys) UserInput::Key(*form, p.key, p.shift);
    UserInput::Type(*form, c.typed);
    EXPECT_EQ(clicked, c.clicked);
    // "-" stands for no open menu on both sides, so that a null pointer and a name can be compared
    // as strings. No entry has that as its Name; the separator has it as its Caption.
    EXPECT_EQ(form->OpenMenu() ? form->OpenMenu()->Name : "-", c.open ? c.open : "-");
    EXPECT_EQ(edt->Text(), c.editText);
  }

  // Any input other than a key closes the menu: the letters then reach the edit.
  form->CloseMenu();
  clicked.clear();
  UserInput::Key(*form, 'O', alt);
  // The edit already has the focus, so what counts here is the input itself, not a change of
  // focus.
  UserInput::Focus(*form, "edtNome");
  EXPECT_EQ(form->OpenMenu(), nullptr);
  edt->SetText("");
  UserInput::Type(*form, "i");
  EXPECT_TRUE(clicked.empty());
  EXPECT_EQ(edt->Text(), "i");
}

TEST_F(KeyboardTest, MemoTakesReturnsAsLineBreaks) {
  auto* memo = make<TMemo>("memObs");
  // The fixture left the focus in the edit, where the typed text would otherwise go.
  memo->SetFocus();
  UserInput::Type(*form, "linha 1\nlinha 2");
  EXPECT_EQ(memo->Text(), "linha 1\nlinha 2");
  EXPECT_EQ(memo->Lines().Count(), 2);
  EXPECT_EQ(memo->Lines()[1], "linha 2");
}
