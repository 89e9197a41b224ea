/*
 * Checks the in-memory client data set from the outside: the order of its events, posting, the
 * change log and its delta, loading packets, fields, moving, locating and sorting. A test starts
 * from a loaded SampleData, or from a bare data set under a local owner; the sample opens on code
 * 02, and its records come in the order 02, 01, 03. SetData brings rows in, field setters change
 * the current row, Post or Delete records a change, and Delta, MergeChangeLog or CancelUpdates
 * then report, accept or undo what was recorded. Tables of cases take fresh data for each entry,
 * while tables of steps share one data set, so each step depends on those before it. Error
 * messages are compared whole, so rewording one breaks its test.
 */
#include "dataset/client_data_set.h"

#include <functional>

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "data_test_support.h"

using Strings = std::vector<std::string>;

// Each expected list is exact: an event that is missing, added or out of place fails the case. The
// State entries fix where among the handlers the state change becomes visible, for instance after
// BeforeInsert and BeforeScroll but before OnNewRecord.
TEST(ClientDataSetEvents, RunInThePlatformOrder) {
  struct Case {
    const char* what;
    std::function<void(SampleData&)> setup;
    std::function<void(SampleData&)> action;
    Strings expected;
  };
  auto none = [](SampleData&) {};
  // BeforeScroll comes before it is known whether the cursor can move, so Next on the last record
  // gives it without an AfterScroll. Loading a packet is the reverse: it gives no BeforeScroll,
  // and an AfterScroll if there is a record to stand on.
  const Case cases[] = {
      {"insert", none, [](SampleData& d) { d.cds->Insert(); },
       {"BeforeInsert", "BeforeScroll", "State:dsInsert", "OnNewRecord", "AfterInsert",
        "AfterScroll"}},
      {"append", none, [](SampleData& d) { d.cds->Append(); },
       {"BeforeInsert", "BeforeScroll", "State:dsInsert", "OnNewRecord", "AfterInsert",
        "AfterScroll"}},
      {"edit", none, [](SampleData& d) { d.cds->Edit(); },
       {"BeforeEdit", "State:dsEdit", "AfterEdit"}},
      {"edit while editing does nothing", [](SampleData& d) { d.cds->Edit(); },
       [](SampleData& d) { d.cds->Edit(); }, {}},
      {"edit while inserting does nothing", [](SampleData& d) { d.cds->Insert(); },
       [](SampleData& d) { d.cds->Edit(); }, {}},
      {"post an edit", [](SampleData& d) { d.cds->Edit(); },
       [](SampleData& d) { d.cds->Post(); }, {"BeforePost", "State:dsBrowse", "AfterPost"}},
      {"cancel an edit", [](SampleData& d) { d.cds->Edit(); },
       [](SampleData& d) { d.cds->Cancel(); },
       {"BeforeCancel", "State:dsBrowse", "AfterCancel"}},
      {"cancel an insert scrolls back", [](SampleData& d) { d.cds->Insert(); },
       [](SampleData& d) { d.cds->Cancel(); },
       {"BeforeCancel", "BeforeScroll", "State:dsBrowse", "AfterCancel", "AfterScroll"}},
      {"delete", none, [](SampleData& d) { d.cds->Delete(); },
       {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}},
      {"delete while inserting cancels", [](SampleData& d) { d.cds->Insert(); },
       [](SampleData& d) { d.cds->Delete(); },
       {"BeforeCancel", "BeforeScroll", "State:dsBrowse", "AfterCancel", "AfterScroll"}},
      {"next", none, [](SampleData& d) { d.cds->Next(); }, {"BeforeScroll", "AfterScroll"}},
      {"next on the last record does not scroll", [](SampleData& d) { d.cds->Last(); },
       [](SampleData& d) { d.cds->Next(); }, {"BeforeScroll"}},
      {"moving posts a modified edit first",
       [](SampleData& d) {
         // Setting a field marks the edit as modified, and that makes Next post it. The post ends
         // in browse state before the move announces its own scroll.
         d.cds->Edit();
         d.name->SetAsString("Beta 2");
       },
       [](SampleData& d) { d.cds->Next(); },
       {"BeforePost", "State:dsBrowse", "AfterPost", "BeforeScroll", "AfterScroll"}},
      {"moving cancels an untouched insert",
       [](SampleData& d) {
         // Going to the last record first gives Prior somewhere to move after the cancel has
         // scrolled back. This is why two scroll pairs are expected: one from cancelling the
         // insert and one from the move itself.
         d.cds->Last();
         d.cds->Append();
       },
       [](SampleData& d) { d.cds->Prior(); },
       {"BeforeCancel", "BeforeScroll", "State:dsBrowse", "AfterCancel", "AfterScroll",
        "BeforeScroll", "AfterScroll"}},
      {"insert while editing posts the edit first",
       [](SampleData& d) {
         // The pending edit must be posted in full, with the state back at browse, before
         // BeforeInsert runs. A handler for inserting therefore never meets the data set still in
         // edit here.
         d.cds->Edit();
         d.name->SetAsString("Beta 2");
       },
       [](SampleData& d) { d.cds->Insert(); },
       {"BeforePost", "State:dsBrowse", "AfterPost", "BeforeInsert", "BeforeScroll",
        "State:dsInsert", "OnNewRecord", "AfterInsert", "AfterScroll"}},
      {"locate", none, [](SampleData& d) { d.cds->Locate("CODE", Variant("03")); },
       {"BeforeScroll", "AfterScroll"}},
      {"loading a packet", none, [](SampleData& d) { d.cds->SetData(SampleData::Packet()); },
       {"BeforeClose", "State:dsInactive", "AfterClose", "BeforeOpen", "State:dsBrowse",
        "AfterOpen", "AfterScroll"}},
      {"loading an empty packet", none,
       [](SampleData& d) {
         // Clearing the rows but keeping the field list leaves a packet that still fits the
         // persistent fields, so it opens normally and merely has no record to scroll to.
         DataPacket empty = SampleData::Packet();
         empty.rows.clear();
         d.cds->SetData(empty);
       },
       {"BeforeClose", "State:dsInactive", "AfterClose", "BeforeOpen", "State:dsBrowse",
        "AfterOpen"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleData data;
    c.setup(data);
    // The recorder is attached after the setup and before the action, so events of loading and of
    // the setup stay out of the compared list.
    EventRecorder recorder(*data.cds, *data.dts);
    c.action(data);
    EXPECT_EQ(recorder.events, c.expected);
  }
}

// With no record to edit, Edit turns into an insert and raises the same events as Insert, without
// BeforeEdit or AfterEdit.
TEST(ClientDataSetEvents, EditingAnEmptyDataSetInserts) {
  SampleData data;
  DataPacket empty = SampleData::Packet();
  empty.rows.clear();
  data.cds->SetData(empty);
  EventRecorder recorder(*data.cds, *data.dts);
  EXPECT_TRUE(data.cds->IsEmpty());
  data.cds->Edit();
  EXPECT_EQ(recorder.events, (Strings{"BeforeInsert", "BeforeScroll", "State:dsInsert",
                                      "OnNewRecord", "AfterInsert", "AfterScroll"}));
  EXPECT_EQ(data.cds->State(), TDataSetState::dsInsert);
  // The row being inserted makes the data set not empty, though nothing is stored yet.
  EXPECT_FALSE(data.cds->IsEmpty());
  // IsEmpty and RecordCount differ on purpose while inserting: the pending row counts for the
  // first but not for the second until it is posted.
  EXPECT_EQ(data.cds->RecordCount(), 0);
}

TEST(ClientDataSetEvents, BeforeInsertThatAbortsLeavesTheDataSetBrowsing) {
  SampleData data;
  // Abort raises EAbort, which passes through Append to the caller. BeforeInsert runs ahead of the
  // state change, so there is nothing to roll back: the state is still browse and the three
  // records remain.
  data.cds->BeforeInsert = [](TDataSet*) { Abort(); };
  EXPECT_THROW(data.cds->Append(), EAbort);
  EXPECT_EQ(data.cds->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(data.cds->RecordCount(), 3);
}

TEST(ClientDataSetEvents, AnAfterInsertThatRaisesSkipsAfterScroll) {
  SampleData data;
  EventRecorder recorder(*data.cds, *data.dts);
  // This has to follow the recorder, because it replaces the AfterInsert handler the recorder
  // uses. The expected list therefore ends at OnNewRecord: the replacement records nothing, and
  // its exception keeps AfterScroll from running.
  data.cds->AfterInsert = [](TDataSet*) { Abort(); };
  EXPECT_THROW(data.cds->Append(), EAbort);
  EXPECT_EQ(recorder.events, (Strings{"BeforeInsert", "BeforeScroll", "State:dsInsert",
                                      "OnNewRecord"}));
  // The row stays inserted: the handler refused only what followed it.
  EXPECT_EQ(data.cds->State(), TDataSetState::dsInsert);
}

TEST(ClientDataSetEvents, NewRecordDefaultsAreNotModifications) {
  SampleData data;
  // The handler writes through the ordinary field setter while the state is already dsInsert, yet
  // Modified must stay false afterwards. A row holding nothing but defaults thus still counts as
  // untouched.
  data.cds->OnNewRecord = [&](TDataSet*) { data.name->SetAsString("Padrão"); };
  data.cds->Append();
  EXPECT_EQ(data.name->AsString(), "Padrão");
  EXPECT_FALSE(data.cds->Modified());
  // An explicit post stores the row all the same.
  data.cds->Post();
  // Three loaded records plus the posted one make four, although Modified was false at the time of
  // the post.
  EXPECT_EQ(data.cds->RecordCount(), 4);
  EXPECT_EQ(data.name->AsString(), "Padrão");
}

TEST(ClientDataSetPost, ABeforePostThatRaisesKeepsTheStateAndTheValues) {
  struct Case { const char* what; bool inserting; };
  // A refused post must behave alike in both modes, so the same checks run once over an edit of 02
  // and once over a new row.
  for (const Case c : {Case{"edit", false}, Case{"insert", true}}) {
    SCOPED_TRACE(c.what);
    SampleData data;
    data.cds->BeforePost = [](TDataSet*) { throw EDatabaseError("Nome deve ser informado."); };
    bool afterPost = false;
    data.cds->AfterPost = [&](TDataSet*) { afterPost = true; };
    if (c.inserting) {
      data.cds->Insert();
      data.code->SetAsString("09");
    } else {
      data.cds->Edit();
    }
    data.name->SetAsString("Novo nome");
    EXPECT_THROW(data.cds->Post(), EDatabaseError);
    // Staying in the same mode with the typed values intact lets the user correct the record and
    // post again.
    EXPECT_EQ(data.cds->State(), c.inserting ? TDataSetState::dsInsert : TDataSetState::dsEdit);
    EXPECT_EQ(data.name->AsString(), "Novo nome");
    EXPECT_FALSE(afterPost);
    // The count is three in insert mode too, since a pending row is not stored until its post
    // succeeds. Likewise the change log gains no entry from a refused attempt.
    EXPECT_EQ(data.cds->RecordCount(), 3);
    EXPECT_EQ(data.cds->ChangeCount(), 0);
    // Once the handler lets it pass, the same values are stored.
    data.cds->BeforePost = nullptr;
    data.cds->Post();
    EXPECT_EQ(data.name->AsString(), "Novo nome");
    // The refused attempt leaves no trace, so the second post counts as one change, whether that
    // is an update or an insert.
    EXPECT_EQ(data.cds->ChangeCount(), 1);
  }
}

TEST(ClientDataSetPost, ARequiredFieldLeftEmptyRefusesThePost) {
  SampleData data;
  // CODE is then never given a value, while NAME is, so the refusal comes from the required field
  // and not from a wholly empty row.
  data.code->Required = true;
  data.cds->Append();
  data.name->SetAsString("Sem código");
  try {
    data.cds->Post();
    // FAIL records the failure and returns from the test, so an accepted post cannot reach the
    // check of the message below.
    FAIL() << "post accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "O campo 'CODE' deve ser informado.");
  }
  // The refused row stays in insert mode, as it does when a BeforePost handler raises.
  EXPECT_EQ(data.cds->State(), TDataSetState::dsInsert);
}

// A freshly loaded data set is in browse state, so there is no pending row and Post must raise
// instead of quietly doing nothing.
TEST(ClientDataSetPost, PostOutsideEditIsRefused) {
  SampleData data;
  try {
    data.cds->Post();
    FAIL() << "post accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "O conjunto de dados não está em modo de edição ou inclusão.");
  }
}

TEST(ClientDataSetChangeLog, InsertModifyDeleteThenMerge) {
  SampleData data;
  TClientDataSet& cds = *data.cds;
  struct Step {
    const char* what;
    std::function<void()> act;
    int changeCount;
    const char* checked;  // the record whose status is checked after the step
    TUpdateStatus status;
  };
  // An ASSERT inside a lambda returns from the lambda alone. If the code is not found, the failure
  // is recorded and the edit is skipped, but the checks of the step still run.
  auto edit = [&](const char* code, const char* name) {
    ASSERT_TRUE(cds.Locate("CODE", Variant(code)));
    cds.Edit();
    data.name->SetAsString(name);
    cds.Post();
  };
  // Locating first matters because Delete acts on the current record, and the previous step leaves
  // the cursor on whichever record it checked.
  auto remove = [&](const char* code) {
    ASSERT_TRUE(cds.Locate("CODE", Variant(code)));
    cds.Delete();
  };
  // ChangeCount counts records that differ from the loaded content, not posts. After step 5 it is
  // 2, for the insert of 04 and the update of 02, though five posts were made; deleting 01 makes
  // it 3, and deleting 04 drops its insert again, leaving 2.
  const Step steps[] = {
      {"1 insert 04",
       [&] {
         cds.Append();
         data.code->SetAsString("04");
         data.name->SetAsString("Delta");
         cds.Post();
       },
       1, "04", TUpdateStatus::usInserted},
      {"2 modify the inserted row: still one insert", [&] { edit("04", "Delta 2"); }, 1, "04",
       TUpdateStatus::usInserted},
      {"3 modify 02", [&] { edit("02", "Beta 2"); }, 2, "02", TUpdateStatus::usModified},
      {"4 modify 02 back to its loaded value", [&] { edit("02", "Beta"); }, 1, "02",
       TUpdateStatus::usUnmodified},
      {"5 modify 02 again", [&] { edit("02", "Beta 3"); }, 2, "02", TUpdateStatus::usModified},
      {"6 delete 01", [&] { remove("01"); }, 3, "02", TUpdateStatus::usModified},
      {"7 delete the inserted 04: no trace left", [&] { remove("04"); }, 2, "03",
       TUpdateStatus::usUnmodified},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(cds.ChangeCount(), step.changeCount);
    // Steps 6 and 7 delete their record, so they check a neighbour instead, which shows that
    // removing one record leaves the status of another alone.
    ASSERT_TRUE(cds.Locate("CODE", Variant(step.checked)));
    EXPECT_EQ(cds.UpdateStatus(), step.status);
  }
  EXPECT_EQ(data.Codes(), (Strings{"02", "03"}));

  // 8: the delta holds the update of 02 (old row as loaded) and the delete of 01.
  const Delta delta = cds.Delta();
  // This must be an ASSERT: the lines below index both entries and would read past the end of a
  // shorter list.
  ASSERT_EQ(delta.changes.size(), 2u);
  EXPECT_EQ(delta.fields, SampleData::Packet().fields);
  EXPECT_EQ(delta.changes[0].op, ChangeOp::Update);
  // The sample is not sorted by code: its row 0 is 02 and its row 1 is 01. The old row must be the
  // one loaded, with Beta, and not the Beta 2 of step 3.
  EXPECT_EQ(delta.changes[0].oldRow, SampleData::Packet().rows[0]);
  EXPECT_EQ(delta.changes[0].newRow,
            (Row{Variant("02"), Variant("Beta 3"), Variant(2.5), Variant()}));
  EXPECT_EQ(delta.changes[1].op, ChangeOp::Delete);
  EXPECT_EQ(delta.changes[1].oldRow, SampleData::Packet().rows[1]);

  // 9: merging accepts everything: no pending change, old values are the current ones.
  cds.MergeChangeLog();
  EXPECT_EQ(cds.ChangeCount(), 0);
  EXPECT_TRUE(cds.Delta().changes.empty());
  ASSERT_TRUE(cds.Locate("CODE", Variant("02")));
  EXPECT_EQ(cds.UpdateStatus(), TUpdateStatus::usUnmodified);
  // Before the merge the old value came from the loaded row. After it the baseline is the merged
  // row, so OldValue gives Beta 3.
  EXPECT_EQ(data.name->OldValue(), Variant("Beta 3"));
  EXPECT_EQ(data.Codes(), (Strings{"02", "03"}));
}

TEST(ClientDataSetChangeLog, TheDeltaCarriesOneEntryPerRecordWithItsLoadedOldRow) {
  // Record 02 is current right after loading, which is why most cases below edit or delete it
  // without locating it first.
  const Row loaded02 = SampleData::Packet().rows[0];
  struct Case {
    const char* what;
    std::function<void(SampleData&)> act;
    std::vector<DeltaChange> expected;
  };
  // In the expected entries an insert has an empty old row and a delete an empty new row; an
  // update carries both, with every column and not just the changed ones.
  const Case cases[] = {
      {"insert then modify is one insert with the last values",
       [](SampleData& d) {
         // Posting leaves the cursor on the new row, so the Edit that follows changes 05 itself.
         // Its NAME is folded into the pending insert instead of adding an update.
         d.cds->Append();
         d.code->SetAsString("05");
         d.cds->Post();
         d.cds->Edit();
         d.name->SetAsString("Épsilon");
         d.cds->Post();
       },
       {{ChangeOp::Insert, {}, {Variant("05"), Variant("Épsilon"), Variant(), Variant()}}}},
      {"modify then delete is one delete with the row as loaded",
       [](SampleData& d) {
         d.cds->Edit();
         d.name->SetAsString("Outro");
         d.cds->Post();
         d.cds->Delete();
       },
       {{ChangeOp::Delete, loaded02, {}}}},
      {"two modifications keep the loaded old row",
       [](SampleData& d) {
         // The second edit starts from Um, yet the delta must pair the loaded Beta with Dois: the
         // old row is fixed by the first change and the new row by the last.
         for (const char* name : {"Um", "Dois"}) {
           d.cds->Edit();
           d.name->SetAsString(name);
           d.cds->Post();
         }
       },
       {{ChangeOp::Update, loaded02, {Variant("02"), Variant("Dois"), Variant(2.5), Variant()}}}},
      {"a record edited back to what was loaded and changed again keeps the loaded old row",
       [](SampleData& d) {
         // Posting Beta again makes the record unmodified, as step 4 of the previous test shows.
         // The third edit must then find the loaded row again as its old row.
         for (const char* name : {"Um", "Beta", "Três"}) {
           d.cds->Edit();
           d.name->SetAsString(name);
           d.cds->Post();
         }
       },
       {{ChangeOp::Update, loaded02, {Variant("02"), Variant("Três"), Variant(2.5), Variant()}}}},
      {"a record edited back and then deleted is deleted with the row as loaded",
       [](SampleData& d) {
         // No change is pending once Beta is back, so Delete has to make an entry of its own,
         // still with the loaded row.
         for (const char* name : {"Um", "Beta"}) {
           d.cds->Edit();
           d.name->SetAsString(name);
           d.cds->Post();
         }
         d.cds->Delete();
       },
       {{ChangeOp::Delete, loaded02, {}}}},
      {"changes come in the order they were made",
       [](SampleData& d) {
         // Record 03 is deleted before 02 is changed, although 02 comes first in the data. A delta
         // built by walking the records would give the two entries the other way round.
         d.cds->Last();
         d.cds->Delete();
         d.cds->First();
         d.cds->Edit();
         d.value->SetAsFloat(7);
         d.cds->Post();
       },
       {{ChangeOp::Delete, SampleData::Packet().rows[2], {}},
        {ChangeOp::Update, loaded02, {Variant("02"), Variant("Beta"), Variant(7.0), Variant()}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleData data;
    c.act(data);
    EXPECT_EQ(data.cds->Delta().changes, c.expected);
    // The count agrees with the delta because both hold one entry per changed record.
    EXPECT_EQ(data.cds->ChangeCount(), static_cast<int>(c.expected.size()));
  }
}

TEST(ClientDataSetChangeLog, CancelUpdatesBringsBackTheLoadedContent) {
  SampleData data;
  TClientDataSet& cds = *data.cds;
  // 1: modify 02, delete 01, insert 05, and leave 03 in edit.
  cds.Edit();
  data.name->SetAsString("Beta 2");
  cds.Post();
  ASSERT_TRUE(cds.Locate("CODE", Variant("01")));
  cds.Delete();
  cds.Append();
  data.code->SetAsString("05");
  cds.Post();
  ASSERT_TRUE(cds.Locate("CODE", Variant("03")));
  cds.Edit();
  data.name->SetAsString("Gama 2");
  // The three changes are the update of 02, the delete of 01 and the insert of 05. The open edit
  // of 03 is not posted yet and does not count.
  EXPECT_EQ(cds.ChangeCount(), 3);
  bool cancelled = false;
  // AfterCancel shows that the open edit ends through an ordinary cancel, with its events, rather
  // than being silently discarded.
  cds.AfterCancel = [&](TDataSet*) { cancelled = true; };
  // 2: cancel everything: the edit is cancelled first, the cursor stays on 03.
  cds.CancelUpdates();
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(cds.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(cds.ChangeCount(), 0);
  // The cursor follows the record and not its position: 01 comes back and 05 goes away around it,
  // yet 03 is still current and shows its loaded name.
  EXPECT_EQ(data.code->AsString(), "03");
  EXPECT_EQ(data.name->AsString(), "Gama");
  // 3: the rows are those loaded, in the loaded order.
  EXPECT_EQ(cds.Data(), SampleData::Packet());
  // 4: after a merge, cancelling keeps what was merged.
  cds.Edit();
  data.name->SetAsString("Gama 3");
  cds.Post();
  // The merge makes Gama 3 the new baseline, so the delete after it is the sole pending change.
  // Cancelling brings 03 back in its last place with the merged name, not with the loaded Gama.
  cds.MergeChangeLog();
  cds.Delete();
  cds.CancelUpdates();
  ASSERT_TRUE(cds.Locate("CODE", Variant("03")));
  EXPECT_EQ(data.name->AsString(), "Gama 3");
  EXPECT_EQ(data.Codes(), (Strings{"02", "01", "03"}));
}

TEST(ClientDataSetLoad, PositionsOnTheFirstRecordBeforeAfterScrollRuns) {
  SampleData data;
  // Leaving the first record beforehand makes the check meaningful: a load that kept the old
  // position would not end on record 1.
  data.cds->Last();
  std::string seen;
  // The handler reads the field at the moment the event runs, so it catches a load that raises
  // AfterScroll before the cursor and the fields are on the new first record.
  data.cds->AfterScroll = [&](TDataSet*) { seen = data.code->AsString(); };
  data.cds->SetData(SampleData::Packet());
  EXPECT_EQ(seen, "02");
  EXPECT_EQ(data.cds->RecNo(), 1);
  EXPECT_TRUE(data.cds->Bof());
  EXPECT_EQ(data.cds->ChangeCount(), 0);
}

TEST(ClientDataSetLoad, ReplacesContentAndChangeLogAndDropsAnEdit) {
  SampleData data;
  data.cds->Edit();
  // This value is never posted. The load must drop it without writing it to the log, so
  // ChangeCount is 0 and NAME comes from the new packet.
  data.name->SetAsString("pendente");
  DataPacket other = SampleData::Packet();
  // Keeping one row leaves record 02 alone, and column 1 of it is NAME, which the next line
  // changes to tell the new content from the old.
  other.rows.resize(1);
  other.rows[0][1] = Variant("Só um");
  data.cds->SetData(other);
  EXPECT_EQ(data.cds->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(data.cds->RecordCount(), 1);
  EXPECT_EQ(data.name->AsString(), "Só um");
  EXPECT_EQ(data.cds->ChangeCount(), 0);
}

TEST(ClientDataSetLoad, PersistentFieldsTakeTheirColumnsByName) {
  SampleData data;
  DataPacket shuffled;
  // The columns differ from the persistent fields in order, in letter case, in the type of VALUE
  // and by one extra. Matching by position would put x into CODE instead of 07.
  shuffled.fields = {{"EXTRA", FieldType::String, 5},
                     {"value", FieldType::Integer, 0},
                     {"NAME", FieldType::String, 30},
                     {"DATE", FieldType::DateTime, 0},
                     {"CODE", FieldType::String, 2}};
  shuffled.rows = {{Variant("x"), Variant(7), Variant("Sete"), Variant(), Variant("07")}};
  data.cds->SetData(shuffled);
  EXPECT_EQ(data.code->AsString(), "07");
  EXPECT_EQ(data.name->AsString(), "Sete");
  // The integer the packet carries becomes the float field's value.
  EXPECT_EQ(data.value->Value().type(), VarType::Float);
  EXPECT_DOUBLE_EQ(data.value->AsFloat(), 7.0);
  // The persistent fields decide what is visible: a packet column without a field of its own is
  // ignored and no field is made for it.
  EXPECT_EQ(data.cds->FindField("EXTRA"), nullptr);
}

TEST(ClientDataSetLoad, APacketWithoutAPersistentFieldFailsBeforeTouchingTheContent) {
  SampleData data;
  DataPacket missing = SampleData::Packet();
  // The last column, DATE, goes here and its value goes from each row below, so the rows still fit
  // the field list and the missing column is the one thing wrong.
  missing.fields.pop_back();
  for (Row& row : missing.rows) row.pop_back();
  bool closed = false;
  // BeforeClose is the first event of a reload, so the flag staying false proves the packet is
  // checked before the old content is given up.
  data.cds->BeforeClose = [&](TDataSet*) { closed = true; };
  try {
    data.cds->SetData(missing);
    FAIL() << "packet accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Campo 'DATE' não encontrado nos dados de 'cdsTeste'.");
  }
  EXPECT_FALSE(closed);
  EXPECT_EQ(data.cds->RecordCount(), 3);
}

TEST(ClientDataSetLoad, WithoutPersistentFieldsThePacketsFieldsAreUsed) {
  TComponent owner;
  TClientDataSet cds(&owner);
  cds.Name = "cdsLivre";
  DataPacket packet = SampleData::Packet();
  cds.SetData(packet);
  // Without fields of its own the data set makes one for each packet column. The count goes from 4
  // to 1 with the second packet and to 0 on Close, which removes these made fields.
  ASSERT_EQ(cds.FieldCount(), 4);
  EXPECT_EQ(cds.FieldDefs(), packet.fields);
  EXPECT_EQ(cds.FieldByName("name")->AsString(), "Beta");
  EXPECT_EQ(cds.FieldByName("VALUE")->DataType(), FieldType::Float);
  // A second packet with other fields replaces them.
  DataPacket other;
  other.fields = {{"CDREGRAFISC", FieldType::String, 10}};
  other.rows = {{Variant("R1")}, {Variant("R2")}};
  cds.SetData(other);
  ASSERT_EQ(cds.FieldCount(), 1);
  EXPECT_EQ(cds.FindField("NAME"), nullptr);
  EXPECT_EQ(cds.FieldByName("CDREGRAFISC")->AsString(), "R1");
  cds.Close();
  EXPECT_EQ(cds.FieldCount(), 0);
}

// Numbered steps over a data set without persistent fields, each followed by a check of its
// state: a refused reload must not leave the old packet's fields behind for the next packet.
TEST(ClientDataSetLoad, ARefusedReloadLeavesNoFieldsOfTheOldPacket) {
  TComponent owner;
  TClientDataSet cds(&owner);
  cds.Name = "cdsLivre";
  DataPacket other;
  other.fields = {{"CDREGRAFISC", FieldType::String, 10}};
  other.rows = {{Variant("R1")}, {Variant("R2")}};
  // Loads the sample packet while BeforeOpen refuses every opening.
  const auto refusedLoad = [&cds] {
    // The handler stays set after the step that calls this, so a later step that wants to open
    // must clear it first.
    cds.BeforeOpen = [](TDataSet*) { throw EDatabaseError("Abertura recusada."); };
    cds.SetData(SampleData::Packet());
  };
  const TField* firstField = nullptr;
  struct Step {
    const char* what;
    std::function<void()> act;
    std::string raises;  // the message the step fails with, empty when it succeeds
    bool active;
    Strings fields;
    int recordCount;
    std::string values;  // every field of the current record, separated by "|"
  };
  const Step steps[] = {
      {"1 load a packet: its fields are made", [&] { cds.SetData(SampleData::Packet()); },
       "", true, {"CODE", "NAME", "VALUE", "DATE"}, 3, "02|Beta|2,5|"},
      {"2 reload the same fields: the fields stay the same objects",
       [&] {
         // The pointer is taken just before the reload and compared just after it, while the field
         // still exists. Keeping the same objects matters to code that holds on to a field across
         // a refetch.
         firstField = cds.Fields().front();
         DataPacket one = SampleData::Packet();
         one.rows.resize(1);
         cds.SetData(one);
         EXPECT_EQ(cds.Fields().front(), firstField);
       },
       "", true, {"CODE", "NAME", "VALUE", "DATE"}, 1, "02|Beta|2,5|"},
      {"3 a reload of the same fields that BeforeOpen refuses closes without fields",
       refusedLoad, "Abertura recusada.", false, {}, 0, ""},
      {"4 a packet with other fields gets its own fields",
       [&] {
         // The packet before this was refused with four fields. One column must now give exactly
         // one field, with none of the four left over.
         cds.BeforeOpen = nullptr;
         cds.SetData(other);
       },
       "", true, {"CDREGRAFISC"}, 2, "R1"},
      {"5 a refused load of other fields leaves it closed without fields", refusedLoad,
       "Abertura recusada.", false, {}, 0, ""},
      {"6 opening again does not bring back the refused content",
       [&] {
         // Clearing the handler shows that Open fails for lack of content and not because of the
         // earlier refusal, hence the different message.
         cds.BeforeOpen = nullptr;
         cds.Open();
       },
       "O conjunto de dados 'cdsLivre' não tem campos nem dados.", false, {}, 0, ""},
      {"7 the next load opens over its packet's fields", [&] { cds.SetData(other); }, "", true,
       {"CDREGRAFISC"}, 2, "R1"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    std::string raised;
    try {
      step.act();
    } catch (const EDatabaseError& e) {
      // A step that succeeds leaves this text empty, which matches its empty expected message, so
      // one comparison covers both outcomes.
      raised = e.Message();
    }
    EXPECT_EQ(raised, step.raises);
    EXPECT_EQ(cds.Active(), step.active);
    Strings names;
    for (const TField* field : cds.Fields()) names.push_back(field->FieldName);
    // Reading a record through fields it was not made for would read past its end.
    ASSERT_EQ(names, step.fields);
    EXPECT_EQ(cds.RecordCount(), step.recordCount);
    std::string values;
    // Testing Active in the loop condition gives an empty text for a closed data set. For an open
    // one, the null DATE adds nothing after its separator, which is why the sample record reads
    // 02|Beta|2,5| with a bar at the end.
    for (std::size_t i = 0; cds.Active() && i < cds.Fields().size(); ++i) {
      values += (i == 0 ? "" : "|") + cds.Fields()[i]->AsString();
    }
    EXPECT_EQ(values, step.values);
  }
}

TEST(ClientDataSetLoad, ARefusedReloadKeepsThePersistentFields) {
  SampleData data;
  data.cds->BeforeOpen = [](TDataSet*) { throw EDatabaseError("Abertura recusada."); };
  // The old content is already closed when BeforeOpen refuses, so the data set ends inactive.
  // Unlike fields made from a packet, the persistent ones must survive, as the same objects.
  EXPECT_THROW(data.cds->SetData(SampleData::Packet()), EDatabaseError);
  EXPECT_FALSE(data.cds->Active());
  EXPECT_EQ(data.cds->FieldByName("CODE"), data.code);
  data.cds->BeforeOpen = nullptr;
  data.cds->SetData(SampleData::Packet());
  EXPECT_EQ(data.Codes(), (Strings{"02", "01", "03"}));
}

TEST(ClientDataSetFields, FieldByNameNamesTheMissingField) {
  SampleData data;
  // Lookup ignores letter case, while the message below repeats the name as it was asked for.
  EXPECT_EQ(data.cds->FieldByName("code"), data.code);
  try {
    data.cds->FieldByName("NMIMPOSTO");
    FAIL() << "field found";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Campo 'NMIMPOSTO' não encontrado.");
  }
}

TEST(ClientDataSetNavigation, MovesAndReportsTheEnds) {
  SampleData data;
  TClientDataSet& cds = *data.cds;
  struct Step { const char* what; std::function<void()> act; int recNo; bool bof; bool eof; };
  // Each row gives the state expected after its step, starting from where the previous one
  // stopped. MoveBy returns the distance really covered: from record 2, a move by 5 reaches record
  // 3 and gives 1, and a move by -5 reaches record 1 and gives -1. Moving off an end clears its
  // flag.
  const Step steps[] = {
      {"opened", [] {}, 1, true, false},
      {"next", [&] { cds.Next(); }, 2, false, false},
      {"move by 5 stops at the last", [&] { EXPECT_EQ(cds.MoveBy(5), 1); }, 3, false, true},
      {"prior", [&] { cds.Prior(); }, 2, false, false},
      {"move by -5 stops at the first", [&] { EXPECT_EQ(cds.MoveBy(-5), -1); }, 1, true, false},
      {"prior on the first", [&] { cds.Prior(); }, 1, true, false},
      {"last", [&] { cds.Last(); }, 3, false, true},
      {"first", [&] { cds.First(); }, 1, true, false},
      {"rec no", [&] { cds.SetRecNo(2); }, 2, false, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(cds.RecNo(), step.recNo);
    EXPECT_EQ(cds.Bof(), step.bof);
    EXPECT_EQ(cds.Eof(), step.eof);
  }
}

TEST(ClientDataSetNavigation, DeleteLeavesTheCursorOnTheRecordThatTookItsPlace) {
  SampleData data;
  std::string seen;
  data.cds->AfterScroll = [&](TDataSet*) { seen = data.code->AsString(); };
  // Deleting 02 brings 01 into its place, leaving 01 and 03. Deleting 03 at the end then has no
  // successor, so the cursor falls back to 01; deleting that too leaves nothing, and one more
  // Delete must raise.
  data.cds->Delete();
  EXPECT_EQ(seen, "01");
  data.cds->Last();
  data.cds->Delete();
  EXPECT_EQ(seen, "01");
  data.cds->Delete();
  EXPECT_TRUE(data.cds->IsEmpty());
  EXPECT_THROW(data.cds->Delete(), EDatabaseError);
}

TEST(ClientDataSetLocate, FindsByOneOrMoreFieldsWithTheOptions) {
  struct Case {
    const char* fields;
    std::vector<Variant> values;
    TLocateOptions options;
    const char* found;  // nullptr: not found, the cursor stays on 01
  };
  // Text sought in a number field is read with a dot for thousands and a comma for decimals, so
  // 1.234,5 finds 1234.5, and text that is no number finds nothing instead of raising. A null key
  // matches the null VALUE of 03. The key 023 must not be cut to the field size of 2, or it would
  // wrongly find 02.
  const Case cases[] = {
      {"CODE", {Variant("03")}, {}, "03"},
      {"NAME", {Variant("beta")}, {}, nullptr},
      {"NAME", {Variant("beta")}, {TLocateOption::loCaseInsensitive}, "02"},
      {"NAME", {Variant("Ga")}, {}, nullptr},
      {"NAME", {Variant("Ga")}, {TLocateOption::loPartialKey}, "03"},
      {"NAME", {Variant("ga")}, {TLocateOption::loPartialKey, TLocateOption::loCaseInsensitive},
       "03"},
      {"CODE;NAME", {Variant("02"), Variant("Beta")}, {}, "02"},
      {"CODE;NAME", {Variant("02"), Variant("Alfa")}, {}, nullptr},
      {"VALUE", {Variant(2.5)}, {}, "02"},
      {"VALUE", {Variant("1.234,5")}, {}, "01"},
      {"VALUE", {Variant()}, {}, "03"},
      {"VALUE", {Variant("não é número")}, {}, nullptr},
      {"CODE", {Variant("023")}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fields) + " = " + c.values[0].toString());
    SampleData data;
    // Record 01 lies in the middle, so a failed search that left the cursor on the first or last
    // record would be noticed.
    ASSERT_TRUE(data.cds->Locate("CODE", Variant("01")));
    EXPECT_EQ(data.cds->Locate(c.fields, c.values, c.options), c.found != nullptr);
    EXPECT_EQ(data.code->AsString(), c.found ? c.found : "01");
  }
}

TEST(ClientDataSetLocate, ALocatePostsAPendingEdit) {
  SampleData data;
  data.cds->Edit();
  data.name->SetAsString("Beta 2");
  // Leaving 02 stores the pending name. Coming back to it afterwards proves the value was posted
  // and not merely still shown from the edit.
  ASSERT_TRUE(data.cds->Locate("CODE", Variant("03")));
  EXPECT_EQ(data.cds->State(), TDataSetState::dsBrowse);
  ASSERT_TRUE(data.cds->Locate("CODE", Variant("02")));
  EXPECT_EQ(data.name->AsString(), "Beta 2");
}

TEST(ClientDataSetIndex, KeepsTheRecordsSortedAlsoAfterPosts) {
  SampleData data;
  TClientDataSet& cds = *data.cds;
  EXPECT_EQ(data.Codes(), (Strings{"02", "01", "03"}));
  // Code 03 is chosen before sorting so that the check below can follow one record through the
  // change of order.
  ASSERT_TRUE(cds.Locate("CODE", Variant("03")));
  cds.SetIndexFieldNames("CODE");
  // The current record stays current when the order changes.
  EXPECT_EQ(data.code->AsString(), "03");
  EXPECT_EQ(cds.RecNo(), 3);
  EXPECT_EQ(data.Codes(), (Strings{"01", "02", "03"}));
  cds.Append();
  data.code->SetAsString("00");
  cds.Post();
  // The row was appended at the end, but posting 00 puts it at its sorted place. The cursor moves
  // with it to record 1 instead of staying at the position where it was typed.
  EXPECT_EQ(cds.RecNo(), 1);
  EXPECT_EQ(data.code->AsString(), "00");
  cds.Edit();
  data.code->SetAsString("09");
  cds.Post();
  // Changing the key of the first record from 00 to 09 carries it past 01, 02 and 03 to position
  // 4, again with the cursor on it.
  EXPECT_EQ(cds.RecNo(), 4);
  EXPECT_EQ(data.Codes(), (Strings{"01", "02", "03", "09"}));
  // A packet loaded later comes sorted too.
  cds.SetData(SampleData::Packet());
  EXPECT_EQ(data.Codes(), (Strings{"01", "02", "03"}));
}

TEST(ClientDataSetIndex, SortsBySeveralFieldsNullsFirst) {
  SampleData data;
  DataPacket packet = SampleData::Packet();
  // A second Beta with a smaller VALUE makes the second key count: 04 with 1.0 must come before 02
  // with 2.5, although it was loaded after it.
  packet.rows.push_back({Variant("04"), Variant("Beta"), Variant(1.0), Variant()});
  data.cds->SetData(packet);
  data.cds->SetIndexFieldNames("NAME;VALUE");
  EXPECT_EQ(data.Codes(), (Strings{"01", "04", "02", "03"}));
  data.cds->SetIndexFieldNames("VALUE");
  // The null VALUE of 03 sorts ahead of every number, followed by 1.0, 2.5 and 1234.5.
  EXPECT_EQ(data.Codes(), (Strings{"03", "04", "02", "01"}));
  // An unknown field name is refused with an error rather than ignored.
  EXPECT_THROW(data.cds->SetIndexFieldNames("NADA"), EDatabaseError);
}
