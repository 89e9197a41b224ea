#include "frm_test_support.h"

#include "frm/frm_classes.h"
#include "ui/custom_grid.h"
#include "ui/design_loader.h"

namespace {

class StandInGrid : public TCustomGrid {
 public:
  COMPONENT_CLASS(StandInGrid, TCustomGrid)
  using TCustomGrid::TCustomGrid;
  int ColumnCount() const override { return 0; }
  int RowCount() const override { return 0; }
  int CurrentRow() const override { return -1; }
  std::string ColumnTitle(int) const override { return {}; }
  bool ColumnVisible(int) const override { return false; }
  std::string CellText(int, int) const override { return {}; }
  void UserSelectCell(int, int) override {}
  void UserSelectRow(int) override {}
  void UserTitleClick(int) override {}
  void UserEditButtonClick() override {}
  bool SetDesignProperty(const std::string& name, const DesignValue& value) override {
    if (name == "DataSource" || name == "Columns") return true;
    return TCustomGrid::SetDesignProperty(name, value);
  }
};

}  // namespace

void RegisterFormTestClasses() {
  RegisterFrmClasses();
  if (!IsComponentClassRegistered("TDBGrid")) RegisterComponentClass<StandInGrid>("TDBGrid");
}
