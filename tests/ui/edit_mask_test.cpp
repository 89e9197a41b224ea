/*
 * Checks masked text entry at two levels, through TMaskEdit controls on a form fed with simulated
 * keys, and through EditBuffer and MaskText called directly. A mask has three fields split by
 * semicolons: the pattern, a flag for keeping the literals in Text, and the character shown at
 * open positions. Text is the value that code reads and EditText is what the user sees.
 */
#include "ui/edit_mask.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui/mask_edit.h"
#include "ui/user_input.h"
#include "ui_fixture.h"

class MaskEditTest : public UiTest {};

TEST_F(MaskEditTest, TypingFillsInputPositionsAndSkipsLiterals) {
  struct Case {
    const char* mask;
    const char* typed;
    const char* text;      // what data links read
    const char* editText;  // what the user sees
  };
  // With 0 in the middle field Text holds just the entered characters, with 1 the literals too, as
  // the two 999.999.999-99 rows show. Characters that do not fit are dropped without using up a
  // position, so "1a2" gives "12", and input past the last position is ignored. > and < force the
  // case of letters. A backslash makes the next character a literal, so typing "45" into the last
  // masks shows 9.45.
  const Case cases[] = {
      {"99;0; ", "12", "12", "12"},
      {"99;0; ", "1a2", "12", "12"},
      {"99;0; ", "123", "12", "12"},
      {"99;0; ", "7", "7", "7 "},
      {"9.9.9.99.999;0;_", "11101001", "11101001", "1.1.1.01.001"},
      {"9.9.9.99.999;0;_", "111", "111", "1.1.1.__.___"},
      {"99.999.999/9999-99;0;_", "12345678000195", "12345678000195", "12.345.678/0001-95"},
      {"999.999.999-99;0;_", "1234x5678909", "12345678909", "123.456.789-09"},
      {"999.999.999-99;1;_", "12345678909", "123.456.789-09", "123.456.789-09"},
      {">LL;0;_", "ab", "AB", "AB"},
      {"<LL;0;_", "AB", "ab", "ab"},
      {"LL;0;_", "a1b", "ab", "ab"},
      {"AA;0;_", "a-1", "a1", "a1"},
      {"\\9\\.99;0;_", "45", "45", "9.45"},
      {"\\9\\.99;1;_", "45", "9.45", "9.45"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " <- " + c.typed);
    form->Show();
    auto* med = make<TMaskEdit>("medTeste");
    med->SetEditMask(c.mask);
    UserInput::Focus(*form, "medTeste");
    UserInput::Type(*form, c.typed);
    EXPECT_EQ(med->Text(), c.text);
    EXPECT_EQ(med->EditText(), c.editText);
    // The control goes before the next case creates another one under the same name, since Focus
    // finds it by name.
    delete med;
  }
}

TEST_F(MaskEditTest, BackspaceBlanksThePreviousInputPosition) {
  auto* med = make<TMaskEdit>("medConta");
  med->SetEditMask("9.9.9.99.999;0;_");
  UserInput::Focus(*form, "medConta");
  UserInput::Type(*form, "1110");
  EXPECT_EQ(med->EditText(), "1.1.1.0_.___");
  UserInput::Key(*form, VK_BACK);
  EXPECT_EQ(med->EditText(), "1.1.1.__.___");
  // The next backspace skips the literal back to the digit before it.
  UserInput::Key(*form, VK_BACK);
  EXPECT_EQ(med->EditText(), "1.1._.__.___");
  EXPECT_EQ(med->Text(), "11");
}

TEST_F(MaskEditTest, SettingTextByCodeShowsLiteralsAndEmptyIsEmpty) {
  auto* med = make<TMaskEdit>("medDoc");
  med->SetEditMask("99.999.999/9999-99");  // literals kept (the default)
  EXPECT_EQ(med->Text(), "") << "a mask with nothing typed has an empty text";
  // The literals in the given text are matched to those of the mask and not taken as input, so the
  // string comes back unchanged.
  med->SetText("12.345.678/0001-95");
  EXPECT_EQ(med->EditText(), "12.345.678/0001-95");
  EXPECT_EQ(med->Text(), "12.345.678/0001-95");
}

TEST_F(MaskEditTest, RequiredPositionsRefuseToLeaveHalfFilled) {
  auto* med = make<TMaskEdit>("medObrig");
  auto* other = make<TMaskEdit>("medOutro");
  // 0 marks a digit that has to be entered, where 9 would let the position stay open.
  med->SetEditMask("00;0;_");
  UserInput::Focus(*form, "medObrig");
  // One digit of two: leaving is refused with one message. The caret keeps its place, so the "2"
  // typed afterwards completes the mask and the next move goes through.
  UserInput::Type(*form, "1");
  UserInput::Focus(*form, "medOutro");
  EXPECT_EQ(form->ActiveControl(), med);
  ASSERT_EQ(messages().size(), 1u);
  UserInput::Type(*form, "2");
  UserInput::Focus(*form, other);
  EXPECT_EQ(form->ActiveControl(), other);
}

TEST(MaskText, ShowsLiteralsForRawText) {
  EXPECT_EQ(MaskText("9.9.9.99.999;0;_", "11101001"), "1.1.1.01.001");
  // Five positions stay open and show as blanks, because the last field of this mask is a blank.
  EXPECT_EQ(MaskText("9.9.9.99.999;0; ", "111"), "1.1.1.  .   ");
  EXPECT_EQ(MaskText("", "abc"), "abc");
  EXPECT_EQ(MaskText("99;0; ", "05"), "05");
}

TEST(EditBufferClick, AClickPastTheEnteredTextOfAMaskStopsAfterTheLastEnteredCharacter) {
  struct Case { const char* mask; const char* text; int click; int caret; };
  const Case cases[] = {
      {"99;0; ", "", 2, 0},            // an empty two-digit code: typing starts at the left
      {"99;0; ", "1", 2, 1},           // after the one digit entered
      {"99;0; ", "12", 1, 1},          // a click inside what was entered stays where it is
      {"9.9.99;0;_", "12", 6, 3},      // literals count: right after the second digit
      {"", "abc", 2, 2},               // a plain text keeps the clicked position
      {"", "abc", 9, 3},               // past the end of a plain text: at its end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " / " + c.text);
    EditBuffer buffer;
    buffer.SetMask(c.mask);
    buffer.SetText(c.text);
    buffer.PlaceCaretByClick(c.click);
    EXPECT_EQ(buffer.SelStart(), c.caret);
    EXPECT_EQ(buffer.SelLength(), 0);
  }
  // Typing after such a click fills the mask from the caret.
  EditBuffer code;
  code.SetMask("99;0; ");
  code.PlaceCaretByClick(2);
  EXPECT_TRUE(code.Type(U'0'));
  EXPECT_TRUE(code.Type(U'1'));
  EXPECT_EQ(code.Text(), "01");
}

TEST(EditBufferTexts, TheTextsFollowEveryChangeAlsoWhenAnEarlierTextIsSetAgain) {
  // One buffer through a sequence of changes; after each, both texts and whether the last
  // SetText reported a change must match a buffer built from scratch.
  EditBuffer buffer;
  bool changed = false;
  // Builds a step that stores SetText's result in changed. text is copied because the parameter is
  // gone by the time the step runs; buffer and changed are captured by reference and outlive the
  // steps.
  const auto set = [&](const char* text) { return [&, text] { changed = buffer.SetText(text); }; };
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* text;
    const char* editText;
    bool changedBySet;  // what the step's SetText returned (false for other steps)
  };
  // Each step starts from the buffer the one before left. Steps that do not call SetText clear
  // changed first, or an earlier true would still be there. The delete turns 1.2 into _.2, and
  // Text becomes " 2" with a leading blank that keeps the 2 in its position. "12x" reports no
  // change, as the x does not fit the mask.
  const Step steps[] = {
      {"a first text", set("12"), "12", "12", true},
      {"the same text again", set("12"), "12", "12", false},
      {"typed after it", [&] { changed = false; buffer.SetSelStart(2); buffer.Type(U'3'); },
       "123", "123", false},
      {"the earlier text again after typing", set("12"), "12", "12", true},
      {"a backspace", [&] { changed = false; buffer.SetSelStart(2); buffer.Backspace(); }, "1", "1",
       false},
      {"the earlier text again after a backspace", set("12"), "12", "12", true},
      {"a mask over the same text", [&] { changed = false; buffer.SetMask("9.9;0;_"); }, "12",
       "1.2", false},
      {"the same text under the mask", set("12"), "12", "1.2", false},
      {"a delete under the mask", [&] { changed = false; buffer.SetSelStart(0); buffer.DeleteForward(); },
       " 2", "_.2", false},
      {"the earlier text again under the mask", set("12"), "12", "1.2", true},
      {"another text that shows the same", set("12x"), "12", "1.2", false},
      {"typing over a selection", [&] { changed = false; buffer.SelectAll(); buffer.Type(U'7'); },
       "7", "7._", false},
      {"the mask taken away", [&] { changed = false; buffer.SetMask(""); }, "7", "7", false},
      {"accented text", set("Ação"), "Ação", "Ação", true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(buffer.Text(), step.text);
    EXPECT_EQ(buffer.EditText(), step.editText);
    EXPECT_EQ(changed, step.changedBySet);
    // Mask and Text alone must be enough to rebuild what is shown.
    EditBuffer fresh;
    fresh.SetMask(buffer.Mask());
    fresh.SetText(buffer.Text());
    EXPECT_EQ(fresh.EditText(), buffer.EditText());
  }
}
