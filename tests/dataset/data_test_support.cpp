/*
 * Builds the in-memory records and the event log that the data-set tests assert against.
 * SampleData creates a data set, its fields and a data source under one owner component, attaches
 * the fields and then loads the packet, so a test starts with rows in place. EventRecorder fills
 * the handlers of a data set and a source, and both append to the same list, which keeps their
 * notifications in the order they happened.
 */
#include "data_test_support.h"

#include <utility>

const char* StateName(TDataSetState state) {
  switch (state) {
    case TDataSetState::dsInactive: return "dsInactive";
    case TDataSetState::dsBrowse: return "dsBrowse";
    case TDataSetState::dsEdit: return "dsEdit";
    case TDataSetState::dsInsert: return "dsInsert";
  }
  return "?";
}

// The handlers hold the recorder's address, so it must stay in place while the data set can still
// fire; a copy would receive nothing. Handlers assigned earlier to these slots are replaced.
EventRecorder::EventRecorder(TDataSet& dataSet, TDataSource& source) {
  using Event = TDataSet::TDataSetNotifyEvent TDataSet::*;
  static const std::pair<const char*, Event> all[] = {
      {"BeforeOpen", &TDataSet::BeforeOpen},     {"AfterOpen", &TDataSet::AfterOpen},
      {"BeforeClose", &TDataSet::BeforeClose},   {"AfterClose", &TDataSet::AfterClose},
      {"BeforeInsert", &TDataSet::BeforeInsert}, {"OnNewRecord", &TDataSet::OnNewRecord},
      {"AfterInsert", &TDataSet::AfterInsert},   {"BeforeEdit", &TDataSet::BeforeEdit},
      {"AfterEdit", &TDataSet::AfterEdit},       {"BeforePost", &TDataSet::BeforePost},
      {"AfterPost", &TDataSet::AfterPost},       {"BeforeCancel", &TDataSet::BeforeCancel},
      {"AfterCancel", &TDataSet::AfterCancel},   {"BeforeDelete", &TDataSet::BeforeDelete},
      {"AfterDelete", &TDataSet::AfterDelete},   {"BeforeScroll", &TDataSet::BeforeScroll},
      {"AfterScroll", &TDataSet::AfterScroll},
  };
  for (const auto& [label, member] : all) {
    std::string text = label;
    dataSet.*member = [this, text](TDataSet*) { events.push_back(text); };
  }
  // The state is read when the notification arrives, not when the handler is set, so entering edit
  // logs "State:dsEdit".
  source.OnStateChange = [this, &source](TComponent*) {
    events.push_back(std::string("State:") + StateName(source.State()));
  };
}

SampleData::SampleData() : owner(std::make_unique<TComponent>()) {
  owner->Name = "frmTeste";
  cds = new TClientDataSet(owner.get());
  cds->Name = "cdsTeste";
  code = new TStringField(owner.get());
  code->FieldName = "CODE";
  code->Size = 2;
  name = new TStringField(owner.get());
  name->FieldName = "NAME";
  name->Size = 30;
  value = new TFloatField(owner.get());
  value->FieldName = "VALUE";
  value->DisplayFormat = "#,##0.00";
  date = new TDateTimeField(owner.get());
  date->FieldName = "DATE";
  // The element type is spelled out because the four pointers have different classes and each must
  // convert to TField*.
  for (TField* field : std::initializer_list<TField*>{code, name, value, date}) {
    field->SetDataSet(cds);
  }
  dts = new TDataSource(owner.get());
  dts->Name = "dtsTeste";
  dts->SetDataSet(cds);
  cds->SetData(Packet());
}

DataPacket SampleData::Packet() {
  DataPacket packet;
  packet.fields = {{"CODE", FieldType::String, 2},
                   {"NAME", FieldType::String, 30},
                   {"VALUE", FieldType::Float, 0},
                   {"DATE", FieldType::DateTime, 0}};
  // The codes are out of order, so a sorted cursor can be told from the load order. Only 01 has a
  // date, and 03 has no value.
  packet.rows = {{Variant("02"), Variant("Beta"), Variant(2.5), Variant()},
                 {Variant("01"), Variant("Alfa"), Variant(1234.5), Variant(EncodeDateTime(2024, 3, 1))},
                 {Variant("03"), Variant("Gama"), Variant(), Variant()}};
  return packet;
}

std::vector<std::string> SampleData::Codes() {
  std::vector<std::string> codes;
  for (cds->First(); !cds->Eof(); cds->Next()) codes.push_back(code->AsString());
  cds->First();
  return codes;
}
