// The company parameters page against a running server, where a script cannot look: the
// drawing of the mark cells, the grid's editing switch, the panel that closes the list when it
// is entered (called as the platform calls it on entering the panel) and the commands that
// have nothing to act on.
#include <gtest/gtest.h>

#include <string>

#include "datactl/db_grid.h"
#include "dataset/client_data_set.h"
#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "register_form_fixture.h"
#include "ui/application.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/panel.h"
#include "ui/user_input.h"

namespace ger::module::test {
namespace {

class CompanyPageTest : public RegisterFormTest {
 protected:
  // The register on the company page with company 02's taxes loaded.
  TfrmImposto& OpenCompany() {
    StartServer();
    CriaImposto();
    TfrmImposto& form = *Ger00400::frmImposto;
    UserInput::ClickMenu(form, "mnuImposEmpre");
    UserInput::Type(form, "2");
    UserInput::Focus(form, form.dbgImposEmpre);
    EXPECT_EQ(form.cdsImposEmpre->State(), TDataSetState::dsBrowse);
    return form;
  }
};

TEST_F(CompanyPageTest, MarkCellsAreDrawnAsBoxesRightOfTheirLeftEdge) {
  TfrmImposto& form = OpenCompany();
  TDBGrid& grid = *form.dbgImposEmpre;
  const TRect rect{100, 40, 186, 58};
  const struct {
    const char* label;
    int row;
    const char* field;
    const TImage* image;  // nullptr: the cell stays blank
  } cases[] = {
      {"entry check on (tax 01)", 0, "IDCONIMPENT", form.imgCheck},
      {"special regime on (tax 01)", 0, "IDUTILREGESP", form.imgCheck},
      {"special regime off (tax 03)", 2, "IDUTILREGESP", form.imgUncheck},
      {"blank mark (tax 02)", 1, "IDCONIMPENT", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    grid.Canvas.ClearOperations();
    grid.Canvas.Brush.Color = clInfoBk;
    grid.DrawCell(c.row, grid.Columns().IndexOfField(c.field), rect, 0);
    const auto& ops = grid.Canvas.Operations();
    ASSERT_FALSE(ops.empty());
    // The default text is erased with the grid's brush after the default painting.
    std::size_t last = ops.size() - 1;
    if (c.image) {
      ASSERT_GE(ops.size(), 2u);
      EXPECT_EQ(ops[last].kind, CanvasOp::Kind::Draw);
      EXPECT_EQ(ops[last].imageName, c.image->Name);
      EXPECT_EQ(ops[last].x, rect.Left + 30);
      EXPECT_EQ(ops[last].y, rect.Top);
      --last;
    }
    EXPECT_EQ(ops[last].kind, CanvasOp::Kind::FillRect);
    EXPECT_EQ(ops[last].rect, rect);
    EXPECT_EQ(ops[last].brushColor, clInfoBk);
  }
  // The other columns keep the default drawing only.
  grid.Canvas.ClearOperations();
  grid.DrawCell(0, grid.Columns().IndexOfField("NMIMPOSTO"), rect, 0);
  for (const CanvasOp& op : grid.Canvas.Operations()) EXPECT_NE(op.kind, CanvasOp::Kind::Draw);
}

TEST_F(CompanyPageTest, OnlyTheRateColumnSwitchesTheEditingOn) {
  TfrmImposto& form = OpenCompany();
  TDBGrid& grid = *form.dbgImposEmpre;
  for (const char* field : {"VRALIQREGESP", "NMIMPOSTO", "VRALIQREGESP", "IDCONIMPENT"}) {
    SCOPED_TRACE(field);
    Application->RunInput(&form, [&] { form.SelecionaColuna(&grid, field); });
    EXPECT_EQ(grid.HasOption(dgEditing), std::string(field) == "VRALIQREGESP");
  }
}

TEST_F(CompanyPageTest, EnteringTheCompanyPanelClosesTheList) {
  TfrmImposto& form = OpenCompany();
  ASSERT_TRUE(form.panEmpresa->OnEnter);
  Application->RunInput(&form, [&] { form.panEmpresa->OnEnter(form.panEmpresa); });
  EXPECT_EQ(form.cdsImposEmpre->State(), TDataSetState::dsInactive);
}

TEST_F(CompanyPageTest, CommandsWithNothingToActOnChangeNothing) {
  StartServer();
  CriaImposto();
  TfrmImposto& form = *Ger00400::frmImposto;
  UserInput::ClickMenu(form, "mnuImposEmpre");
  const int taxes = form.cdsImposto->RecordCount();
  dialogs().ClearTranscript();
  // No company chosen: the list is closed and Alterar has no row to alter.
  Application->RunInput(&form, [&] { form.sbtAlterarClick(form.sbtAlterar); });
  EXPECT_EQ(form.cdsImposEmpre->State(), TDataSetState::dsInactive);
  // Neither adds nor deletes anything, on the list or on the tax record.
  Application->RunInput(&form, [&] { form.sbtIncluirClick(form.sbtIncluir); });
  Application->RunInput(&form, [&] { form.sbtExcluirClick(form.sbtExcluir); });
  EXPECT_EQ(form.cdsImposto->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(form.cdsImposto->RecordCount(), taxes);
  EXPECT_TRUE(dialogs().Transcript().empty());
}

}  // namespace
}  // namespace ger::module::test
