// Grids: cells painted through the model grid's drawing hook (the check-box images), clicks on
// cells and titles going to the model, typing into the in-place editor.

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "qt/control_view.h"
#include "qt/form_view.h"
#include "qt/grid_view.h"
#include "test_form.h"
#include "test_grid.h"
#include "ui/page_control.h"

namespace {

using qttest::TestForm;
using qttest::TestGrid;

QTableView* table(const TestForm& f) {
  auto* view = dynamic_cast<GridView*>(f.controlView("grdFlags"));
  return view ? view->tableView() : nullptr;
}

TEST(GridView, CheckBoxCellsDrawTheFormsImages) {
  TestForm f;
  QTableView* t = table(f);
  ASSERT_NE(t, nullptr);
  const QImage shot = t->viewport()->grab().toImage();
  qttest::saveScreenshot(*t, QStringLiteral("grid_check_boxes.png"));
  struct Case {
    int row;
    const char* flag;
    QColor tick;    // a pixel of the tick (black only in the ticked image)
    QColor inside;  // a pixel inside the box, away from the tick
  };
  const Case cases[] = {
      {0, "S", Qt::black, Qt::white},
      {1, "N", Qt::white, Qt::white},
      {2, "", Qt::white, Qt::white},  // no image: the cell's fill
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    const QRect cell = t->visualRect(t->model()->index(c.row, 1));
    const QPoint image = cell.topLeft() + QPoint(30, 0);
    EXPECT_EQ(shot.pixelColor(image + QPoint(5, 8)), c.tick);
    EXPECT_EQ(shot.pixelColor(image + QPoint(11, 4)), c.inside);
    // The olive corner is left out: the cell's white fill shows through.
    EXPECT_EQ(shot.pixelColor(image + QPoint(0, 0)), QColor(Qt::white));
    // Left of the image the cell is filled, its default text erased.
    EXPECT_EQ(shot.pixelColor(cell.topLeft() + QPoint(4, 8)), QColor(Qt::white));
  }
  // The ticked box's frame is there (white square edge inside the olive margin).
  const QRect first = t->visualRect(t->model()->index(0, 1));
  EXPECT_EQ(shot.pixelColor(first.topLeft() + QPoint(30 + 2, 2)), QColor(Qt::white));
}

TEST(GridView, ClicksOnCellsAndTitlesGoToTheModelGrid) {
  TestForm f;
  QTableView* t = table(f);
  auto& grid = f.component<TestGrid>("grdFlags");
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(1, 1)).center());
  EXPECT_EQ(grid.currentRow, 1);
  EXPECT_EQ(grid.SelectedIndex(), 1);
  EXPECT_EQ(f.form().ActiveControl(), &grid) << "the grid takes the focus first";
  EXPECT_EQ(t->currentIndex().row(), -1) << "Qt's own current cell is never used";
  QHeaderView* header = t->horizontalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
  EXPECT_EQ(f.events, (std::vector<std::string>{"exit edtCodigo", "cell 1 1", "title 0"}));
  EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Importa"));
}

TEST(GridView, TypingOpensTheInPlaceEditorOfTheModel) {
  TestForm f;
  QTableView* t = table(f);
  auto& grid = f.component<TestGrid>("grdFlags");
  QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(0, 0)).center());
  QTest::keyClicks(t, "AB");
  EXPECT_TRUE(grid.EditorMode());
  EXPECT_EQ(grid.InplaceEditorText(), "AB");
  const QImage shot = t->viewport()->grab().toImage();
  qttest::saveScreenshot(*t, QStringLiteral("grid_editor.png"));
  // The editor's text is drawn black on white inside the cell.
  const QRect cell = t->visualRect(t->model()->index(0, 0));
  bool dark = false;
  for (int x = cell.left() + 2; x < cell.left() + 20; ++x) {
    for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y) dark = dark || shot.pixelColor(x, y).lightness() < 80;
  }
  EXPECT_TRUE(dark);
}

}  // namespace
