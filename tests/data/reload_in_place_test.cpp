// Reloading a data set over the same fields: what controls show and which events run are the
// same whether the data set closes and reopens or, when nothing watches it closed, refills in
// place.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/db_edit.h"
#include "data/field_data_link.h"
#include "data_test_support.h"

using Strings = std::vector<std::string>;

namespace {

DataPacket otherPacket(bool empty) {
  DataPacket packet = SampleData::Packet();
  packet.rows.clear();
  if (!empty) {
    packet.rows = {{Variant("07"), Variant("Zeta"), Variant(7.0), Variant()},
                   {Variant("08"), Variant("Eta"), Variant(), Variant()}};
  }
  return packet;
}

// Sample data with two edits (CODE, NAME) and a record of the events a reload may run.
struct Reload {
  explicit Reload(bool watchedClosed) {
    code = new TDBEdit(data.owner.get());
    code->SetDataSource(data.dts);
    code->SetDataField("CODE");
    name = new TDBEdit(data.owner.get());
    name->SetDataSource(data.dts);
    name->SetDataField("NAME");
    // A close handler is one thing that makes the data set close and reopen.
    if (watchedClosed) data.cds->BeforeClose = [](TDataSet*) {};
    data.cds->AfterOpen = [this](TDataSet*) { events.push_back("AfterOpen " + shown()); };
    data.cds->AfterScroll = [this](TDataSet*) { events.push_back("AfterScroll " + shown()); };
    data.dts->OnDataChange = [this](TComponent*, TField* field) {
      events.push_back(std::string("OnDataChange ") + (field ? field->FieldName : "*") + " " +
                       shown());
    };
  }
  std::string shown() const { return code->Text() + "|" + name->Text(); }
  // What the reload left: the controls, their caret and pending state, the cursor.
  std::string outcome() const {
    return shown() + " sel " + std::to_string(name->SelStart()) + "+" +
           std::to_string(name->SelLength()) + " modified " + (name->Modified ? "y" : "n") +
           " state " + StateName(data.cds->State()) + " rec " + std::to_string(data.cds->RecNo());
  }

  SampleData data;
  TDBEdit* code;
  TDBEdit* name;
  Strings events;
};

struct Case {
  const char* label;
  bool empty;                           // the new packet has no rows
  std::function<void(Reload&)> before;  // what happens before the reload
  std::function<void(Reload&)> after;   // what happens after it (before the outcome is read)
};

}  // namespace

TEST(ReloadInPlace, ControlsAndEventsAreThoseOfACloseAndOpen) {
  const auto none = [](Reload&) {};
  const Case cases[] = {
      {"other rows", false, none, none},
      {"no rows", true, none, none},
      {"from a later record", false, [](Reload& r) { r.data.cds->Last(); }, none},
      {"caret inside a selection", false,
       [](Reload& r) {
         r.name->SetSelStart(1);
         r.name->SetSelLength(2);
       },
       none},
      {"pending text set by code", false, [](Reload& r) { r.name->SetText("digitado"); }, none},
      {"controls disabled", false, [](Reload& r) { r.data.cds->DisableControls(); },
       [](Reload& r) { r.data.cds->EnableControls(); }},
      {"data source disabled", false, [](Reload& r) { r.data.dts->SetEnabled(false); },
       [](Reload& r) { r.data.dts->SetEnabled(true); }},
      {"while editing", false, [](Reload& r) { r.data.cds->Edit(); }, none},
      {"edit with a change handler", false,
       [](Reload& r) {
         r.name->OnChange = [&r](TObject*) { r.events.push_back("OnChange " + r.name->Text()); };
       },
       none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Reload closing(true);
    Reload inPlace(false);
    for (Reload* r : {&closing, &inPlace}) {
      c.before(*r);
      r->events.clear();
      r->data.cds->SetData(otherPacket(c.empty));
      c.after(*r);
    }
    EXPECT_EQ(inPlace.events, closing.events);
    EXPECT_EQ(inPlace.outcome(), closing.outcome());
    EXPECT_EQ(inPlace.data.Codes(), closing.data.Codes());
  }
}

TEST(ReloadInPlace, OnlyAReloadNothingWatchesClosedRefreshesOnce) {
  const struct {
    const char* label;
    std::function<void(SampleData&, TFieldDataLink& other)> watch;
    Strings refreshes;  // what the link saw its field hold, "-" while it had none
  } cases[] = {
      {"unwatched", [](SampleData&, TFieldDataLink&) {}, {"Zeta"}},
      {"close handler", [](SampleData& d, TFieldDataLink&) { d.cds->AfterClose = [](TDataSet*) {}; }, {"-", "Zeta"}},
      {"open handler", [](SampleData& d, TFieldDataLink&) { d.cds->BeforeOpen = [](TDataSet*) {}; }, {"-", "Zeta"}},
      {"state handler", [](SampleData& d, TFieldDataLink&) { d.dts->OnStateChange = [](TComponent*) {}; },
       {"-", "Zeta"}},
      {"a link that does not allow it",
       [](SampleData& d, TFieldDataLink& other) {
         other.SetDataSource(d.dts);
         other.SetFieldName("CODE");
       },
       {"-", "Zeta"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SampleData data;
    TFieldDataLink link, other;
    Strings refreshes;
    link.CanReloadInPlace = [] { return true; };
    link.OnDataChange = [&] { refreshes.push_back(link.Field() ? link.Field()->AsString() : "-"); };
    link.SetDataSource(data.dts);
    link.SetFieldName("NAME");
    c.watch(data, other);
    refreshes.clear();
    data.cds->SetData(otherPacket(false));
    EXPECT_EQ(refreshes, c.refreshes);
    EXPECT_EQ(data.name->AsString(), "Zeta");
  }
}
