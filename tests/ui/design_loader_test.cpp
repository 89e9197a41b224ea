/*
 * Feeds form designs written as text through LoadDesign and ParseDesign and checks the components
 * or the syntax tree that come out. Class names in a design must be registered before a load, so
 * SetUp registers the UI classes and TfrmBase, and the test of a derived design adds TfrmDerived.
 * kBase is loaded on its own or as the layer below kDerived; BindComponent then fetches components
 * by name and type. Failed loads are judged by their message, and the last test looks at the
 * parser's result without a form.
 */
#include "base/design_loader.h"

#include <gtest/gtest.h>

#include "base/design_parser.h"
#include "ui/bevel.h"
#include "ui/bit_btn.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/group_box.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/mask_edit.h"
#include "ui/memo.h"
#include "ui/menu.h"
#include "ui/page_control.h"
#include "ui/panel.h"
#include "ui/radio_button.h"
#include "ui/radio_group.h"
#include "ui/scroll_box.h"
#include "ui/speed_button.h"
#include "ui/tab_sheet.h"
#include "ui/ui_classes.h"
#include "ui_fixture.h"

namespace {

// A form class of its own, as the module declares them.
class TfrmBase : public TForm {
 public:
  COMPONENT_CLASS(TfrmBase, TForm)
  using TForm::TForm;
};

class TfrmDerived : public TfrmBase {
 public:
  COMPONENT_CLASS(TfrmDerived, TfrmBase)
  using TfrmBase::TfrmBase;
};

// Menu, ActiveControl, ActivePage and FocusControl name components declared further down, so these
// references can only be settled once the objects exist. Keep notes out of the text: a line
// starting with // inside an object is rejected. The tests below depend on these values, down to
// page counts and tab order.
constexpr std::string_view kBase = R"(object frmBase: TfrmBase
  Left = 10
  Caption = 'Cadastro '#233' '+
    'teste'
  ClientWidth = 795
  ClientHeight = 691
  Color = clBtnFace
  KeyPreview = True
  Menu = mnuPrincipal
  ActiveControl = edtNome
  object pgcPadrao: TPageControl
    Align = alClient
    ActivePage = tshFolhaDados
    object tshFolhaDados: TTabSheet
      Caption = '&Folha de Dados'
      object lblNome: TLabel
        Caption = 'Nome'
        FocusControl = edtNome
        Font.Style = [fsBold]
      end
      object edtNome: TEdit
        Left = 120
        Top = 8
        Width = 300
        Height = 21
        CharCase = ecUpperCase
        MaxLength = 40
        TabOrder = 0
        Hint = 'Nome do imposto'
        ShowHint = True
        HelpContext = 12400400
      end
      object medCodigo: TMaskEdit
        EditMask = '99;0; '
        TabOrder = 1
      end
      object memObs: TMemo
        Lines.Strings = (
          'primeira'
          'segunda')
        TabOrder = 2
      end
    end
    object tshFormulario: TTabSheet
      Caption = 'Formulário'
      TabVisible = False
      object scbFormulario: TScrollBox
        Align = alClient
        BorderStyle = bsNone
        object panTopo: TPanel
          BevelOuter = bvNone
          Color = $00C0FFEE
          object grbTipo: TGroupBox
            Caption = 'Tipo'
            object chbRetem: TCheckBox
              Caption = 'Retém'
              Checked = True
            end
            object rbtSim: TRadioButton
              Caption = 'Sim'
            end
            object rdgOrgao: TRadioGroup
              Columns = 3
              Items.Strings = ('Municipal' 'Estadual' 'Federal')
              ItemIndex = 2
            end
            object cbbEntSai: TComboBox
              Style = csDropDownList
              Items.Strings = ('Entrada' 'Saída')
              ItemIndex = 0
            end
          end
        end
        object bvlLinha: TBevel
          Shape = bsTopLine
        end
        object imgCheck: TImage
          Picture.Data = {
            0A544269746D6170
            FF00}
        end
        object btnOk: TButton
          Caption = 'OK'
          Default = True
          ModalResult = mrOk
        end
        object bbtFechar: TBitBtn
          Caption = 'Fechar'
          Kind = bkClose
        end
        object sbtConfirmar: TSpeedButton
          Caption = 'Confirmar'
          Flat = True
          Glyph.Data = {00FF}
        end
      end
    end
  end
  object mnuPrincipal: TMainMenu
    Left = 8
    Top = 8
    object mnuOperacao: TMenuItem
      Caption = '&Operação'
      object mnuFolhaDados: TMenuItem
        Caption = '&Folha de Dados'
        RadioItem = True
        GroupIndex = 1
        Checked = True
        ShortCut = 16460
      end
    end
  end
  object pmnContexto: TPopupMenu
    object pmnCopiar: TMenuItem
      Caption = 'Copiar'
      Enabled = False
    end
  end
end
)";

// The word inherited opens a component the base design already made, and object creates a new one.
// mnuOperacao is opened straight under the form although kBase nests it in mnuPrincipal, so
// inherited names are looked up in the whole form and not just among direct children.
constexpr std::string_view kDerived = R"(inherited frmDerived: TfrmDerived
  Caption = 'Impostos'
  inherited pgcPadrao: TPageControl
    inherited tshFormulario: TTabSheet
      TabVisible = True
    end
    object tshContab: TTabSheet
      Caption = 'Contabilização'
      object edtConta: TMaskEdit
        EditMask = '9.9.9.99.999;0;_'
      end
    end
  end
  inherited mnuOperacao: TMenuItem
    object mnuContab: TMenuItem
      Caption = '&Contabilização'
    end
  end
end
)";

}  // namespace

class DesignLoaderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A design can only create classes known by name; an unregistered one ends the load with
    // "classe desconhecida". TfrmDerived is left to the one test that loads it.
    RegisterUiClasses();
    RegisterComponentClass<TfrmBase>("TfrmBase");
  }
  // The message of the load's failure, or "" when it loaded.
  std::string loadFailure(std::string_view design) {
    // A new form for each call, so components left by a failed load cannot clash with the names in
    // the next design.
    TfrmBase target(nullptr);
    try {
      LoadDesign(target, {design});
    } catch (const EInvalidOperation& e) {
      // Other exception types are not caught here and fail the test by themselves.
      return e.Message();
    }
    return "";
  }
};

TEST_F(DesignLoaderTest, LoadsEveryUiClassWithItsProperties) {
  TfrmBase frm(nullptr);
  LoadDesign(frm, {kBase});
  EXPECT_EQ(frm.Name, "frmBase");
  // #233 is the character é, and the + carries the string on to the next line, so the pieces join
  // into one caption.
  EXPECT_EQ(frm.Caption(), "Cadastro é teste");
  EXPECT_EQ(frm.ClientWidth, 795);
  EXPECT_TRUE(frm.KeyPreview);
  ASSERT_NE(frm.Menu, nullptr);
  EXPECT_EQ(frm.Menu->Name, "mnuPrincipal");

  // The design spells it pgcPadrao; the lookup ignores case.
  auto* pgc = BindComponent<TPageControl>(frm, "PGCPADRAO");
  auto* tshFolha = BindComponent<TTabSheet>(frm, "tshFolhaDados");
  EXPECT_EQ(pgc->ActivePage(), tshFolha);
  EXPECT_EQ(pgc->PageCount(), 2);
  EXPECT_EQ(pgc->Align, alClient);
  auto* lbl = BindComponent<TLabel>(frm, "lblNome");
  auto* edt = BindComponent<TEdit>(frm, "edtNome");
  EXPECT_EQ(lbl->FocusControl, edt);
  EXPECT_TRUE(lbl->Font.Bold());
  EXPECT_EQ(edt->Parent(), tshFolha);
  EXPECT_EQ(edt->Left, 120);
  EXPECT_EQ(edt->Width, 300);
  EXPECT_EQ(edt->MaxLength(), 40);
  EXPECT_EQ(edt->CharCase(), ecUpperCase);
  EXPECT_EQ(edt->Hint, "Nome do imposto");
  EXPECT_EQ(edt->HelpContext, 12400400);
  // The blank after the last semicolon is part of the mask and must survive the load.
  EXPECT_EQ(BindComponent<TMaskEdit>(frm, "medCodigo")->EditMask(), "99;0; ");
  // The lines are joined with a line feed between them and none at the end.
  EXPECT_EQ(BindComponent<TMemo>(frm, "memObs")->Text(), "primeira\nsegunda");
  EXPECT_FALSE(BindComponent<TTabSheet>(frm, "tshFormulario")->TabVisible());
  auto* pan = BindComponent<TPanel>(frm, "panTopo");
  EXPECT_EQ(pan->Color, static_cast<TColor>(0x00C0FFEE));
  EXPECT_EQ(pan->BevelOuter, bvNone);
  EXPECT_EQ(pan->Parent(), BindComponent<TScrollBox>(frm, "scbFormulario"));
  EXPECT_EQ(BindComponent<TGroupBox>(frm, "grbTipo")->Caption(), "Tipo");
  EXPECT_TRUE(BindComponent<TCheckBox>(frm, "chbRetem")->Checked());
  EXPECT_EQ(BindComponent<TRadioButton>(frm, "rbtSim")->Caption(), "Sim");
  auto* rdg = BindComponent<TRadioGroup>(frm, "rdgOrgao");
  EXPECT_EQ(rdg->Items.Count(), 3);
  EXPECT_EQ(rdg->ItemIndex(), 2);
  EXPECT_EQ(rdg->Columns, 3);
  auto* cbb = BindComponent<TComboBox>(frm, "cbbEntSai");
  EXPECT_EQ(cbb->Style, csDropDownList);
  EXPECT_EQ(cbb->Text(), "Entrada");
  EXPECT_EQ(BindComponent<TBevel>(frm, "bvlLinha")->Shape, "bsTopLine");
  // Hex pairs become bytes, and the line break in the design between 70 and FF leaves no gap.
  EXPECT_EQ(BindComponent<TImage>(frm, "imgCheck")->Picture,
            (std::vector<std::uint8_t>{0x0A, 'T', 'B', 'i', 't', 'm', 'a', 'p', 0xFF, 0x00}));
  auto* btn = BindComponent<TButton>(frm, "btnOk");
  EXPECT_TRUE(btn->Default);
  EXPECT_EQ(btn->ModalResult, 1);
  EXPECT_EQ(BindComponent<TBitBtn>(frm, "bbtFechar")->Kind, "bkClose");
  EXPECT_EQ(BindComponent<TSpeedButton>(frm, "sbtConfirmar")->Glyph, (std::vector<std::uint8_t>{0x00, 0xFF}));
  auto* mnu = BindComponent<TMenuItem>(frm, "mnuFolhaDados");
  EXPECT_TRUE(mnu->Checked());
  EXPECT_TRUE(mnu->RadioItem);
  EXPECT_EQ(mnu->ShortCut, 16460);
  // A nested menu item has the enclosing item as its Parent, while the menu's own Items() starts
  // at the top level.
  EXPECT_EQ(mnu->Parent(), BindComponent<TMenuItem>(frm, "mnuOperacao"));
  EXPECT_EQ(frm.Menu->Items()->Items(0)->Name, "mnuOperacao");
  EXPECT_FALSE(BindComponent<TMenuItem>(frm, "pmnCopiar")->Enabled());
  // Tab order from the design.
  EXPECT_EQ(frm.FindNextControl(edt, true)->Name, "medCodigo");
}

TEST_F(DesignLoaderTest, InheritedBlocksChangeAndAddToTheBaseDesign) {
  RegisterComponentClass<TfrmDerived>("TfrmDerived");
  TfrmDerived frm(nullptr);
  // Designs are applied in list order, so the base comes first; the inherited blocks need its
  // components to exist already.
  LoadDesign(frm, {kBase, kDerived});
  EXPECT_EQ(frm.Name, "frmDerived");
  EXPECT_EQ(frm.Caption(), "Impostos");
  EXPECT_EQ(frm.ClientWidth, 795) << "base properties stay";
  EXPECT_TRUE(BindComponent<TTabSheet>(frm, "tshFormulario")->TabVisible());
  auto* pgc = BindComponent<TPageControl>(frm, "pgcPadrao");
  // Two pages come from the base, and tshContab is added after them at index 2.
  EXPECT_EQ(pgc->PageCount(), 3);
  EXPECT_EQ(pgc->Pages(2)->Caption(), "Contabilização");
  EXPECT_EQ(BindComponent<TMaskEdit>(frm, "edtConta")->Parent(), pgc->Pages(2));
  EXPECT_EQ(BindComponent<TMenuItem>(frm, "mnuOperacao")->Count(), 2);
}

TEST_F(DesignLoaderTest, FailuresNameTheLineAndTheProblem) {
  struct Case {
    const char* design;
    const char* expected;
  };
  // The expected text is a fragment looked for inside the message, and lines count from 1. An
  // empty one means that the design must load: a header naming TForm, the parent class of
  // TfrmBase, is accepted, while TEdit is refused. The pair e and E shows that names clash
  // regardless of case. For a missing FocusControl target, the fragment names the component and
  // the property instead of a line.
  const Case cases[] = {
      {"object f: TfrmBase\n  object x: TNoSuchClass\n  end\nend\n", "linha 2: classe desconhecida TNoSuchClass"},
      {"object f: TfrmBase\n  object e: TEdit\n    Colour = clRed\n  end\nend\n",
       "linha 3: a classe TEdit não tem a propriedade Colour"},
      {"object f: TfrmBase\n  inherited e: TEdit\n  end\nend\n",
       "linha 2: o componente herdado 'e' não existe no desenho base"},
      {"object f: TfrmBase\n  object e: TEdit\n  end\n  object E: TLabel\n  end\nend\n",
       "linha 4: o nome 'E' já existe"},
      {"object f: TfrmBase\n  object l: TLabel\n    FocusControl = edtNada\n  end\nend\n",
       "'l': a propriedade FocusControl refere o componente 'edtNada', que não existe."},
      {"object f: TfrmBase\n  object e: TEdit\n    Left = 'dez'\n  end\nend\n", "linha 3: propriedade Left"},
      {"object f: TfrmBase\n  object e: TEdit\n    Text = 'sem fim\n  end\nend\n",
       "linha 3: texto sem o apóstrofo de fechamento"},
      {"object f: TfrmBase\n  object e: TEdit\n    Left = 1\n", "falta o 'end' de 'e'"},
      {"object f: TForm\nend\n", ""},
      {"object f: TEdit\nend\n", "linha 1: o desenho é de TEdit, mas o formulário é TfrmBase"},
      {"object f: TfrmBase\n  object e: TEdit\n    // comentário\n  end\nend\n", "linha 3: esperado um nome"},
      {"object f: TfrmBase\n  object e: TEdit\n    CharCase = ecMixed\n  end\nend\n",
       "Valor 'ecMixed' desconhecido para a propriedade CharCase"},
      {"object f: TfrmBase\n  object m: TMainMenu\n    object e: TEdit\n    end\n  end\nend\n", "linha 3:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design);
    const std::string failure = loadFailure(c.design);
    // Searching for an empty string succeeds in any message, so a design that must load needs its
    // own comparison.
    if (std::string(c.expected).empty()) {
      EXPECT_EQ(failure, "");
    } else {
      EXPECT_NE(failure.find(c.expected), std::string::npos) << failure;
    }
  }
}

TEST_F(DesignLoaderTest, BindComponentFailsLoudly) {
  TfrmBase frm(nullptr);
  LoadDesign(frm, {kBase});
  EXPECT_THROW(BindComponent<TEdit>(frm, "edtInexistente"), EInvalidOperation);
  try {
    // The component exists but is a TLabel, so the wrong type has to throw as well, and the
    // message must name the actual class.
    BindComponent<TEdit>(frm, "lblNome");
    FAIL() << "no exception";
  } catch (const EInvalidOperation& e) {
    EXPECT_NE(e.Message().find("TLabel"), std::string::npos);
  }
}

TEST(DesignParser, EveryValueKind) {
  // The parser works without registered classes: TX and TY are simply kept as text. Design lines
  // are counted by the \n in these strings and not by source line.
  const DesignObject top = ParseDesign(
      "object a: TX\n"
      "  S = 'it''s'#13#10'ok' +\n    ' '#231\n"
      "  N = -12\n  H = $FF\n  F = 1.5E2\n  I = dtsImposto.DataSet\n"
      "  St = [fsBold, fsItalic]\n  E = []\n  L = ( 'a' 'b' 3 )\n"
      "  C = <\n    item\n      FieldName = 'CDIMPOSTO'\n      Title.Caption = 'Código'\n    end\n"
      "    item\n      Width = 40\n    end>\n"
      "  B = {0A0b\n   ff}\n"
      "  object b: TY\n  end\n"
      "end\n");
  // Returns a reference into top, which has to outlive its use; the explicit return type prevents
  // a copy. A missing property throws, since there would be nothing to refer to.
  auto value = [&](const char* name) -> const DesignValue& {
    for (const DesignProperty& p : top.properties) {
      if (p.name == name) return p.value;
    }
    throw std::runtime_error(std::string("missing ") + name);
  };
  EXPECT_EQ(value("S").kind, DesignValue::Kind::String);
  // A doubled quote gives one quote, #13#10 the line end and #231 the ç; the + joins the part on
  // the next line.
  EXPECT_EQ(value("S").text, "it's\r\nok ç");
  EXPECT_EQ(value("N").integer, -12);
  EXPECT_EQ(value("H").integer, 255);
  EXPECT_DOUBLE_EQ(value("F").number, 150.0);
  EXPECT_EQ(value("I").kind, DesignValue::Kind::Identifier);
  EXPECT_EQ(value("I").text, "dtsImposto.DataSet");
  EXPECT_EQ(value("St").asStrings(), (std::vector<std::string>{"fsBold", "fsItalic"}));
  EXPECT_TRUE(value("E").elements.empty());
  ASSERT_EQ(value("L").elements.size(), 3u);
  EXPECT_EQ(value("L").elements[1].text, "b");
  EXPECT_EQ(value("L").elements[2].integer, 3);
  ASSERT_EQ(value("C").items.size(), 2u);
  // Each item is a list of name and value pairs in written order, so [0][1] is the second property
  // of the first item.
  EXPECT_EQ(value("C").items[0][1].first, "Title.Caption");
  EXPECT_EQ(value("C").items[0][1].second.text, "Código");
  EXPECT_EQ(value("C").items[1][0].second.integer, 40);
  EXPECT_EQ(value("B").kind, DesignValue::Kind::Binary);
  // Binary data stays hex text at this stage, with the line break dropped and the case of the
  // letters kept.
  EXPECT_EQ(value("B").text, "0A0bff");
  ASSERT_EQ(top.children.size(), 1u);
  EXPECT_EQ(top.children[0].className, "TY");
  EXPECT_EQ(top.children[0].line, 21);
}
