/*
 * Checks the lookup button and the search functions behind it against a small SQLite chart of
 * accounts. A click runs OnBeforePesq, opens the data set, shows a list or a tree and, after a
 * pick, runs OnAfterPesq with the query on the picked row. Dialogs take their answers from a queue
 * that has to be filled before the click, and leave a transcript that the tests read afterwards.
 * The last test covers a page control, which has no part in the lookup.
 */
#include "brv/btn_pesquisa.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "brv/ado_ib_query.h"
#include "brv/borvane.h"
#include "brv/custom_page_control98.h"
#include "brv/pesquisa.h"
#include "brv/procura.h"
#include "dataset/data_source.h"
#include "dataset/field.h"
#include "support/headless_app.h"
#include "support/test_database.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/tab_sheet.h"
#include "ui/user_input.h"

namespace {

// Holds the form, the query and the button that the lookup tests share. The event handlers note
// their calls in events, so a test can compare the whole sequence at once.
class LookupTest : public ger::test::HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    database = std::make_unique<ger::test::TestDatabase>(ger::sql::DatabaseKind::SQLite);
    db = database->connect();
    db->execute("CREATE TABLE CONTCTBL (CDCONTCTBL VARCHAR(20) PRIMARY KEY, "
                "NMCONTCTBL VARCHAR(40), CDNVCONTCTBL VARCHAR(1))");
    db->execute("INSERT INTO CONTCTBL VALUES ('1', 'Ativo', '1'), ('11101001', 'Caixa', '5'), "
                "('111', 'Disponível', '3')");

    form = new TForm(Application);
    form->Name = "frmTeste";
    edit = new TEdit(form);
    edit->Name = "dbeConta";
    edit->SetParent(form);
    query = new TADOIBQuery(form);
    query->Name = "qryContCtbl";
    query->SetConnection(db.get());
    // Tests insert rows through db; with the cache on, the query might not see them.
    query->UseCache = false;
    // The code parameter is not set by the button's handlers, so in most lookups P_TCDCONTCTBL
    // decides alone: 'T' lists all accounts, an empty text none.
    query->SQL.Default.Assign({"SELECT CDCONTCTBL, NMCONTCTBL FROM CONTCTBL",
                               "WHERE ((CDCONTCTBL = :P_CDCONTCTBL) OR (:P_TCDCONTCTBL = 'T'))",
                               "ORDER BY CDCONTCTBL"});
    source = new TDataSource(form);
    source->SetDataSet(query);
    button = new TBtnPesquisa(form);
    button->Name = "btpConta";
    button->SetParent(form);
    button->Associate = edit;
    button->DataSource = source;
    button->Title = "Conta Contábil";
    button->EmptyError = "Não há conta contábil cadastrada.";
    // Reads allowSearch and all when the click happens, so a test can change them after SetUp. The
    // parameter is set here because this handler runs before the data set is opened.
    button->OnBeforePesq = [this](TObject*, bool& allow) {
      events.push_back("before");
      allow = allowSearch;
      query->ParamByName("P_TCDCONTCTBL").SetAsString(all);
    };
    // Records the code under the cursor, which shows that the query already stands on the picked
    // row.
    button->OnAfterPesq = [this](TObject*) {
      events.push_back("after " + query->FieldByName("CDCONTCTBL")->AsString());
    };
    form->Show();
  }
  void TearDown() override {
    // The query belongs to the form, given as its owner, so the pointer is cleared and not
    // deleted.
    query = nullptr;
    HeadlessAppTest::TearDown();
  }
  // Cursor changes are recorded in the transcript too; they are left out so that tests compare
  // just messages and searches.
  std::vector<DialogRecord::Kind> dialogKinds() {
    std::vector<DialogRecord::Kind> kinds;
    for (const DialogRecord& r : dialogs().Transcript()) {
      if (r.kind != DialogRecord::Kind::Cursor) kinds.push_back(r.kind);
    }
    return kinds;
  }

  // Members are destroyed in reverse order, so the connection goes before the database it came
  // from.
  std::unique_ptr<ger::test::TestDatabase> database;
  std::unique_ptr<ger::sql::Connection> db;
  TForm* form = nullptr;
  TEdit* edit = nullptr;
  TADOIBQuery* query = nullptr;
  TDataSource* source = nullptr;
  TBtnPesquisa* button = nullptr;
  std::vector<std::string> events;
  bool allowSearch = true;
  std::string all = "T";
};

// The refusal comes before the query is opened, so it leaves neither an open data set nor a
// dialog.
TEST_F(LookupTest, BeforeSearchRefusingStopsEverything) {
  allowSearch = false;
  UserInput::Click(*form, button);
  EXPECT_EQ(events, std::vector<std::string>{"before"});
  EXPECT_FALSE(query->Active());
  EXPECT_TRUE(dialogKinds().empty());
}

TEST_F(LookupTest, OpensTheDataSetThenPicksAndRunsAfterSearch) {
  dialogs().Queue(DialogAnswer::PickWhere({{"CDCONTCTBL", "111"}}));
  UserInput::Click(*form, button);
  EXPECT_TRUE(query->Active());
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after 111"}));
  ASSERT_EQ(dialogKinds(), std::vector<DialogRecord::Kind>{DialogRecord::Kind::Search});
  EXPECT_EQ(dialogs().Transcript().back().title, "Conta Contábil");
  // The queued answer was used up, so the dialog really asked for it.
  EXPECT_FALSE(dialogs().HasUnanswered());
}

TEST_F(LookupTest, CancelledSearchRunsNoAfterSearch) {
  dialogs().Queue(DialogAnswer::Cancel());
  UserInput::Click(*form, button);
  EXPECT_EQ(events, std::vector<std::string>{"before"});
}

TEST_F(LookupTest, EmptyListShowsItsMessageAndNoDialog) {
  all = "";  // the code parameter alone matches nothing
  UserInput::Click(*form, button);
  // The message takes the place of the search dialog, and so no answer has to be queued.
  ASSERT_EQ(dialogKinds(), std::vector<DialogRecord::Kind>{DialogRecord::Kind::Message});
  EXPECT_EQ(dialogs().Transcript().back().type, mtInformation);
  EXPECT_EQ(dialogs().Transcript().back().text, "Não há conta contábil cadastrada.");
  EXPECT_EQ(events, std::vector<std::string>{"before"});
}

// An OnClick handler replaces the whole search; not even OnBeforePesq runs.
TEST_F(LookupTest, OwnClickHandlerRunsAlone) {
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  UserInput::Click(*form, button);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(query->Active());
  EXPECT_TRUE(dialogKinds().empty());
}

TEST_F(LookupTest, ValidExRefusesAnAccountOfAnIncompleteLevel) {
  // The settings are shared between tests, so the picture is set back to its default before it is
  // relied on.
  SetSettings(BorvaneSettings{});  // picture 9.9.9.99.999: eight positions
  struct Case {
    const char* code;
    bool accepted;
  };
  const Case cases[] = {
      {"11101001", true},       // complete
      {"1.1.1.01.001", true},   // the same with the picture's literals
      {"111", false},
      {"1", false},
      {"99999999", true},       // not found: left to the caller
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The transcript is emptied for each case, because the count of one dialog below must concern
    // this case alone.
    dialogs().ClearTranscript();
    query->Close();
    std::string stored;
    // The table holds these codes without dots, so the lookup needs "11101001" while ValidEx is
    // given "1.1.1.01.001" as typed.
    for (char ch : std::string(c.code)) {
      if (ch != '.') stored += ch;
    }
    query->ParamByName("P_CDCONTCTBL").SetAsString(stored);
    query->ParamByName("P_TCDCONTCTBL").SetAsString("");
    query->Open();
    if (c.accepted) {
      // Option 1 asks for a complete level and option 3 for the message. The calls below try them
      // apart: with both, a refusal shows the message and throws EAbort; with 1 alone it returns
      // false.
      EXPECT_TRUE(ValidEx(source, 2, c.code, {1, 3}, "", true));
      EXPECT_TRUE(dialogKinds().empty());
    } else {
      EXPECT_THROW(ValidEx(source, 2, c.code, {1, 3}, "", true), EAbort);
      ASSERT_EQ(dialogKinds().size(), 1u);
      EXPECT_EQ(dialogs().Transcript().back().type, mtError);
      EXPECT_EQ(dialogs().Transcript().back().text, "Conta contábil deve ser de nível analítico.");
      // Without the message option the refusal is only the answer.
      EXPECT_FALSE(ValidEx(source, 2, c.code, {1}, "", true));
      // Without the level option any found account passes.
      EXPECT_TRUE(ValidEx(source, 2, c.code, {3}, "", true));
    }
  }
}

TEST_F(LookupTest, ProcuraAndPesquisaListaGoThroughTheDialogs) {
  query->ParamByName("P_TCDCONTCTBL").SetAsString("T");
  query->Open();
  // Rows count from 0, and the codes sort as "1", "111", "11101001", so row 1 is "111".
  dialogs().Queue(DialogAnswer::PickRow(1));
  EXPECT_TRUE(Procura(*query));
  EXPECT_EQ(query->FieldByName("CDCONTCTBL")->AsString(), "111");
  dialogs().Queue(DialogAnswer::Cancel());
  // Cancelling leaves the query on the row picked before.
  EXPECT_FALSE(Procura(*query));
  EXPECT_EQ(query->FieldByName("CDCONTCTBL")->AsString(), "111");

  // The list goes in and comes out through the same variable: a confirmed dialog overwrites "N", a
  // cancelled one leaves the previous "1;111" alone.
  std::string list = "N";
  dialogs().Queue(DialogAnswer::Return("1;111"));
  EXPECT_TRUE(PesquisaLista(source, "CDCONTCTBL", "Contas|Não há conta.", list, false));
  EXPECT_EQ(list, "1;111");
  dialogs().Queue(DialogAnswer::Cancel());
  EXPECT_FALSE(PesquisaLista(source, "CDCONTCTBL", "Contas|Não há conta.", list, false));
  EXPECT_EQ(list, "1;111");
}

TEST_F(LookupTest, PesquisarPositionsOnThePickedRow) {
  dialogs().Queue(DialogAnswer::PickWhere({{"CDCONTCTBL", "11101001"}}));
  // The query is still closed here; the parameter is set first so that Pesquisar finds rows when
  // it opens it.
  query->ParamByName("P_TCDCONTCTBL").SetAsString("T");
  EXPECT_TRUE(Pesquisar(source, "Conta Contábil|Não há conta contábil cadastrada.", false, true));
  EXPECT_EQ(query->FieldByName("NMCONTCTBL")->AsString(), "Caixa");
  const DialogRecord& search = dialogs().Transcript().back();
  EXPECT_EQ(search.kind, DialogRecord::Kind::Search);
  // The dialog title is the part of the text before the bar.
  EXPECT_EQ(search.title, "Conta Contábil");
}

TEST_F(LookupTest, TreeSearchHangsAccountsFromTheirLevelsAndPicksOnlyCompleteOnes) {
  SetSettings(BorvaneSettings{});  // picture 9.9.9.99.999
  // Codes stored with the picture's literals hang from codes stored without them alike; the
  // missing levels 21 and 213 leave "2.1.3.01" under "2".
  db->execute("INSERT INTO CONTCTBL VALUES ('2', 'Passivo', '1'), "
              "('2.1.3.01', 'Impostos a Recolher', '4'), "
              "('2.1.3.01.001', 'ICMS a Recolher', '5')");
  // The tree needs the picture for its levels and the name of the code column; PesqNivCompleto
  // then limits picks to codes that fill the picture.
  button->TipoPesquisa = ptArvore;
  button->TipoPicture = ptContCtbl;
  button->CampoCodigo = "CDCONTCTBL";
  button->PesqNivCompleto = true;
  // A tree answer that presses Enter on the account with this code.
  auto enter = [](const char* code) {
    return DialogAnswer::Tree(DialogAnswer::Kind::TreeEnter, {{"CDCONTCTBL", code}});
  };
  // Enter on an account with others below goes down into it, and on the last level it picks. "11"
  // and "11101" are not in the table, so "111" lies directly under "1" and "11101001" directly
  // under "111".
  for (const char* code : {"1", "111", "11101001"}) dialogs().Queue(enter(code));
  UserInput::Click(*form, button);
  for (const char* code : {"2", "2.1.3.01", "2.1.3.01.001"}) dialogs().Queue(enter(code));
  UserInput::Click(*form, button);
  EXPECT_FALSE(dialogs().HasUnanswered());
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after 11101001", "before",
                                              "after 2.1.3.01.001"}));

  // An account of an incomplete level is refused inside the dialog: nothing is picked.
  events.clear();
  dialogs().ClearTranscript();
  dialogs().Queue(DialogAnswer::PickWhere({{"CDCONTCTBL", "2.1.3.01"}}));
  UserInput::Click(*form, button);
  EXPECT_EQ(events, std::vector<std::string>{"before"});
  // The message follows the search in the transcript, and events holds no "after" entry.
  ASSERT_EQ(dialogKinds(), (std::vector<DialogRecord::Kind>{DialogRecord::Kind::Search,
                                                            DialogRecord::Kind::Message}));
  EXPECT_EQ(dialogs().Transcript().back().text, "Conta contábil deve ser de nível analítico.");
  EXPECT_FALSE(dialogs().HasUnanswered());

  // Without PesqNivCompleto any account is picked.
  button->PesqNivCompleto = false;
  events.clear();
  // The same account as before, now accepted, so the refusal came from PesqNivCompleto and not
  // from the tree.
  dialogs().Queue(DialogAnswer::PickWhere({{"CDCONTCTBL", "2.1.3.01"}}));
  UserInput::Click(*form, button);
  EXPECT_EQ(events, (std::vector<std::string>{"before", "after 2.1.3.01"}));
}

TEST_F(LookupTest, AListButtonShowsAFlatList) {
  // A tree step is no answer for a flat list.
  dialogs().Queue(DialogAnswer::Tree(DialogAnswer::Kind::TreeEnter, {{"CDCONTCTBL", "1"}}));
  UserInput::Click(*form, button);
  // The tree step is left in the queue and no row is picked, so OnAfterPesq does not run.
  EXPECT_TRUE(dialogs().HasUnanswered());
  EXPECT_EQ(events, std::vector<std::string>{"before"});
}

class PageControl98Test : public ger::test::HeadlessAppTest {};

TEST_F(PageControl98Test, SetActivePageFiresNothingWhileATabClickDoes) {
  auto* form = new TForm(Application);
  auto* pages = new TCustomPageControl98(form);
  pages->SetParent(form);
  auto* first = new TTabSheet(form);
  first->SetPageControl(pages);
  auto* second = new TTabSheet(form);
  second->SetPageControl(pages);
  pages->SetActivePage(first);
  form->Show();
  std::vector<std::string> events;
  // The handlers are attached after the first page is set and the form is shown, so events holds
  // nothing from the preparation.
  pages->OnChange = [&](TObject*) { events.push_back("change"); };
  pages->OnChanging = [&](TObject*, bool&) { events.push_back("changing"); };

  pages->SetActivePage(second);
  EXPECT_EQ(pages->ActivePage(), second);
  EXPECT_TRUE(events.empty());

  // A tab click, unlike SetActivePage, asks OnChanging first and reports OnChange afterwards.
  UserInput::ClickTab(*form, first);
  EXPECT_EQ(pages->ActivePage(), first);
  EXPECT_EQ(events, (std::vector<std::string>{"changing", "change"}));
}

}  // namespace
