/*
 * Checks a table of messages whose rows are a key, an optional title and a text, separated by
 * bars. The same rows are read as plain text, filled with values, and shown as dialogs through the
 * headless service, whose transcript gives back what the user would have seen. The fixture fills
 * the table by assignment; the last test fills one through a design property instead.
 */
#include "brv/messages.h"

#include <gtest/gtest.h>

#include "support/headless_app.h"

namespace {

class MessagesTest : public ger::test::HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    // The rows cover each shape the tests need: with a title, without one, with blanks at the end,
    // and with a placeholder.
    msg.Messages.Assign({
        "Encargo|Encargo|Não há encargo cadastrado.",
        "TpOper_Inf|Tipo de Operação deve ser informado.",
        "Cod_inf|Código deve ser informado.",
        "Empresa|Empresa",
        "40|40 - Isenta  ",
        "Exclua_Range|O imposto possui cadastro utilizando range por embalagem na(s) "
        "seguinte(s) regra(s): (%s)",
        "Conf_Exclu_Base|Confirma exclusão?",
    });
  }
  TMessages msg;
};

TEST_F(MessagesTest, MsgMatchesKeysInAnyLetterCase) {
  for (const char* key : {"TpOper_Inf", "TPOPER_INF", "tpoper_inf", "TpOper_inf", "tPoPeR_iNf"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(msg.Msg(key), "Tipo de Operação deve ser informado.");
  }
  EXPECT_EQ(msg.Msg("Cod_Inf"), "Código deve ser informado.");
}

// Msg gives all that follows the first bar. If that holds another bar, it is split into title and
// text: "Encargo|Encargo|Não há..." has the title Encargo. With no second bar the title is empty,
// and Text equals Msg.
TEST_F(MessagesTest, RowsGiveTextTitleAndWholeRest) {
  struct Case {
    const char* key;
    const char* msg;
    const char* title;
    const char* text;
  };
  const Case cases[] = {
      {"Encargo", "Encargo|Não há encargo cadastrado.", "Encargo", "Não há encargo cadastrado."},
      {"Empresa", "Empresa", "", "Empresa"},
      {"40", "40 - Isenta  ", "", "40 - Isenta  "},  // blanks kept
      {"Nao_Existe", "", "", ""},                     // a missing key is empty, not an error
      {"", "", "", ""},
      {"Cod", "", "", ""},                            // a prefix is not the key
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(msg.Msg(c.key), c.msg);
    EXPECT_EQ(msg.Title(c.key), c.title);
    EXPECT_EQ(msg.Text(c.key), c.text);
  }
}

TEST_F(MessagesTest, FormatFillsThePlaceholder) {
  EXPECT_EQ(msg.Format("Exclua_Range", {"001, 002"}),
            "O imposto possui cadastro utilizando range por embalagem na(s) seguinte(s) "
            "regra(s): (001, 002)");
  // A placeholder without a value stays as written, so too few values are not an error.
  EXPECT_EQ(FormatPlaceholders("%s e %s", {"a"}), "a e %s");
  // A doubled percent sign comes out as a single one and uses up no value.
  EXPECT_EQ(FormatPlaceholders("100%% de %s", {"x"}), "100% de x");
}

TEST_F(MessagesTest, ShowMsgReturnsTheQueuedAnswer) {
  struct Case {
    DialogAnswer answer;
    int result;
  };
  const Case cases[] = {{DialogAnswer::Yes(), mrYes}, {DialogAnswer::No(), mrNo}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    dialogs().ClearTranscript();
    // The answer must be queued before ShowMsg runs, because the dialog takes it during the call.
    dialogs().Queue(c.answer);
    // The key is in lower case here while the row has Conf_Exclu_Base, so dialogs find their row
    // as freely as Msg does.
    EXPECT_EQ(msg.ShowMsg("conf_exclu_base", mtConfirmation, {mbYes, mbNo}, 0), c.result);
    ASSERT_EQ(dialogs().Transcript().size(), 1u);
    EXPECT_EQ(dialogs().Transcript()[0].type, mtConfirmation);
    EXPECT_EQ(dialogs().Transcript()[0].text, "Confirma exclusão?");
  }
  // The table compares by name only; this fixes the number itself.
  EXPECT_EQ(mrYes, 6);
}

// No answer is queued here, and a dialog whose only button is OK still returns mrOk.
TEST_F(MessagesTest, ShowMsgOfATitledRowUsesItsTitleAndFillsValues) {
  EXPECT_EQ(msg.ShowMsg("Encargo", mtInformation, {mbOK}, 0), mrOk);
  EXPECT_EQ(msg.ShowMsg("Exclua_Range", mtInformation, {mbOK}, 0, {"003"}), mrOk);
  ASSERT_EQ(dialogs().Transcript().size(), 2u);
  EXPECT_EQ(dialogs().Transcript()[0].title, "Encargo");
  EXPECT_EQ(dialogs().Transcript()[0].text, "Não há encargo cadastrado.");
  EXPECT_NE(dialogs().Transcript()[1].text.find("regra(s): (003)"), std::string::npos);
}

// A design hands the rows over as a list with one text per element. "Messages.Strings" is the
// accepted name; another one is refused with false, not with an exception.
TEST_F(MessagesTest, DesignRowsAreTheMessages) {
  TMessages designed;
  DesignValue rows;
  rows.kind = DesignValue::Kind::List;
  DesignValue one;
  one.text = "Excl|Confirma a exclusão do registro?";
  rows.elements.push_back(one);
  ASSERT_TRUE(designed.SetDesignProperty("Messages.Strings", rows));
  EXPECT_EQ(designed.Msg("EXCL"), "Confirma a exclusão do registro?");
  EXPECT_FALSE(designed.SetDesignProperty("Messages.Text", rows));
}

}  // namespace
