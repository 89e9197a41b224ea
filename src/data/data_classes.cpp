#include "data/data_classes.h"

#include "data/client_data_set.h"
#include "data/data_source.h"
#include "data/date_time_field.h"
#include "data/float_field.h"
#include "data/integer_field.h"
#include "data/string_field.h"
#include "ui/design_loader.h"

void RegisterDataClasses() {
  RegisterComponentClass<TStringField>("TStringField");
  RegisterComponentClass<TIntegerField>("TIntegerField");
  RegisterComponentClass<TSmallintField>("TSmallintField");
  RegisterComponentClass<TFloatField>("TFloatField");
  RegisterComponentClass<TDateTimeField>("TDateTimeField");
  RegisterComponentClass<TClientDataSet>("TClientDataSet");
  RegisterComponentClass<TDataSource>("TDataSource");
}
