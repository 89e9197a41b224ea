/*
 * Registers the data-set classes and then the data-aware controls, so that a form's design can
 * create both by class name.
 */
#include "datactl/data_classes.h"

#include "base/design_loader.h"
#include "datactl/db_check_box.h"
#include "datactl/db_combo_box.h"
#include "datactl/db_edit.h"
#include "datactl/db_grid.h"
#include "datactl/db_memo.h"
#include "datactl/db_navigator.h"
#include "datactl/db_radio_group.h"
#include "datactl/db_text.h"
#include "dataset/dataset_classes.h"

void RegisterDataClasses() {
  RegisterDataSetClasses();
  // Each string must match the class name as designs write it; a new control needs its include and
  // a line here.
  RegisterComponentClass<TDBEdit>("TDBEdit");
  RegisterComponentClass<TDBMemo>("TDBMemo");
  RegisterComponentClass<TDBText>("TDBText");
  RegisterComponentClass<TDBCheckBox>("TDBCheckBox");
  RegisterComponentClass<TDBComboBox>("TDBComboBox");
  RegisterComponentClass<TDBRadioGroup>("TDBRadioGroup");
  RegisterComponentClass<TDBNavigator>("TDBNavigator");
  RegisterComponentClass<TDBGrid>("TDBGrid");
}
