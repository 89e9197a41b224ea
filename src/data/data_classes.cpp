/*
 * Ties the class names used in form designs to the field, data set, data source and data-aware
 * control classes of this layer, so that the design loader can create them by name.
 */
#include "data/data_classes.h"

#include "data/client_data_set.h"
#include "data/data_source.h"
#include "data/db_check_box.h"
#include "data/db_combo_box.h"
#include "data/db_edit.h"
#include "data/db_grid.h"
#include "data/db_memo.h"
#include "data/db_navigator.h"
#include "data/db_radio_group.h"
#include "data/db_text.h"
#include "data/date_time_field.h"
#include "data/float_field.h"
#include "data/integer_field.h"
#include "data/string_field.h"
#include "ui/design_loader.h"

void RegisterDataClasses() {
  // The string is the name a design gives the class and the template argument is the type created
  // for it, so the two must be kept in step. A new component class of this layer needs its include
  // above and a line here.
  RegisterComponentClass<TStringField>("TStringField");
  RegisterComponentClass<TIntegerField>("TIntegerField");
  RegisterComponentClass<TSmallintField>("TSmallintField");
  RegisterComponentClass<TFloatField>("TFloatField");
  RegisterComponentClass<TDateTimeField>("TDateTimeField");
  RegisterComponentClass<TClientDataSet>("TClientDataSet");
  RegisterComponentClass<TDataSource>("TDataSource");
  RegisterComponentClass<TDBEdit>("TDBEdit");
  RegisterComponentClass<TDBMemo>("TDBMemo");
  RegisterComponentClass<TDBText>("TDBText");
  RegisterComponentClass<TDBCheckBox>("TDBCheckBox");
  RegisterComponentClass<TDBComboBox>("TDBComboBox");
  RegisterComponentClass<TDBRadioGroup>("TDBRadioGroup");
  RegisterComponentClass<TDBNavigator>("TDBNavigator");
  RegisterComponentClass<TDBGrid>("TDBGrid");
}
