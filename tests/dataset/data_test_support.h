#pragma once
// Fixtures of the data-layer tests: a small tax-like data set and a recorder of its events.

#include <memory>
#include <string>
#include <vector>

#include "dataset/client_data_set.h"
#include "dataset/data_source.h"
#include "dataset/date_time_field.h"
#include "dataset/float_field.h"
#include "dataset/string_field.h"

// Records every event of a data set (and the state changes its data source reports) by name.
class EventRecorder {
 public:
  EventRecorder(TDataSet& dataSet, TDataSource& source);
  std::vector<std::string> events;
};

const char* StateName(TDataSetState state);

// cdsTeste with CODE (string 2), NAME (string 30), VALUE (float, "#,##0.00") and DATE, loaded
// with three rows in the order 02, 01, 03; dtsTeste over it.
class SampleData {
 public:
  SampleData();

  static DataPacket Packet();
  // The CODE of every record in cursor order (the cursor ends on the first record).
  std::vector<std::string> Codes();

  std::unique_ptr<TComponent> owner;
  TClientDataSet* cds;
  TStringField* code;
  TStringField* name;
  TFloatField* value;
  TDateTimeField* date;
  TDataSource* dts;
};
