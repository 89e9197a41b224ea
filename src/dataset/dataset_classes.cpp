/*
 * Ties class names to the concrete field, data set and data source types, so the design loader can
 * find a type by its name. A new field class needs its own line here.
 */
#include "dataset/dataset_classes.h"

#include "base/design_loader.h"
#include "dataset/client_data_set.h"
#include "dataset/data_source.h"
#include "dataset/date_time_field.h"
#include "dataset/float_field.h"
#include "dataset/integer_field.h"
#include "dataset/string_field.h"

void RegisterDataSetClasses() {
  RegisterComponentClass<TStringField>("TStringField");
  RegisterComponentClass<TIntegerField>("TIntegerField");
  RegisterComponentClass<TSmallintField>("TSmallintField");
  RegisterComponentClass<TFloatField>("TFloatField");
  RegisterComponentClass<TDateTimeField>("TDateTimeField");
  RegisterComponentClass<TClientDataSet>("TClientDataSet");
  RegisterComponentClass<TDataSource>("TDataSource");
}
