/*
 * Checks a search over rows arranged as a tree, first on SearchTree alone and then through the
 * headless dialog. SearchTree combines a parent list, the open branches and a filter into the row
 * numbers on screen; the dialog plays queued answers against such a tree and records the outcome
 * in a transcript. Both parts use the same ten-row chart, and rows are known by their index in it.
 * Dialog tests queue their steps before calling Search, which works through them and returns the
 * index of the picked row or nothing.
 */
#include "ui/search_tree.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "ui_fixture.h"

namespace {

// A small chart of accounts: code, name; the level "413" is missing, so "41301" hangs from
// "41". Only the eight-digit accounts may be picked.
const std::vector<DialogColumn>& chartColumns() {
  static const std::vector<DialogColumn> columns{{"CDCONTCTBL", "Código", 20, true},
                                                 {"NMCONTCTBL", "Nome", 40, true}};
  return columns;
}

const std::vector<std::vector<std::string>>& chartRows() {
  // The number beside a row is its index, which the parent list, the pickable flags and the
  // expected results all rely on. Inserting a row in the middle shifts them together.
  static const std::vector<std::vector<std::string>> rows{
      {"1", "ATIVO"},                                // 0
      {"11", "ATIVO CIRCULANTE"},                    // 1
      {"113", "TRIBUTOS A RECUPERAR"},               // 2
      {"11301", "IMPOSTOS A RECUPERAR"},             // 3
      {"11301001", "ICMS a Recuperar"},              // 4
      {"11301003", "IPI a Recuperar"},               // 5
      {"4", "DESPESAS"},                             // 6
      {"41", "DESPESAS OPERACIONAIS"},               // 7
      {"41301", "IMPOSTOS E TAXAS"},                 // 8
      {"41301008", "CSLL - Despesa Tributária"},     // 9
  };
  return rows;
}

// The first list gives the parent index of each row, with -1 for the two top rows 0 and 6. Row 8,
// "41301", points to 7, "41". The second list marks rows 4, 5 and 9 as pickable, and the text is
// the message shown when a pick of another row is refused.
SearchTreeShape chartShape() {
  return {{-1, 0, 1, 2, 3, 3, -1, 6, 7, 8},
          {false, false, false, false, true, true, false, false, false, true},
          "Conta contábil deve ser de nível analítico."};
}

SearchTree chartTree() { return SearchTree(chartShape(), chartColumns(), chartRows()); }

using Rows = std::vector<int>;

TEST(SearchTree, StartsClosedAndOpensAndClosesBranches) {
  SearchTree tree = chartTree();
  EXPECT_EQ(tree.ShownRows(), (Rows{0, 6}));
  // -1 asks for the top rows, matching its use in the parent list. Children answers from the
  // shape, so row 3 lists its children while it is itself out of sight.
  EXPECT_EQ(tree.Children(-1), (Rows{0, 6}));
  EXPECT_EQ(tree.Children(3), (Rows{4, 5}));
  tree.Expand(0);
  tree.Expand(1);
  EXPECT_EQ(tree.ShownRows(), (Rows{0, 1, 2, 6}));
  tree.Collapse(0);
  EXPECT_EQ(tree.ShownRows(), (Rows{0, 6}));
  EXPECT_FALSE(tree.Shown(1));
  // A branch opened again shows what was open inside it.
  tree.Expand(0);
  EXPECT_EQ(tree.ShownRows(), (Rows{0, 1, 2, 6}));
  // Reveal opens the rows above 9, namely 6, 7 and 8, and leaves the other open branches as they
  // were.
  tree.Reveal(9);
  EXPECT_EQ(tree.ShownRows(), (Rows{0, 1, 2, 6, 7, 8, 9}));
}

TEST(SearchTree, FilterKeepsTheBranchesOfMatchingRowsAndOpensThem) {
  struct Case {
    const char* filter;
    Rows shown;
  };
  // A row is opened when a match lies below it, not because it matches. "113" matches rows 2 to 5
  // by code, so 2 and 3 open. "despesas" matches 6 and 7, but row 9 says "Despesa" without the
  // final s, so 7 stays closed.
  const Case cases[] = {
      {"", {0, 6}},
      // The rows above a match are shown and opened; its siblings are not kept.
      {"ipi", {0, 1, 2, 3, 5}},
      // Without regard to case, accents included; any shown column.
      {"TRIBUTÁRIA", {6, 7, 8, 9}},
      {"113", {0, 1, 2, 3, 4, 5}},
      // A matching row that holds no match stays closed; its rows are kept below it.
      {"impostos", {0, 1, 2, 3, 6, 7, 8}},
      {"despesas", {6, 7}},
      {"zz", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    // A new tree for each case keeps branches opened for one filter out of the next result.
    SearchTree tree = chartTree();
    tree.SetFilter(c.filter);
    EXPECT_EQ(tree.ShownRows(), c.shown);
  }
}

TEST(SearchTree, RowsBelowAMatchAreKeptAndANewFilterClosesWhatTheLastOneOpened) {
  SearchTree tree = chartTree();
  tree.SetFilter("impostos e");
  EXPECT_EQ(tree.ShownRows(), (Rows{6, 7, 8}));
  // Matching and being kept differ: row 9 lacks the text but is kept because its parent, row 8,
  // matches. Row 0 neither matches nor has a match above or below it.
  EXPECT_TRUE(tree.Matches(8));
  EXPECT_FALSE(tree.Matches(9));
  EXPECT_TRUE(tree.Kept(9));
  EXPECT_FALSE(tree.Kept(0));
  tree.Expand(8);
  EXPECT_EQ(tree.ShownRows(), (Rows{6, 7, 8, 9}));
  // Cleared: the rows the filter opened close, the row the user opened stays open.
  tree.SetFilter("");
  EXPECT_EQ(tree.ShownRows(), (Rows{0, 6}));
  // Opening 6 and 7 brings row 9 into view without another Expand(8), which shows that the user's
  // opening of 8 outlived the filter.
  tree.Expand(6);
  tree.Expand(7);
  EXPECT_EQ(tree.ShownRows(), (Rows{0, 6, 7, 8, 9}));
  // A row the filter opened and the user closed stays closed for that filter.
  tree.SetFilter("ipi");
  tree.Collapse(1);
  EXPECT_EQ(tree.ShownRows(), (Rows{0, 1}));
}

TEST(SearchTree, TypingLetterByLetterShowsWhatTheWholeTextShows) {
  // For "impostos" the first letter alone matches rows 4 and 5 and so opens row 3. The whole word
  // matches row 3 itself and nothing below it, so row 3 has to be closed again by the end.
  for (const std::string text : {"ipi a rec", "impostos", "csll"}) {
    SCOPED_TRACE(text);
    SearchTree typed = chartTree();
    for (std::size_t n = 1; n <= text.size(); ++n) typed.SetFilter(text.substr(0, n));
    SearchTree atOnce = chartTree();
    atOnce.SetFilter(text);
    EXPECT_EQ(typed.ShownRows(), atOnce.ShownRows());
  }
}

TEST(SearchTree, EnterOnARowThatCannotBePickedOpensOrClosesIt) {
  struct Step {
    int row;
    SearchTree::EnterResult result;
    Rows shown;
  };
  // The steps share one tree, so their order matters: each list of shown rows builds on the steps
  // before it. Enter on row 1 closes it because the second step opened it, and picking row 5
  // changes nothing on screen.
  const Step steps[] = {
      {0, SearchTree::EnterResult::Opened, {0, 1, 6}},
      {1, SearchTree::EnterResult::Opened, {0, 1, 2, 6}},
      {2, SearchTree::EnterResult::Opened, {0, 1, 2, 3, 6}},
      {3, SearchTree::EnterResult::Opened, {0, 1, 2, 3, 4, 5, 6}},
      {5, SearchTree::EnterResult::Picked, {0, 1, 2, 3, 4, 5, 6}},
      {1, SearchTree::EnterResult::Closed, {0, 1, 6}},
      {8, SearchTree::EnterResult::Opened, {0, 1, 6}},  // opened inside a closed branch
  };
  SearchTree tree = chartTree();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.row);
    EXPECT_EQ(tree.Enter(step.row), step.result);
    EXPECT_EQ(tree.ShownRows(), step.shown);
  }
  // Row 8 lies under the closed row 6, so its opening did not show in the row list and has to be
  // asked for directly.
  EXPECT_TRUE(tree.Expanded(8));
}

TEST(SearchTree, RefusesAShapeThatDoesNotFitItsRows) {
  SearchTreeShape shorter = chartShape();
  // Nine parents for ten rows.
  shorter.parents.pop_back();
  EXPECT_THROW(SearchTree(shorter, chartColumns(), chartRows()), EInvalidOperation);
  SearchTreeShape outside = chartShape();
  // The last valid index is 9, so 10 is the first one outside.
  outside.parents[3] = 10;
  EXPECT_THROW(SearchTree(outside, chartColumns(), chartRows()), EInvalidOperation);
  SearchTreeShape circle = chartShape();
  // Row 2 hangs from 1 and 1 from 0, so giving 0 the parent 2 closes a loop with no top row.
  circle.parents[0] = 2;
  EXPECT_THROW(SearchTree(circle, chartColumns(), chartRows()), EInvalidOperation);
}

// The headless dialog answers a tree search from the queue, step by step.
class TreeSearchAnswers : public UiTest {
 protected:
  SearchRequest request() const {
    return {"Conta Contábil", chartColumns(), chartRows(), "", "", chartShape()};
  }
  static DialogAnswer enter(const char* code) {
    return DialogAnswer::Tree(DialogAnswer::Kind::TreeEnter, {{"CDCONTCTBL", code}});
  }
  // This is a check rather than an input: the step passes when the row is not on screen and ends
  // the search as a problem when it is.
  static DialogAnswer hidden(const char* code) {
    return DialogAnswer::Tree(DialogAnswer::Kind::TreeHidden, {{"CDCONTCTBL", code}});
  }
  // Returns the first search in the transcript, so a test that runs a second search must clear the
  // transcript before it. Finding none throws, as there is no record to refer to.
  const DialogRecord& search() const {
    for (const DialogRecord& r : dialogs().Transcript()) {
      if (r.kind == DialogRecord::Kind::Search) return r;
    }
    throw std::logic_error("no search in the transcript");
  }
};

TEST_F(TreeSearchAnswers, EnterOpensTheBranchesDownToAnAccountAndPicksIt) {
  // The first four steps open rows 0 to 3, each bringing the next row on screen, and the fifth
  // picks row 5.
  for (const char* code : {"1", "11", "113", "11301", "11301003"}) dialogs().Queue(enter(code));
  EXPECT_EQ(dialogs().Search(request()), std::optional<int>(5));
  EXPECT_FALSE(dialogs().HasUnanswered());
  EXPECT_TRUE(dialogs().QueueEmpty());
  EXPECT_EQ(search().answer, "11301003 | IPI a Recuperar");
  EXPECT_TRUE(messages().empty());
}

TEST_F(TreeSearchAnswers, AStepOnARowNotOnScreenIsAProblemOfTheScript) {
  struct Case {
    const char* what;
    std::vector<DialogAnswer> answers;
  };
  const std::vector<Case> cases = {
      {"inside a closed branch", {enter("11")}},
      {"closed again",
       {DialogAnswer::Tree(DialogAnswer::Kind::TreeExpand, {{"CDCONTCTBL", "1"}}),
        DialogAnswer::Tree(DialogAnswer::Kind::TreeCollapse, {{"CDCONTCTBL", "1"}}),
        enter("11")}},
      {"left out by the filter", {DialogAnswer::TreeFilter("ipi"), enter("11301001")}},
      {"nothing queued", {}},
      {"an answer for another dialog", {DialogAnswer::Yes()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Old records would make search() return the search of an earlier case, and a leftover answer
    // would be played in the next one.
    dialogs().ClearTranscript();
    dialogs().ClearQueue();
    for (const DialogAnswer& a : c.answers) dialogs().Queue(a);
    EXPECT_EQ(dialogs().Search(request()), std::nullopt);
    EXPECT_TRUE(dialogs().HasUnanswered());
    EXPECT_EQ(search().answer, "Cancelar");
  }
  // This looks at the last case of the list, the answer meant for another dialog, so that case has
  // to stay last.
  EXPECT_NE(search().problem.find("não serve"), std::string::npos);
}

TEST_F(TreeSearchAnswers, TheFilterOpensTheBranchOfAMatch) {
  dialogs().Queue(DialogAnswer::TreeFilter("ipi"));
  dialogs().Queue(hidden("11301001"));
  dialogs().Queue(enter("11301003"));
  EXPECT_EQ(dialogs().Search(request()), std::optional<int>(5));
  EXPECT_FALSE(dialogs().HasUnanswered());
}

TEST_F(TreeSearchAnswers, ALookThatARowIsNotOnScreenFailsWhenItIs) {
  // The first look passes because row 1 is still inside the closed row 0. Enter on "1" opens that
  // branch, so the same look then fails and the search returns nothing.
  dialogs().Queue(hidden("11"));
  dialogs().Queue(enter("1"));
  dialogs().Queue(hidden("11"));
  EXPECT_EQ(dialogs().Search(request()), std::nullopt);
  EXPECT_TRUE(dialogs().HasUnanswered());
  EXPECT_NE(search().problem.find("à vista"), std::string::npos);
}

TEST_F(TreeSearchAnswers, APickOfARowThatCannotBePickedIsRefusedAndTheDialogStays) {
  // Refused, then a good pick: the dialog was still open.
  dialogs().Queue(DialogAnswer::PickWhere({{"NMCONTCTBL", "DESPESAS"}}));
  dialogs().Queue(DialogAnswer::PickWhere({{"CDCONTCTBL", "41301008"}}));
  EXPECT_EQ(dialogs().Search(request()), std::optional<int>(9));
  // One search and one error message: the refused pick did not start a second search record.
  ASSERT_EQ(dialogs().Transcript().size(), 2u);
  EXPECT_EQ(dialogs().Transcript()[0].kind, DialogRecord::Kind::Search);
  EXPECT_EQ(dialogs().Transcript()[1].type, mtError);
  EXPECT_EQ(dialogs().Transcript()[1].text, "Conta contábil deve ser de nível analítico.");
  EXPECT_FALSE(dialogs().HasUnanswered());

  // Refused with nothing more queued: the user closes the dialog.
  dialogs().ClearTranscript();
  dialogs().Queue(DialogAnswer::PickWhere({{"CDCONTCTBL", "113"}}));
  EXPECT_EQ(dialogs().Search(request()), std::nullopt);
  EXPECT_EQ(messages(), std::vector<std::string>{"Conta contábil deve ser de nível analítico."});
  // Running out of answers after a refusal counts as the user cancelling, whereas a search that
  // starts with an empty queue is reported as unanswered.
  EXPECT_FALSE(dialogs().HasUnanswered());
  EXPECT_EQ(search().answer, "Cancelar");
}

TEST_F(TreeSearchAnswers, AFlatSearchTakesNoTreeStep) {
  SearchRequest flat = request();
  // Without the shape there are no branches to enter and no flags to refuse a pick, so row 2,
  // refused above, is accepted at the end of this test.
  flat.tree.reset();
  dialogs().Queue(enter("1"));
  EXPECT_EQ(dialogs().Search(flat), std::nullopt);
  EXPECT_TRUE(dialogs().HasUnanswered());
  // A pick of any row of a flat list is taken.
  dialogs().ClearTranscript();
  dialogs().ClearQueue();
  dialogs().Queue(DialogAnswer::PickWhere({{"CDCONTCTBL", "113"}}));
  EXPECT_EQ(dialogs().Search(flat), std::optional<int>(2));
}

}  // namespace
