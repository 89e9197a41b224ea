/*
 * Builds a form derived from TfrmDadosGerRel with its own design text, then closes it through its
 * button. The first half checks that the derived captions win while components keep the parents
 * the base gave them; the second checks that the close ends with the form gone from the
 * application's list.
 */
#include "frm/frm_dados_ger_rel.h"

#include <gtest/gtest.h>

#include "frm_test_support.h"
#include "support/headless_app.h"
#include "ui/user_input.h"

namespace {

class FrmDadosGerRelTest : public ger::test::HeadlessAppTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, and the classes are registered before a test creates a form.
    HeadlessAppTest::SetUp();
    RegisterFormTestClasses();
  }
};

TEST_F(FrmDadosGerRelTest, DerivedValuesGoOverTheBaseAndFecharCloses) {
  struct TfrmLista : TfrmDadosGerRel {
    COMPONENT_CLASS(TfrmLista, TfrmDadosGerRel)
    explicit TfrmLista(TComponent* owner)
        : TfrmDadosGerRel(owner, {"inherited frmLista: TfrmLista\n"
                                  "  Caption = 'Imposto'\n"
                                  "  inherited panMenu: TPanel\n"
                                  "    inherited lblCodRel: TLabel\n"
                                  "      Caption = 'Ger004'\n"
                                  "    end\n"
                                  "  end\n"
                                  "end\n"}) {}
    void FormClose(TObject* Sender, TCloseAction& Action) override {
      closed = true;
      TfrmDadosGerRel::FormClose(Sender, Action);
    }
    bool closed = false;
  };
  TfrmLista* form = nullptr;
  Application->CreateForm(form);
  EXPECT_EQ(form->Caption(), "Imposto");
  EXPECT_EQ(form->lblCodRel->Caption(), "Ger004");
  EXPECT_EQ(form->lblCodRel->Parent(), form->panMenu);
  EXPECT_EQ(form->bvlSeparator->Parent(), form->grbDadosRel);
  EXPECT_EQ(form->lblRelat->Parent(), form->panRelat);

  form->ShowModal();
  ASSERT_TRUE(form->Showing());
  // The form must not be touched after this click, so the check asks Application instead of the
  // form pointer.
  UserInput::Click(*form, "sbtFechar");
  // The close handler ran and asked for the window to be freed.
  EXPECT_EQ(Application->Forms().size(), 0u);
}

}  // namespace
