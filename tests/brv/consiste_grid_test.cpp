// The grid helpers: column lookup, the text of a column, and pending editor text on Confirmar.

#include "brv/consiste.h"

#include <gtest/gtest.h>

#include "base/design_loader.h"
#include "datactl/data_classes.h"
#include "datactl/db_grid.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "support/headless_app.h"
#include "ui/form.h"
#include "ui/ui_classes.h"
#include "ui/user_input.h"

namespace {

// The column order fixes the indexes the tests expect: CDENCARGO is 0 and NMENCARGO is 1.
// dgEditing is on because the tests type straight into the grid.
const char* const kDesign = R"(object frmGrade: TForm
  object dbgBase: TDBGrid
    DataSource = dtsBase
    Options = [dgEditing, dgTitles, dgTabs]
    Columns = <
      item
        FieldName = 'CDENCARGO'
      end
      item
        FieldName = 'NMENCARGO'
      end>
  end
  object cdsBase: TClientDataSet
    object cdsBaseCDENCARGO: TStringField
      FieldName = 'CDENCARGO'
      Size = 2
    end
    object cdsBaseNMENCARGO: TStringField
      FieldName = 'NMENCARGO'
      Size = 40
    end
  end
  object dtsBase: TDataSource
    DataSet = cdsBase
  end
end
)";

class ConsisteGridTest : public ger::test::HeadlessAppTest {
 protected:
  // The classes are registered before the design that names them is loaded. The grid gets the
  // focus last, so that keys typed by a test go to it.
  void SetUp() override {
    HeadlessAppTest::SetUp();
    RegisterUiClasses();
    RegisterDataClasses();
    form = new TForm(Application);
    LoadDesign(*form, {kDesign});
    cds = BindComponent<TClientDataSet>(*form, "cdsBase");
    grid = BindComponent<TDBGrid>(*form, "dbgBase");
    DataPacket packet;
    // Names, types and sizes repeat those of the design's fields. The tests work on the first row,
    // 01 and Frete.
    packet.fields = {{"CDENCARGO", FieldType::String, 2}, {"NMENCARGO", FieldType::String, 40}};
    packet.rows = {{Variant("01"), Variant("Frete")}, {Variant("02"), Variant("Seguro")}};
    cds->SetData(packet);
    form->Show();
    UserInput::Focus(*form, "dbgBase");
  }

  TForm* form = nullptr;
  TClientDataSet* cds = nullptr;
  TDBGrid* grid = nullptr;
};

// The result is a zero-based column index, and -1 for a field that no column shows.
TEST_F(ConsisteGridTest, IndiceColFindsTheColumnOfAFieldInAnyLetterCase) {
  EXPECT_EQ(IndiceCol(*grid, "CDENCARGO"), 0);
  EXPECT_EQ(IndiceCol(*grid, "nmencargo"), 1);
  EXPECT_EQ(IndiceCol(*grid, "CDIMPOSTO"), -1);
}

// An unknown column gives an empty text, not an error.
TEST_F(ConsisteGridTest, GridTextReadsTheOpenEditorOfThatColumnAndTheCellOtherwise) {
  EXPECT_EQ(GridText(*grid, "NMENCARGO", false), "Frete");
  UserInput::Type(*form, "9");  // opens the editor on the code column and replaces its text
  // The checks below mean something only with an editor open, so the test stops here without one.
  ASSERT_TRUE(grid->EditorMode());
  EXPECT_EQ(GridText(*grid, "CDENCARGO", true), "9");
  EXPECT_EQ(GridText(*grid, "NMENCARGO", true), "Frete");  // another column: the cell's text
  EXPECT_EQ(cds->FieldByName("CDENCARGO")->AsString(), "01");  // nothing written yet
  EXPECT_EQ(GridText(*grid, "CDIMPOSTO", true), "");
}

// The editor's 7 replaces 01 in the field, but the record is not posted: the dataset stays in
// dsEdit, which is why Cancel can bring 01 back.
TEST_F(ConsisteGridTest, RefreshGridWritesPendingEditorTextIntoTheField) {
  UserInput::Type(*form, "7");
  ASSERT_TRUE(grid->EditorMode());
  RefreshGrid(*form);
  EXPECT_EQ(cds->FieldByName("CDENCARGO")->AsString(), "7");
  EXPECT_EQ(cds->State(), TDataSetState::dsEdit);
  // With no editor open there is nothing to write, and nothing changes.
  cds->Cancel();
  // The dataset is in browse here, and a call with nothing pending must not put it into edit.
  RefreshGrid(*form);
  EXPECT_EQ(cds->FieldByName("CDENCARGO")->AsString(), "01");
  EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
}

}  // namespace
