// The search dialog shown as a tree: opening and closing rows, the filter, Enter and OK on rows
// that can and cannot be picked, alone and through the Qt dialog service.

#include "qt/tree_search_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "qt/qt_backend.h"
#include "qt/qt_dialog_service.h"
#include "qt_backend_fixture.h"
#include "ui/application.h"

namespace {

// Handed to the dialog in the request's tree shape and compared with what comes back when a
// heading is refused.
constexpr const char* kRefusal = "Conta contábil deve ser de nível analítico.";

// A small chart of accounts; "413" is missing, so "41301" hangs from "41".
SearchRequest chartRequest() {
  SearchRequest request;
  request.title = "Conta Contábil";
  // The third column is marked as not visible, yet its value is still present in each row below.
  request.columns = {{"CDCONTCTBL", "Código", 20, true}, {"NMCONTCTBL", "Nome", 40, true},
                     {"CDNVCONTCTBL", "", 1, false}};
  request.rows = {{"1", "ATIVO", "1"},
                  {"11", "ATIVO CIRCULANTE", "2"},
                  {"113", "TRIBUTOS A RECUPERAR", "3"},
                  {"11301", "IMPOSTOS A RECUPERAR", "4"},
                  {"11301001", "ICMS a Recuperar", "5"},
                  {"11301003", "IPI a Recuperar", "5"},
                  {"4", "DESPESAS", "1"},
                  {"41", "DESPESAS OPERACIONAIS", "2"},
                  {"41301", "IMPOSTOS E TAXAS", "4"},
                  {"41301008", "CSLL - Despesa Tributária", "5"}};
  // The first list gives each row's parent as an index into rows, with -1 for a top row: entry 8
  // ("41301") holds 7, the index of "41". The second tells which rows may be picked: 4, 5 and 9.
  // Both lists run parallel to rows, so adding or moving a row means changing all three.
  request.tree = SearchTreeShape{{-1, 0, 1, 2, 3, 3, -1, 6, 7, 8},
                                 {false, false, false, false, true, true, false, false, false, true},
                                 kRefusal};
  return request;
}

using Rows = std::vector<int>;

// Runs fn once the dialog's loop is going; returns what the dialog picked.
std::optional<int> runWith(TreeSearchDialog& dialog, std::function<void()> fn) {
  // The zero timer fires once pick() runs its event loop, so fn works on an open dialog. Having
  // the dialog as its context drops the call if the dialog is destroyed first. If fn leaves the
  // dialog open, reject() ends the loop; otherwise a test that picks nothing would hang in pick().
  QTimer::singleShot(0, &dialog, [&dialog, fn] {
    fn();
    if (dialog.isVisible()) dialog.reject();
  });
  return dialog.pick();
}

TEST(TreeSearchDialog, OpensAndClosesRowsWithTheTreeKeys) {
  std::vector<std::string> refusals;
  TreeSearchDialog dialog(chartRequest(), [&](const std::string& t) { refusals.push_back(t); },
                          nullptr);
  EXPECT_EQ(dialog.tree()->columnCount(), 2) << "hidden columns stay out";
  EXPECT_EQ(dialog.tree()->headerItem()->text(1), QStringLiteral("Nome"));
  const auto picked = runWith(dialog, [&] {
    // Both branches start closed, so just the two top rows, "1" and "4", are shown.
    EXPECT_EQ(dialog.shownRows(), (Rows{0, 6}));
    EXPECT_EQ(dialog.currentRow(), 0);
    QTest::keyClick(dialog.tree(), Qt::Key_Right);
    EXPECT_EQ(dialog.shownRows(), (Rows{0, 1, 6}));
    dialog.setCurrentRow(1);
    QTest::keyClick(dialog.tree(), Qt::Key_Right);
    EXPECT_EQ(dialog.shownRows(), (Rows{0, 1, 2, 6}));
    dialog.setCurrentRow(0);
    // Closing row 0 hides rows 1 and 2 but leaves row 1 marked as open, which is why both come
    // back below.
    QTest::keyClick(dialog.tree(), Qt::Key_Left);
    EXPECT_EQ(dialog.shownRows(), (Rows{0, 6}));
    // The model followed the widget: Enter on the closed row opens it again, as it was.
    QTest::keyClick(dialog.tree(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.shownRows(), (Rows{0, 1, 2, 6}));
  });
  // Nothing was picked: the dialog was still open when the steps ended, and runWith rejected it.
  EXPECT_EQ(picked, std::nullopt);
  EXPECT_TRUE(refusals.empty());
}

TEST(TreeSearchDialog, FilterKeepsTheBranchesOfMatchesAndEnterPicksTheCurrentOne) {
  struct Case {
    const char* filter;
    Rows shown;
    std::optional<int> current;
    std::optional<int> picked;  // after Enter
  };
  // A match brings its ancestors with it but not its siblings: "ipi" finds row 5 and shows its
  // parents 0, 1, 2 and 3, while row 4 stays out. "impostos" finds rows 3 and 8, one in each
  // branch, and the first of them becomes current.
  const Case cases[] = {
      {"ipi", {0, 1, 2, 3, 5}, 5, 5},
      {"despesa trib", {6, 7, 8, 9}, 9, 9},
      // The first match is an account of an incomplete level: Enter opens it.
      {"impostos", {0, 1, 2, 3, 6, 7, 8}, 3, std::nullopt},
      {"zz", {}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    TreeSearchDialog dialog(chartRequest(), nullptr, nullptr);
    const auto picked = runWith(dialog, [&] {
      QTest::keyClicks(dialog.filterEdit(), c.filter);
      EXPECT_EQ(dialog.shownRows(), c.shown);
      if (c.current) {
        EXPECT_EQ(dialog.currentRow(), c.current);
      }
      QTest::keyClick(dialog.filterEdit(), Qt::Key_Return);
      // Enter on a match that can't be picked expands it and keeps the dialog open, so the empty
      // result comes from runWith's reject().
      if (c.current && !c.picked) {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.item(*c.current)->isExpanded());
      }
    });
    EXPECT_EQ(picked, c.picked);
  }
}

TEST(TreeSearchDialog, DoubleClickOpensAHeadingAndOkRefusesIt) {
  std::vector<std::string> refusals;
  TreeSearchDialog dialog(chartRequest(), [&](const std::string& t) { refusals.push_back(t); },
                          nullptr);
  QPushButton* ok = nullptr;
  // The button is looked up by its caption, so changing the caption makes the ASSERT below fail.
  for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
    if (b->text() == QStringLiteral("OK")) ok = b;
  }
  ASSERT_NE(ok, nullptr);
  const auto picked = runWith(dialog, [&] {
    QTreeWidget* tree = dialog.tree();
    // The rectangle is in viewport coordinates, so the clicks must go to the viewport and not to
    // the tree widget.
    const QRect heading = tree->visualItemRect(dialog.item(6));
    // A double click comes after the press of its first click.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, heading.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, heading.center());
    EXPECT_TRUE(dialog.isVisible());
    // Row 7 appearing shows that the double click opened the heading instead of picking it.
    EXPECT_EQ(dialog.shownRows(), (Rows{0, 6, 7}));
    ok->click();
    EXPECT_TRUE(dialog.isVisible()) << "an account of an incomplete level is not picked";
    EXPECT_EQ(refusals, std::vector<std::string>{kRefusal});
    // Making row 9 current also opens its closed ancestors 7 and 8, or it could not be shown.
    dialog.setCurrentRow(9);
    EXPECT_EQ(dialog.shownRows(), (Rows{0, 6, 7, 8, 9}));
    ok->click();
  });
  EXPECT_EQ(picked, 9);
  // Still the one refusal from row 6; picking row 9 added none.
  EXPECT_EQ(refusals.size(), 1u);
}

class TreeSearchService : public qttest::QtBackendTest {
 protected:
  void TearDown() override {
    // The observer outlives a single test while its callback refers to that test's local
    // variables, so it is cleared before the next test can show a dialog.
    QtDialogService::dialogObserver() = nullptr;
    QtBackendTest::TearDown();
  }
};

TEST_F(TreeSearchService, ATreeRequestShowsTheTreeAndItsRefusalOverIt) {
  QStringList refusals;
  bool treeShown = false;
  QtDialogService::dialogObserver() = [&](QDialog& d) {
    // The steps wait for the dialog's own loop, because Search() blocks until the dialog closes.
    // The observer runs for the refusal's message box as well, so one callback handles both kinds
    // of dialog.
    QTimer::singleShot(0, &d, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(&d)) {
        refusals << box->text();
        // Dismissing the box lets the OK click that raised it return, and the steps on the tree go
        // on.
        box->buttons().first()->click();
        return;
      }
      auto* tree = dynamic_cast<TreeSearchDialog*>(&d);
      ASSERT_NE(tree, nullptr) << "a tree request shows the tree dialog";
      treeShown = true;
      // "recuperar" matches rows 2 to 5 whatever the case of the letters; rows 0 and 1 are there
      // as their ancestors.
      EXPECT_EQ(tree->shownRows(), (Rows{0, 1, 2, 3, 4, 5})) << "the initial text filters";
      tree->setCurrentRow(3);
      for (QPushButton* b : tree->findChildren<QPushButton*>()) {
        if (b->text() == QStringLiteral("OK")) b->click();
      }
      EXPECT_TRUE(tree->isVisible());
      // Row 4 can be picked, so Enter closes the dialog and Search() returns 4.
      tree->setCurrentRow(4);
      QTest::keyClick(tree->tree(), Qt::Key_Enter);
    });
  };
  SearchRequest request = chartRequest();
  request.initialText = "recuperar";
  EXPECT_EQ(Application->Dialogs().Search(request), 4);
  EXPECT_TRUE(treeShown);
  EXPECT_EQ(refusals, QStringList{QString::fromUtf8(kRefusal)});
}

}  // namespace
