// The check-box column "Importa Imposto do XML" of both other-tax grids, against a running
// server: a cell is drawn as the ticked or the empty image 30 pixels in from its left edge over
// its fill, a blank value as the fill alone, and other columns are left to the default drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataset/client_data_set.h"
#include "datactl/db_column.h"
#include "datactl/db_grid.h"
#include "dataset/field.h"
#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "register_form_fixture.h"
#include "ui/application.h"
#include "ui/canvas.h"
#include "ui/user_input.h"

namespace ger::module::test {
namespace {

struct Drawn {
  std::vector<CanvasOp> ops;
};

// The operations the grid's handler adds when the current row's cell of `field` is drawn.
Drawn drawCell(TDBGrid& grid, const std::string& field, const TRect& rect) {
  grid.Canvas.ClearOperations();
  const int column = grid.Columns().IndexOfField(field);
  TColumn* col = grid.Columns()[column];
  grid.OnDrawColumnCell(&grid, rect, column, col, TGridDrawState{});
  return {grid.Canvas.Operations()};
}

TEST_F(RegisterFormTest, CheckBoxCellsAreDrawnWithTheFormsImages) {
  StartServer();
  CriaImposto();
  TfrmImposto& form = *Ger00400::frmImposto;
  UserInput::ClickTab(form, form.tshBaseCalc);
  UserInput::ClickTab(form, form.tshImpBCalc);
  ASSERT_FALSE(form.cdsBaseCalc->IsEmpty());
  const TRect rect{100, 20, 180, 38};
  struct Case {
    const char* value;
    const char* image;  // nullptr: the fill alone
  };
  for (const Case& c : {Case{"S", "imgCheck"}, Case{"N", "imgUncheck"}, Case{"", nullptr}}) {
    SCOPED_TRACE(std::string("value '") + c.value + "'");
    Application->RunInput(&form, [&] {
      if (form.cdsBaseCalc->State() == TDataSetState::dsBrowse) form.cdsBaseCalc->Edit();
      form.cdsBaseCalc->FieldByName("IDIMPOXMLBC")->SetAsString(c.value);
    });
    const Drawn drawn = drawCell(*form.dbgImposto, "IDIMPOXMLBC", rect);
    ASSERT_GE(drawn.ops.size(), 1u);
    EXPECT_EQ(drawn.ops[0].kind, CanvasOp::Kind::FillRect);
    EXPECT_EQ(drawn.ops[0].rect.Left, rect.Left);
    EXPECT_EQ(drawn.ops[0].rect.Bottom, rect.Bottom);
    if (!c.image) {
      EXPECT_EQ(drawn.ops.size(), 1u);
      continue;
    }
    ASSERT_EQ(drawn.ops.size(), 2u);
    EXPECT_EQ(drawn.ops[1].kind, CanvasOp::Kind::Draw);
    EXPECT_EQ(drawn.ops[1].imageName, c.image);
    EXPECT_EQ(drawn.ops[1].x, rect.Left + 30);
    EXPECT_EQ(drawn.ops[1].y, rect.Top);
  }
  // Other columns keep the grid's own drawing.
  EXPECT_TRUE(drawCell(*form.dbgImposto, "CDIMPOBCALC", rect).ops.empty());
  Application->RunInput(&form, [&] { form.cdsBaseCalc->Cancel(); });
}

}  // namespace
}  // namespace ger::module::test
