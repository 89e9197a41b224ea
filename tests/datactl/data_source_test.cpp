/*
 * Checks how a data source passes state and data changes on to its own events and to the links
 * attached to it, and how a link carries text back to its field. BoundControl plays the control:
 * it copies the field's text when its link reports a change and writes its own text when the link
 * asks for it. Typing only marks the link as modified; the text reaches the field on UpdateRecord
 * or when the data set posts. A write by code to the field in between replaces the pending text of
 * the controls on that field.
 */
#include "dataset/data_source.h"

#include <functional>

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "data_test_support.h"
#include "datactl/field_data_link.h"

using Strings = std::vector<std::string>;

namespace {

// A link like a data-aware edit's: it shows the field's text and writes its own on update.
struct BoundControl {
  // The handlers are set before the source and the field name, so binding already fills `shown`
  // and adds to `refreshes`; tests that count refreshes clear the list first. The handlers capture
  // `this`, so a BoundControl must stay where it was built.
  BoundControl(TDataSource* source, const std::string& fieldName) {
    link.OnDataChange = [this] {
      shown = link.Field() ? link.Field()->Text() : std::string();
      refreshes.push_back(shown);
    };
    // Field() is used unchecked here, so an update needs a bound field. OnDataChange does check,
    // because it also runs when the data set closes and the field is gone.
    link.OnUpdateData = [this] { link.Field()->SetText(shown); };
    link.SetDataSource(source);
    link.SetFieldName(fieldName);
  }
  // What typing (or code setting the control's text) does.
  void Type(const std::string& text) {
    // This does not call Edit(), so a test puts the data set into edit itself before typing.
    shown = text;
    link.Modified();
  }
  TFieldDataLink link;
  std::string shown;
  // What the link sent, in order. Typed text changes `shown` but is not listed here.
  Strings refreshes;
};

}  // namespace

TEST(DataSourceState, OnStateChangeRunsOnEveryStateChange) {
  SampleData data;
  EventRecorder recorder(*data.cds, *data.dts);
  data.cds->Edit();
  data.cds->Cancel();
  data.cds->Append();
  data.cds->Cancel();
  data.cds->Close();
  data.cds->Open();
  Strings states;
  for (const std::string& e : recorder.events) {
    // The recorder hears other events too; finding the prefix at position 0 keeps the state
    // changes alone.
    if (e.rfind("State:", 0) == 0) states.push_back(e);
  }
  // Six commands give six events, one each; Append is reported as dsInsert.
  EXPECT_EQ(states, (Strings{"State:dsEdit", "State:dsBrowse", "State:dsInsert", "State:dsBrowse",
                             "State:dsInactive", "State:dsBrowse"}));
}

TEST(DataSourceState, DisabledControlsHearNothingAndEnableSendsOneNotification) {
  struct Case {
    const char* what;
    std::function<void(TClientDataSet&)> whileDisabled;
    // What the source's events report when the last EnableControls runs, in order.
    Strings onEnable;
  };
  const Case cases[] = {
      {"state changed", [](TClientDataSet& cds) { cds.Edit(); }, {"State:dsEdit", "data"}},
      {"state changed and back",
       [](TClientDataSet& cds) {
         // The state ends as it began, in dsBrowse, so no state event is due; the data
         // notification still is.
         cds.Edit();
         cds.Cancel();
       },
       {"data"}},
      {"a whole reload",
       [](TClientDataSet& cds) {
         cds.SetData(SampleData::Packet());
         cds.Locate("CODE", Variant("03"));
       },
       {"data"}},
      {"moves and posts",
       [](TClientDataSet& cds) {
         // Next() posts the edit of the record it leaves, so the loop ends in browse and a single
         // data notification covers all the moves and posts.
         for (cds.First(); !cds.Eof(); cds.Next()) {
           cds.Edit();
           cds.FieldByName("NAME")->SetAsString("x");
         }
       },
       {"data"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleData data;
    Strings heard;
    data.dts->OnStateChange = [&](TComponent*) {
      heard.push_back(std::string("State:") + StateName(data.dts->State()));
    };
    data.dts->OnDataChange = [&](TComponent*, TField*) { heard.push_back("data"); };
    BoundControl control(data.dts, "NAME");
    control.refreshes.clear();
    data.cds->DisableControls();
    // Disabling is counted. After two calls the first EnableControls must change nothing and the
    // second one sends the notification.
    data.cds->DisableControls();
    c.whileDisabled(*data.cds);
    data.cds->EnableControls();
    EXPECT_TRUE(data.cds->ControlsDisabled());
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(control.refreshes.empty());
    data.cds->EnableControls();
    EXPECT_FALSE(data.cds->ControlsDisabled());
    EXPECT_EQ(heard, c.onEnable);
    // The control shows the current record again, once.
    EXPECT_EQ(control.refreshes, (Strings{data.name->Text()}));
  }
}

TEST(DataLinkAutoEdit, TypingEditsTheDataSetOnlyWhenTheSourceAutoEdits) {
  struct Case { bool autoEdit; TDataSetState after; bool editing; };
  for (const Case c : {Case{true, TDataSetState::dsEdit, true},
                       Case{false, TDataSetState::dsBrowse, false}}) {
    SCOPED_TRACE(c.autoEdit ? "auto-edit on" : "auto-edit off");
    SampleData data;
    data.dts->AutoEdit = c.autoEdit;
    BoundControl control(data.dts, "NAME");
    // CanModify asks whether the field may be written at all and ignores AutoEdit; Edit() tries to
    // enter edit and tells whether it succeeded.
    EXPECT_TRUE(control.link.CanModify());
    EXPECT_EQ(control.link.Edit(), c.editing);
    EXPECT_EQ(data.cds->State(), c.after);
    EXPECT_EQ(control.link.Editing(), c.editing);
    // Once a command puts the data set into edit, the control may write either way.
    data.cds->Edit();
    EXPECT_TRUE(control.link.Edit());
  }
}

TEST(DataLinkAutoEdit, AReadOnlyFieldOrLinkNeverEdits) {
  SampleData data;
  BoundControl control(data.dts, "NAME");
  data.name->ReadOnly = true;
  EXPECT_FALSE(control.link.CanModify());
  EXPECT_FALSE(control.link.Edit());
  // The field is writable again, so the refusal that follows comes from the link's own flag.
  data.name->ReadOnly = false;
  control.link.SetReadOnly(true);
  EXPECT_FALSE(control.link.Edit());
  // The refused Edit() calls left the data set browsing even though the source auto-edits by
  // default.
  EXPECT_EQ(data.cds->State(), TDataSetState::dsBrowse);
}

TEST(DataLinkNotification, ControlsShowTheNewRecordBeforeTheAfterEventsRun) {
  struct Case {
    const char* what;
    // A pointer to the handler member of the data set, so one loop can attach its probe to a
    // different event for each case.
    TDataSet::TDataSetNotifyEvent TDataSet::*event;
    std::function<void(SampleData&)> setup;
    std::function<void(SampleData&)> action;
  };
  const Case cases[] = {
      {"scroll", &TDataSet::AfterScroll, [](SampleData&) {}, [](SampleData& d) { d.cds->Next(); }},
      {"load", &TDataSet::AfterScroll, [](SampleData& d) { d.cds->Last(); },
       [](SampleData& d) { d.cds->SetData(SampleData::Packet()); }},
      {"insert", &TDataSet::AfterInsert,
       [](SampleData& d) {
         // The default is written while the record is being inserted, so the control has to show
         // it, and not an empty field, by the time the event runs.
         d.cds->OnNewRecord = [&d](TDataSet*) { d.name->SetAsString("Padrão"); };
       },
       [](SampleData& d) { d.cds->Append(); }},
      {"post", &TDataSet::AfterPost,
       [](SampleData& d) {
         d.cds->Edit();
         d.name->SetAsString("Beta 2");
       },
       [](SampleData& d) { d.cds->Post(); }},
      {"insert, after its scroll", &TDataSet::AfterScroll,
       [](SampleData& d) {
         d.cds->OnNewRecord = [&d](TDataSet*) { d.name->SetAsString("Padrão"); };
       },
       [](SampleData& d) { d.cds->Append(); }},
      {"cancelled insert, after its scroll", &TDataSet::AfterScroll,
       [](SampleData& d) {
         // Setup leaves an unposted record behind; cancelling it moves back to an existing one,
         // and that is the scroll under test.
         d.cds->Append();
         d.name->SetAsString("Novo");
       },
       [](SampleData& d) { d.cds->Cancel(); }},
      {"cancel", &TDataSet::AfterCancel,
       [](SampleData& d) {
         d.cds->Edit();
         d.name->SetAsString("Beta 2");
       },
       [](SampleData& d) { d.cds->Cancel(); }},
      {"delete", &TDataSet::AfterDelete, [](SampleData&) {},
       [](SampleData& d) { d.cds->Delete(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleData data;
    BoundControl control(data.dts, "NAME");
    // Setup comes before the probe is attached because its own moves and inserts fire some of the
    // same events.
    c.setup(data);
    // This text matches no record's name, so an event that never runs fails the comparison.
    std::string shownInHandler = "(handler did not run)";
    data.cds->*c.event = [&](TDataSet*) { shownInHandler = control.shown; };
    c.action(data);
    EXPECT_EQ(shownInHandler, data.name->Text());
  }
}

TEST(DataLinkNotification, ACodeWriteRefreshesOnlyTheControlsOfThatField) {
  SampleData data;
  BoundControl name(data.dts, "NAME");
  BoundControl otherName(data.dts, "NAME");
  BoundControl code(data.dts, "CODE");
  data.cds->Edit();
  name.Type("digitado");
  code.Type("09");
  // Both NAME controls take this value and the text typed into `name` is dropped; `code` keeps its
  // pending "09".
  data.name->SetAsString("Por código");
  EXPECT_EQ(name.shown, "Por código");
  // With the flag cleared, the post below has nothing to write from this link, so "digitado"
  // cannot overwrite the value set by code.
  EXPECT_FALSE(name.link.IsModified());
  EXPECT_EQ(otherName.shown, "Por código");
  EXPECT_EQ(code.shown, "09");
  EXPECT_TRUE(code.link.IsModified());
  // The code edit's pending text reaches its field when the record is posted.
  data.cds->Post();
  EXPECT_EQ(data.code->AsString(), "09");
  EXPECT_EQ(data.name->AsString(), "Por código");
}

TEST(DataLinkNotification, TypedTextReachesTheFieldOnlyOnUpdateOrPost) {
  SampleData data;
  BoundControl control(data.dts, "NAME");
  BoundControl sibling(data.dts, "NAME");
  std::string seenByBeforePost;
  data.cds->BeforePost = [&](TDataSet*) { seenByBeforePost = data.name->AsString(); };
  data.cds->Edit();
  control.Type("Digitado");
  EXPECT_EQ(data.name->AsString(), "Beta");
  // Leaving the control: its own update does not refresh it, the sibling shows the new text.
  control.refreshes.clear();
  control.link.UpdateRecord();
  EXPECT_EQ(data.name->AsString(), "Digitado");
  EXPECT_TRUE(control.refreshes.empty());
  EXPECT_EQ(sibling.shown, "Digitado");
  EXPECT_FALSE(control.link.IsModified());
  control.Type("Outra vez");
  data.cds->Post();
  // The post collects pending text before BeforePost runs, so a handler there sees what was typed
  // last.
  EXPECT_EQ(seenByBeforePost, "Outra vez");
  EXPECT_EQ(data.name->AsString(), "Outra vez");
}

TEST(DataLinkNotification, AControlBoundToAMissingFieldFailsLoudly) {
  SampleData data;
  TFieldDataLink link;
  link.SetDataSource(data.dts);
  // The source is already set and its data set open, so the name is looked up, and refused, at
  // once.
  EXPECT_THROW(link.SetFieldName("NMIMPOSTO"), EDatabaseError);
}

TEST(DataLinkNotification, LinksForgetTheirFieldWhenTheDataSetCloses) {
  SampleData data;
  BoundControl control(data.dts, "NAME");
  EXPECT_EQ(control.link.Field(), data.name);
  data.cds->Close();
  EXPECT_EQ(control.link.Field(), nullptr);
  EXPECT_EQ(control.shown, "");
  data.cds->Open();
  // The link kept the field name, and opening finds the same field object again.
  EXPECT_EQ(control.link.Field(), data.name);
  // To its links a disabled source looks like a closed data set: no field and dsInactive, although
  // the data set is still open.
  data.dts->SetEnabled(false);
  EXPECT_EQ(control.link.Field(), nullptr);
  EXPECT_EQ(data.dts->State(), TDataSetState::dsInactive);
}
