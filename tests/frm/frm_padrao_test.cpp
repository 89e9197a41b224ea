/*
 * Drives the base form through simulated clicks, keys and menu entries, and checks how its
 * commands, pages, navigator and list follow the data set. The fixture creates a form, a client
 * data set with two string fields and the link between them, but loads no rows; each test calls
 * load when it needs an open data set. Answers to dialogs are queued before the click that raises
 * them, and the transcript is read afterwards. Further tests build derived forms to see how a
 * design is laid over the base's.
 */
#include "frm/frm_padrao.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "base/exceptions.h"
#include "dataset/client_data_set.h"
#include "dataset/string_field.h"
#include "frm_test_support.h"
#include "support/headless_app.h"
#include "ui/user_input.h"

namespace {

using Command = TfrmPadrao::Command;

// enabled() reports commands in this order, so the expected lists in the tests must follow it. A
// command left out here would go unchecked.
constexpr Command kCommands[] = {Command::Incluir,   Command::Alterar,  Command::Excluir,
                                 Command::Procurar,  Command::Imprimir, Command::Verificar,
                                 Command::Confirmar, Command::Cancelar};

class FrmPadraoTest : public ger::test::HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    RegisterFormTestClasses();
    Application->CreateForm(form);
    // The form owns the data set, which in turn owns the fields, so these raw pointers are valid
    // only as long as the form is.
    cds = new TClientDataSet(form);
    cds->Name = "cdsTeste";
    code = new TStringField(cds);
    code->FieldName = "CDIMPOSTO";
    code->Size = 2;
    code->SetDataSet(cds);
    name = new TStringField(cds);
    name->FieldName = "NMIMPOSTO";
    name->Size = 40;
    name->SetDataSet(cds);
    form->dtsPadrao->SetDataSet(cds);
    // The form is shown with the data set linked but still closed, which is the starting point the
    // tests rely on.
    form->Show();
  }
  // Loading no rows still opens the data set. That differs from a closed one: Incluir becomes
  // available, while a closed set offers nothing.
  void load(std::vector<std::pair<std::string, std::string>> rows) {
    DataPacket packet;
    packet.fields = {{"CDIMPOSTO", FieldType::String, 2}, {"NMIMPOSTO", FieldType::String, 40}};
    for (auto& [c, n] : rows) packet.rows.push_back({Variant(c), Variant(n)});
    cds->SetData(packet);
  }
  // The enabled commands; fails when a button and its menu entry disagree.
  std::vector<Command> enabled() {
    std::vector<Command> on;
    for (Command c : kCommands) {
      EXPECT_EQ(form->CommandButton(c)->Enabled(), form->CommandMenu(c)->Enabled())
          << "command " << static_cast<int>(c);
      // The disagreement check above does not stop the loop, so a mismatch is reported for each
      // command and the list is still completed.
      if (form->CommandEnabled(c)) on.push_back(c);
    }
    return on;
  }
  TfrmPadrao* form = nullptr;
  TClientDataSet* cds = nullptr;
  TStringField* code = nullptr;
  TStringField* name = nullptr;
};

TEST_F(FrmPadraoTest, CommandsFollowTheStateOfTheDataSet) {
  const std::vector<Command> browse{Command::Incluir,  Command::Alterar,  Command::Excluir,
                                    Command::Procurar, Command::Imprimir, Command::Verificar};
  const std::vector<Command> editing{Command::Confirmar, Command::Cancelar};

  EXPECT_TRUE(enabled().empty()) << "a closed data set offers no command";
  load({});
  EXPECT_EQ(enabled(), std::vector<Command>{Command::Incluir});
  load({{"01", "ICMS"}, {"02", "IPI"}});
  EXPECT_EQ(enabled(), browse);
  UserInput::Click(*form, "sbtAlterar");
  EXPECT_EQ(cds->State(), TDataSetState::dsEdit);
  EXPECT_EQ(enabled(), editing);
  UserInput::Click(*form, "sbtCancelar");
  EXPECT_EQ(enabled(), browse);
  UserInput::ClickMenu(*form, "mnuIncluir");
  EXPECT_EQ(cds->State(), TDataSetState::dsInsert);
  EXPECT_EQ(enabled(), editing);
  code->SetAsString("03");
  UserInput::Click(*form, "sbtConfirmar");
  EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(cds->RecordCount(), 3);
  EXPECT_EQ(enabled(), browse);
  // A disabled command does nothing when clicked.
  UserInput::Click(*form, "sbtConfirmar");
  EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
}

TEST_F(FrmPadraoTest, AplicaComandosSetsEachMenuEntryAndButtonAlike) {
  load({{"01", "ICMS"}});
  // A page's rule that differs from the data set's: each command set as told, the button with
  // its menu entry.
  CommandStates states;
  // This mix cannot come from the data set's own state, since Alterar belongs to browsing and
  // Cancelar to editing. Seeing exactly these three enabled shows that the flags given are applied
  // as they are and the others are switched off.
  states.Alterar = true;
  states.Imprimir = true;
  states.Cancelar = true;
  form->AplicaComandos(states);
  EXPECT_EQ(enabled(), (std::vector<Command>{Command::Alterar, Command::Imprimir,
                                             Command::Cancelar}));
  // A rule that does not decide Verificar leaves it as it was, on or off.
  const CommandStates none;
  // Both starting values are tried because a single one could not tell "left alone" from "set to
  // that value".
  for (bool verificar : {true, false}) {
    SCOPED_TRACE(verificar ? "Verificar on" : "Verificar off");
    form->SetCommandEnabled(Command::Verificar, verificar);
    form->AplicaComandos(none, false);
    EXPECT_EQ(enabled(), verificar ? std::vector<Command>{Command::Verificar}
                                   : std::vector<Command>{});
  }
}

TEST_F(FrmPadraoTest, ExcluirAsksAndDeletesOnlyOnYes) {
  load({{"01", "ICMS"}, {"02", "IPI"}});
  // The answer has to be waiting before the click, because the question is asked while the click
  // is being handled.
  dialogs().Queue(DialogAnswer::No());
  UserInput::Click(*form, "sbtExcluir");
  EXPECT_EQ(cds->RecordCount(), 2);
  ASSERT_EQ(dialogs().Transcript().size(), 1u);
  EXPECT_EQ(dialogs().Transcript()[0].type, mtConfirmation);
  EXPECT_EQ(dialogs().Transcript()[0].text, "Confirma a exclusão do registro?");

  dialogs().Queue(DialogAnswer::Yes());
  UserInput::ClickMenu(*form, "mnuExcluir");
  EXPECT_EQ(cds->RecordCount(), 1);
  // With 01 deleted, the cursor rests on the record that followed it.
  EXPECT_EQ(code->AsString(), "02");
  EXPECT_FALSE(dialogs().HasUnanswered());
}

TEST_F(FrmPadraoTest, StandardMessagesHoldTheDeleteCancelAndMoveTexts) {
  struct Case {
    const char* key;
    const char* text;
  };
  // Keys are matched without regard to case, so "EXCL" finds the text of "Excl", and an unknown
  // key gives an empty text instead of raising.
  const Case cases[] = {
      {"Excl", "Confirma a exclusão do registro?"},
      {"Canc", "Confirma o cancelamento das alterações?"},
      {"Mover", "Confirme ou cancele as alterações do imposto antes de mudar de registro."},
      {"EXCL", "Confirma a exclusão do registro?"},
      {"canc", "Confirma o cancelamento das alterações?"},
      {"Outra", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(form->msgMensagensPadroes->Msg(c.key), c.text);
  }
}

TEST_F(FrmPadraoTest, CancelarCancelsWithoutAsking) {
  load({{"01", "ICMS"}});
  UserInput::Click(*form, "sbtAlterar");
  name->SetAsString("Outro nome");
  UserInput::Click(*form, "sbtCancelar");
  EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(name->AsString(), "ICMS");
  // Cursor changes are recorded in the transcript too, so it need not be empty. What matters is
  // that no entry is a message, which the loop below checks.
  EXPECT_TRUE(dialogs().Transcript().empty() ||
              dialogs().Transcript().back().kind == DialogRecord::Kind::Cursor);
  for (const DialogRecord& r : dialogs().Transcript()) {
    EXPECT_NE(r.kind, DialogRecord::Kind::Message) << r.text;
  }
}

TEST_F(FrmPadraoTest, OpensOnTheListPageAndThePageEntriesMoveAndCheck) {
  EXPECT_EQ(form->pgcPadrao->ActivePage(), form->tshFolhaDados);
  EXPECT_TRUE(form->mnuFolhaDados->Checked());
  EXPECT_FALSE(form->mnuFormulario->Checked());
  UserInput::ClickMenu(*form, "mnuFormulario");
  EXPECT_EQ(form->pgcPadrao->ActivePage(), form->tshFormulario);
  EXPECT_TRUE(form->mnuFormulario->Checked());
  EXPECT_FALSE(form->mnuFolhaDados->Checked());
  // The first change came from a menu entry and this one comes from the tab itself; the check
  // marks must follow in both cases.
  UserInput::ClickTab(*form, form->tshFolhaDados);
  EXPECT_TRUE(form->mnuFolhaDados->Checked());
}

TEST_F(FrmPadraoTest, ProcurarMovesToTheRecordFound) {
  load({{"01", "ICMS"}, {"02", "IPI"}, {"03", "PIS"}});
  // The answer picks the row by name, and the form is then expected to move its own cursor to that
  // record.
  dialogs().Queue(DialogAnswer::PickWhere({{"NMIMPOSTO", "PIS"}}));
  UserInput::Click(*form, "sbtProcurar");
  EXPECT_EQ(code->AsString(), "03");
}

TEST_F(FrmPadraoTest, NavigatorOffersOnlyTheMoves) {
  load({{"01", "ICMS"}, {"02", "IPI"}, {"03", "PIS"}});
  TDBNavigator& navigator = *form->dbnPadrao;
  EXPECT_EQ(navigator.VisibleButtons, (std::set<TNavigateBtn>{nbFirst, nbPrior, nbNext, nbLast}));
  const auto press = [&](TNavigateBtn button) {
    Application->RunInput(form, [&] { navigator.UserPress(button); });
  };
  // The commands have buttons of their own: the navigator neither starts nor deletes a record.
  for (TNavigateBtn button : {nbInsert, nbEdit, nbDelete}) press(button);
  EXPECT_EQ(cds->State(), TDataSetState::dsBrowse);
  EXPECT_EQ(cds->RecordCount(), 3);
  EXPECT_TRUE(dialogs().Transcript().empty());
  // The moves build on each other: from 01, last lands on 03, prior on 02, first on 01 and next on
  // 02. Reordering them changes the expected codes.
  const struct {
    TNavigateBtn button;
    const char* landedOn;
  } moves[] = {{nbLast, "03"}, {nbPrior, "02"}, {nbFirst, "01"}, {nbNext, "02"}};
  for (const auto& move : moves) {
    press(move.button);
    EXPECT_EQ(code->AsString(), move.landedOn);
  }
}

TEST_F(FrmPadraoTest, NavigatorIsOffWhileTheRecordIsEditedAfterEveryCommand) {
  load({{"01", "ICMS"}, {"02", "IPI"}});
  const auto navigatorOn = [&] { return form->dbnPadrao->Enabled(); };
  EXPECT_TRUE(navigatorOn());
  // The steps run in sequence on one form, each starting from the state the previous one left. The
  // page change and the refused Confirmar both happen inside the insert begun by Incluir, so the
  // navigator has to stay off until the last step posts.
  const struct {
    const char* label;
    std::function<void()> act;
    bool on;
  } steps[] = {
      {"Alterar", [&] { UserInput::Click(*form, "sbtAlterar"); }, false},
      {"Cancelar", [&] { UserInput::Click(*form, "sbtCancelar"); }, true},
      {"Incluir", [&] { UserInput::Click(*form, "sbtIncluir"); }, false},
      {"a page change", [&] { UserInput::ClickMenu(*form, "mnuFormulario"); }, false},
      {"a refused Confirmar",
       [&] {
         // Raising in BeforePost stops the post, so the data set stays in insert.
         cds->BeforePost = [](TDataSet*) { throw Exception("Código deve ser informado."); };
         UserInput::Click(*form, "sbtConfirmar");
       },
       false},
      {"Confirmar",
       [&] {
         // The handler is removed so that the same pending record can now be posted.
         cds->BeforePost = nullptr;
         code->SetAsString("03");
         UserInput::Click(*form, "sbtConfirmar");
       },
       true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.label);
    step.act();
    EXPECT_EQ(navigatorOn(), step.on);
    // Ties the navigator to the data set's state as well, so a wrong expectation in the table
    // cannot pass unnoticed.
    EXPECT_EQ(navigatorOn(), cds->State() == TDataSetState::dsBrowse);
  }
}

TEST_F(FrmPadraoTest, ListRefusesToLeaveARecordBeingEdited) {
  const char* const refusal = "Confirme ou cancele as alterações do imposto antes de mudar de registro.";
  struct Case {
    const char* label;
    std::function<void()> start;
  };
  // Each start leaves a typed value in the record, so a move that posted, cancelled or reloaded it
  // would show up in the comparisons.
  const Case cases[] = {
      {"Alterar", [this] {
         UserInput::Click(*form, "sbtAlterar");
         name->SetAsString("Nome alterado");
       }},
      {"Incluir", [this] {
         UserInput::Click(*form, "sbtIncluir");
         code->SetAsString("5");
       }},
  };
  // The moves take the form as a parameter because each round works on a new one. Grid rows count
  // from zero, so row 2 is record 03.
  const struct {
    const char* label;
    std::function<void(TForm&)> move;
  } moves[] = {
      {"row click", [](TForm& f) { UserInput::GridSelectRow(f, "dbgPadrao", 2); }},
      {"Down", [](TForm& f) { UserInput::Key(f, VK_DOWN); }},
      {"PageDown", [](TForm& f) { UserInput::Key(f, VK_NEXT); }},
      {"End", [](TForm& f) { UserInput::Key(f, VK_END); }},
      {"wheel", [](TForm& f) { UserInput::GridWheel(f, "dbgPadrao", 1); }},
  };
  for (const Case& c : cases) {
    for (const auto& move : moves) {
      SCOPED_TRACE(std::string(c.label) + ", " + move.label);
      // Each of the ten combinations gets a fresh form and an empty transcript. The fixture's own
      // TearDown still runs at the end, so every manual TearDown must be followed by a SetUp.
      TearDown();
      SetUp();
      load({{"01", "ICMS"}, {"02", "IPI"}, {"03", "PIS"}});
      UserInput::Focus(*form, "dbgPadrao");
      c.start();
      // Taken after the start action, so it is the editing or inserting state that the refused
      // move must preserve.
      const TDataSetState state = cds->State();
      const std::string typedCode = code->AsString();
      const std::string typedName = name->AsString();
      move.move(*form);
      // Stops here when nothing was reported, since back() on an empty transcript is undefined.
      ASSERT_FALSE(dialogs().Transcript().empty());
      EXPECT_EQ(dialogs().Transcript().back().type, mtError);
      EXPECT_EQ(dialogs().Transcript().back().text, refusal);
      EXPECT_EQ(cds->State(), state);
      EXPECT_EQ(code->AsString(), typedCode);
      EXPECT_EQ(name->AsString(), typedName);
      // The count stays at three for Incluir too, because the pending record is not posted and not
      // counted.
      EXPECT_EQ(cds->RecordCount(), 3);
    }
  }
  // Browsing, the list moves freely and says nothing.
  TearDown();
  SetUp();
  load({{"01", "ICMS"}, {"02", "IPI"}, {"03", "PIS"}});
  // Row 2 is record 03, so one step up lands on 02.
  UserInput::GridSelectRow(*form, "dbgPadrao", 2);
  UserInput::Key(*form, VK_UP);
  EXPECT_EQ(code->AsString(), "02");
  EXPECT_TRUE(dialogs().Transcript().empty());
}

TEST_F(FrmPadraoTest, ClosingFreesTheForm) {
  // Starting from another action makes it visible that the handler sets caFree. Only the handler
  // is called here, so the form itself stays alive for the fixture.
  TCloseAction action = caHide;
  form->FormClose(form, action);
  EXPECT_EQ(action, caFree);
}

// A derived form: its design goes over the base's, and its handlers call the base first.
class TfrmDerivado : public TfrmPadrao {
 public:
  COMPONENT_CLASS(TfrmDerivado, TfrmPadrao)
  explicit TfrmDerivado(TComponent* owner) : TfrmPadrao(owner, {kDesign}) {}
  // ActivePage names tshExtra before that page is declared, so the reference can be resolved only
  // once the page exists.
  static constexpr const char* kDesign =
      "inherited frmDerivado: TfrmDerivado\n"
      "  Caption = 'Derivado'\n"
      "  inherited lblCodTela: TLabel\n"
      "    Caption = 'GER99999'\n"
      "  end\n"
      "  inherited pgcPadrao: TCustomPageControl98\n"
      "    ActivePage = tshExtra\n"
      "    object tshExtra: TTabSheet\n"
      "      Caption = 'Extra'\n"
      "    end\n"
      "  end\n"
      "end\n";
  void pgcPadraoChange(TObject* Sender) override {
    TfrmPadrao::pgcPadraoChange(Sender);
    ++pageChanges;
  }
  int pageChanges = 0;
};

TEST_F(FrmPadraoTest, DerivedDesignGoesOverTheBase) {
  TfrmDerivado* derived = nullptr;
  Application->CreateForm(derived);
  EXPECT_EQ(derived->Caption(), "Derivado");
  EXPECT_EQ(derived->lblCodTela->Caption(), "GER99999");
  // The base brings two pages, and the derived design adds the third.
  EXPECT_EQ(derived->pgcPadrao->PageCount(), 3);
  // Whatever page the design left active, the form opens on the list page.
  EXPECT_EQ(derived->pgcPadrao->ActivePage(), derived->tshFolhaDados);
  // One change is counted when the form moves from tshExtra to the list page. It must happen after
  // the TfrmPadrao constructor, since a virtual call made inside that constructor would not reach
  // this override.
  EXPECT_EQ(derived->pageChanges, 1);
  EXPECT_TRUE(derived->mnuFolhaDados->Checked());
}

// An "inherited" entry changes a component the base has already created, so a name the base lacks
// raises during construction and no form results.
TEST_F(FrmPadraoTest, ADesignNamingAMissingBaseComponentFails) {
  struct Broken : TfrmPadrao {
    COMPONENT_CLASS(Broken, TfrmPadrao)
    explicit Broken(TComponent* owner)
        : TfrmPadrao(owner, {"inherited frmX: TfrmPadrao\n  inherited naoExiste: TLabel\n  end\nend\n"}) {}
  };
  EXPECT_THROW(Broken{Application}, EInvalidOperation);
}

}  // namespace
