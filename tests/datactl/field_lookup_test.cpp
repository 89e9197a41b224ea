// Finding fields (by name, by position) while the fields of a data set change, and which text
// an edit shows of a field whose editing text differs from its display text.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "base/exceptions.h"
#include "data_test_support.h"
#include "datactl/db_edit.h"
#include "dataset/field.h"
#include "support/headless_app.h"
#include "ui/application.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/user_input.h"

TEST(FieldLookup, NamesAndPositionsFollowTheFieldsAsTheyChange) {
  SampleData data;
  data.cds->Close();
  // Each step changes the fields; then every lookup must see the fields as they are now.
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* found;    // a name that must find `field`
    TField* field;
    const char* missing;  // a name that must find nothing
    int index;            // the position of `field`
  };
  const Step steps[] = {
      {"any letter case", [] {}, "nAmE", data.name, "NOME", 1},
      {"a field renamed while attached", [&] { data.code->FieldName = "CODIGO"; }, "codigo",
       data.code, "CODE", 0},
      {"a field taken away shifts the later ones",
       [&] { data.code->SetDataSet(nullptr); }, "VALUE", data.value, "CODIGO", 1},
      {"the field added back comes last", [&] { data.code->SetDataSet(data.cds); }, "Codigo",
       data.code, "CODE", 3},
      {"a name taken by another field", [&] {
         data.name->FieldName = "DESCR";
         data.date->FieldName = "NAME";
       }, "name", data.date, "NOME", 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    TField* const field = step.field;
    EXPECT_EQ(data.cds->FindField(step.found), field);
    EXPECT_EQ(data.cds->FindField(step.missing), nullptr);
    EXPECT_EQ(field->Index(), step.index);
    EXPECT_THROW(data.cds->FieldByName(step.missing), EDatabaseError);
  }
}

TEST(FieldLookup, PacketColumnsInAnotherOrderAndCaseReachTheirFields) {
  SampleData data;
  DataPacket packet;
  packet.fields = {{"date", FieldType::DateTime, 0}, {"Value", FieldType::Float, 0},
                   {"name", FieldType::String, 30}, {"CODE", FieldType::String, 2}};
  packet.rows = {{Variant(), Variant(7.0), Variant("Zeta"), Variant("09")}};
  data.cds->SetData(packet);
  EXPECT_EQ(data.code->AsString(), "09");
  EXPECT_EQ(data.name->AsString(), "Zeta");
  EXPECT_EQ(data.value->AsFloat(), 7.0);
  EXPECT_TRUE(data.date->IsNull());
}

// An edit over a field of the sample data on a form with a second control to move the focus to.
class EditTextTest : public ger::test::HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    form = new TForm(Application);
    form->Name = "frmTeste";
    other = new TEdit(form);
    other->Name = "edtOutro";
    other->SetParent(form);
    edit = new TDBEdit(form);
    edit->Name = "dbeValor";
    edit->SetParent(form);
    edit->SetDataSource(data.dts);
    edit->SetDataField("VALUE");
  }
  void TearDown() override {
    edit->SetDataSource(nullptr);
    HeadlessAppTest::TearDown();
  }

  SampleData data;
  TForm* form = nullptr;
  TEdit* other = nullptr;
  TDBEdit* edit = nullptr;
};

TEST_F(EditTextTest, TheFocusedEditShowsTheEditingTextWhereTheFieldHasOne) {
  struct Case {
    const char* what;
    const char* editFormat;
    bool getText;  // an OnGetText that tells the two texts apart
    const char* unfocused;
    const char* focused;
  };
  const Case cases[] = {
      {"display format only", "", false, "2,50", "2,50"},
      {"an own edit format", "0.000", false, "2,50", "2,500"},
      {"the same edit format", "#,##0.00", false, "2,50", "2,50"},
      {"a text handler", "", true, "mostrado", "editado"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UserInput::Focus(*form, other);
    data.value->EditFormat = c.editFormat;
    data.value->OnGetText = nullptr;
    if (c.getText) {
      data.value->OnGetText = [](TField*, std::string& text, bool display) {
        text = display ? "mostrado" : "editado";
      };
    }
    EXPECT_EQ(data.value->HasEditText(), std::string(c.unfocused) != c.focused);
    data.cds->First();
    EXPECT_EQ(edit->Text(), c.unfocused);
    UserInput::Focus(*form, edit);
    data.cds->First();
    EXPECT_EQ(edit->Text(), c.focused);
  }
}

TEST(FieldLookup, ABoundEditShowsItsFieldAsTheDataSetReopensOverOtherFields) {
  // An edit bound to NAME while the data set it shows is reopened in ways that keep, replace,
  // rename or swap its fields: each time it must show the value of the field now named NAME.
  SampleData data;
  TComponent owner;
  TDBEdit* const edit = new TDBEdit(&owner);
  edit->SetDataSource(data.dts);
  edit->SetDataField("NAME");
  // A data set without fields of its own takes those of each packet.
  TClientDataSet* const loose = new TClientDataSet(&owner);
  loose->Name = "cdsSolto";
  const auto packet = [](std::vector<FieldDef> fields, Row row) {
    DataPacket p;
    p.fields = std::move(fields);
    p.rows = {std::move(row)};
    return p;
  };
  const DataPacket sample = SampleData::Packet();
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* shown;
  };
  const Step steps[] = {
      {"the sample as loaded", [] {}, "Beta"},
      {"closed and reopened over the same fields", [&] {
         data.cds->Close();
         data.cds->SetData(sample);
       }, "Beta"},
      {"fields renamed while closed", [&] {
         data.cds->Close();
         data.name->FieldName = "DESCR";
         data.code->FieldName = "NAME";
         DataPacket renamed = sample;
         renamed.fields[0].name = "NAME";
         renamed.fields[1].name = "DESCR";
         data.cds->SetData(renamed);
       }, "02"},
      {"a field taken away and a new one named NAME", [&] {
         data.cds->Close();
         data.code->SetDataSet(nullptr);
         data.name->FieldName = "NAME";
         DataPacket fewer = sample;
         fewer.fields.erase(fewer.fields.begin());
         for (Row& row : fewer.rows) row.erase(row.begin());
         data.cds->SetData(fewer);
       }, "Beta"},
      {"another data set", [&] {
         loose->SetData(packet({{"CODE", FieldType::String, 2}, {"NAME", FieldType::String, 20}},
                               {Variant("07"), Variant("Alfa")}));
         data.dts->SetDataSet(loose);
       }, "Alfa"},
      {"its packet refetched with the same fields", [&] {
         loose->SetData(packet({{"CODE", FieldType::String, 2}, {"NAME", FieldType::String, 20}},
                               {Variant("08"), Variant("Beta")}));
       }, "Beta"},
      {"its packet with other fields", [&] {
         loose->SetData(packet({{"NAME", FieldType::String, 20}, {"KIND", FieldType::String, 1}},
                               {Variant("Gama"), Variant("X")}));
       }, "Gama"},
      {"the data field changed", [&] { edit->SetDataField("KIND"); }, "X"},
      {"back to the first data set", [&] {
         edit->SetDataField("NAME");
         data.dts->SetDataSet(data.cds);
       }, "Beta"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(edit->Text(), step.shown);
    ASSERT_NE(edit->Field(), nullptr);
    EXPECT_EQ(edit->Field(), data.dts->DataSet()->FindField(edit->DataField()));
  }
  edit->SetDataSource(nullptr);
}
