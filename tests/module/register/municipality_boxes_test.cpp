// The "Utiliza Município" boxes mirror the current tax's IDUTMUNIORIG whenever a tax is shown:
// they are set with boCheck off, so that their click handling changes nothing while a tax is
// only being shown, and boCheck is on again afterwards.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dataset/client_data_set.h"
#include "module/shell/entry_points.h"
#include "module/shell/frm_imposto.h"
#include "module/shell/unit_variables.h"
#include "register_form_fixture.h"
#include "ui/check_box.h"
#include "ui/user_input.h"

namespace ger::module::test {

namespace {

struct BoxClick {
  std::string box;
  bool checked;
  bool boCheck;
  bool operator==(const BoxClick&) const = default;
};

void PrintTo(const BoxClick& click, std::ostream* out) {
  *out << click.box << (click.checked ? " checked" : " unchecked")
       << (click.boCheck ? " with boCheck" : " without boCheck");
}

TEST_F(RegisterFormTest, ShowingATaxSetsTheMunicipalityBoxesWithBoCheckOff) {
  StartServer();
  CriaImposto();
  TfrmImposto& form = *Ger00400::frmImposto;
  std::vector<BoxClick> clicks;
  for (TCheckBox* box : {form.chbOrigem, form.chbDestino}) {
    box->OnClick = [&clicks, box](TObject*) {
      clicks.push_back({box->Name, box->Checked(), Ger00400::boCheck});
    };
  }
  const auto take = [&clicks] { return std::exchange(clicks, {}); };
  using Clicks = std::vector<BoxClick>;

  // The list page is active: the boxes follow the tax all the same.
  ASSERT_EQ(form.pgcPadrao->ActivePage(), form.tshFolhaDados);
  ASSERT_TRUE(form.cdsImposto->Locate("CDIMPOSTO", Variant("06")));
  EXPECT_EQ(take(), (Clicks{{"chbOrigem", true, false}}));
  EXPECT_TRUE(Ger00400::boCheck);
  EXPECT_EQ(form.cdsImposto->State(), TDataSetState::dsBrowse);

  // A new tax starts with neither box checked; cancelling it shows tax 06 again.
  UserInput::Click(form, form.sbtIncluir);
  EXPECT_EQ(take(), (Clicks{{"chbOrigem", false, false}}));
  EXPECT_TRUE(Ger00400::boCheck);
  UserInput::Click(form, form.sbtCancelar);
  EXPECT_EQ(take(), (Clicks{{"chbOrigem", true, false}}));
  EXPECT_TRUE(Ger00400::boCheck);
}

}  // namespace

}  // namespace ger::module::test
