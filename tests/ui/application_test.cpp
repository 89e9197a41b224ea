/*
 * Tests the application object, the headless dialog service and the life of a form through direct
 * calls and simulated input. Error messages, questions, searches, waits and cursor changes go to
 * one transcript, which the dialog tests read back; answers are queued beforehand and taken in
 * order as dialogs open. The form tests look instead at visibility, window state, modal result and
 * destruction.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/exceptions.h"
#include "ui/button.h"
#include "ui/dialog_service.h"
#include "ui/screen.h"
#include "ui/user_input.h"
#include "ui_fixture.h"

class ApplicationTest : public UiTest {};

// EAbort is the silent exception and adds no record, while the other two add one message each, so
// the transcript holds exactly two.
TEST_F(ApplicationTest, HandleExceptionShowsErrorsAndIgnoresAbort) {
  Application->HandleException(form, EAbort());
  EXPECT_TRUE(dialogs().Transcript().empty());
  Application->HandleException(form, EDatabaseError("Imposto não cadastrado."));
  Application->HandleException(form, std::runtime_error("falha de leitura"));
  ASSERT_EQ(dialogs().Transcript().size(), 2u);
  const DialogRecord& first = dialogs().Transcript()[0];
  EXPECT_EQ(first.kind, DialogRecord::Kind::Message);
  EXPECT_EQ(first.type, mtError);
  EXPECT_EQ(first.text, "Imposto não cadastrado.");
  EXPECT_EQ(first.answer, "OK");
  EXPECT_FALSE(first.unanswered);
  EXPECT_EQ(dialogs().Transcript()[1].text, "falha de leitura");
}

TEST_F(ApplicationTest, EveryInputRunsUnderTheGuard) {
  auto* btn = make<TButton>("btnFalha");
  btn->OnClick = [](TObject*) { throw EDatabaseError("Erro ao gravar."); };
  UserInput::Click(*form, "btnFalha");
  // An int is not a std::exception and carries no text, so the guard has to show its general
  // message.
  btn->OnClick = [](TObject*) { throw 42; };
  UserInput::Click(*form, "btnFalha");
  EXPECT_EQ(messages(), (std::vector<std::string>{
                            "Erro ao gravar.",
                            "Erro inesperado. Repita a operação; se o erro voltar, avise o suporte."}));
}

TEST_F(ApplicationTest, EachOutermostInputBeginsOneUserAction) {
  auto* btn = make<TButton>("btnAcao");
  std::vector<std::uint64_t> seen;
  btn->OnClick = [&](TObject*) {
    seen.push_back(UserActionCount());
    // An input delivered while another runs belongs to the same action.
    Application->RunInput(form, [&] { seen.push_back(UserActionCount()); });
  };
  const std::uint64_t before = UserActionCount();
  UserInput::Click(*form, "btnAcao");
  EXPECT_EQ(UserActionCount(), before + 1);
  // A failed action counts as well: the next one is another.
  btn->OnClick = [](TObject*) { throw EDatabaseError("Erro ao gravar."); };
  UserInput::Click(*form, "btnAcao");
  UserInput::Type(*form, "x");
  // Three outermost inputs have run: the click that succeeded, the one that threw and the typing.
  // The log has two entries, both before + 1, since the nested input ran inside the first click.
  EXPECT_EQ(UserActionCount(), before + 3);
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{before + 1, before + 1}));
}

// Two answers serve four dialogs: Yes goes to the first question, ShowMessage takes none and
// records OK, and No goes to the second question. The last finds the queue empty, falls back to No
// and is flagged as unanswered.
TEST_F(ApplicationTest, HeadlessServiceAnswersFromTheQueueAndRecordsEverything) {
  dialogs().Queue(DialogAnswer::Yes());
  dialogs().Queue(DialogAnswer::No());
  EXPECT_EQ(MessageDlg("Confirma a exclusão do registro?", mtConfirmation, {mbYes, mbNo}, 0), mrYes);
  ShowMessage("Gravado.");
  EXPECT_EQ(MessageDlg("Confirma o cancelamento das alterações?", mtConfirmation, {mbYes, mbNo}, 0), mrNo);
  EXPECT_TRUE(dialogs().QueueEmpty()) << "the information dialog took no answer";
  EXPECT_EQ(MessageDlg("De novo?", mtConfirmation, {mbYes, mbNo}, 0), mrNo);
  const auto& t = dialogs().Transcript();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].answer, "Sim");
  EXPECT_EQ(t[0].title, "Impostos");
  EXPECT_EQ(t[1].type, mtInformation);
  EXPECT_EQ(t[1].answer, "OK");
  EXPECT_EQ(t[2].answer, "Não");
  EXPECT_TRUE(t[3].unanswered) << "no queued answer";
  EXPECT_EQ(t[3].answer, "Não");
  EXPECT_TRUE(dialogs().HasUnanswered());
}

// The queued text suits a multiple pick, not a message. MessageDlg falls back to No and leaves it
// in place, and the later MultiPick takes it.
TEST_F(ApplicationTest, AnAnswerOfTheWrongKindStaysQueuedAndFlagsTheDialog) {
  dialogs().Queue(DialogAnswer::Return("01;02"));
  EXPECT_EQ(MessageDlg("Confirma?", mtConfirmation, {mbYes, mbNo}, 0), mrNo);
  EXPECT_TRUE(dialogs().Transcript()[0].unanswered);
  EXPECT_EQ(dialogs().QueueSize(), 1u);
  MultiPickRequest pick;
  pick.title = "Estados";
  pick.currentList = "T";
  EXPECT_EQ(dialogs().MultiPick(pick), std::optional<std::string>("01;02"));
}

TEST_F(ApplicationTest, SearchPicksTheFirstMatchingRowOrCancels) {
  SearchRequest search;
  search.title = "Pesquisa de Encargos";
  search.columns = {{"CDENCARGO", "Código", 40, true}, {"NMENCARGO", "Nome", 200, true}};
  search.rows = {{"01", "ICMS"}, {"02", "IPI"}, {"03", "IPI"}};
  // Row numbers count from 0. The lower-case column name still matches, and the first of the two
  // IPI rows, 1, is picked; adding the code 03 to the condition leads to row 2.
  dialogs().Queue(DialogAnswer::PickWhere({{"nmencargo", "IPI"}}));
  dialogs().Queue(DialogAnswer::PickWhere({{"NMENCARGO", "IPI"}, {"CDENCARGO", "03"}}));
  dialogs().Queue(DialogAnswer::Cancel());
  dialogs().Queue(DialogAnswer::PickWhere({{"NMENCARGO", "ISS"}}));
  dialogs().Queue(DialogAnswer::PickWhere({{"CAMPO", "x"}}));
  EXPECT_EQ(dialogs().Search(search), std::optional<int>(1));
  EXPECT_EQ(dialogs().Search(search), std::optional<int>(2));
  // A cancel, a value no row has and an unknown column all return nullopt; only the unanswered
  // flag sets the cancel apart. Picks that fit nothing still leave the queue, unlike an answer of
  // the wrong kind.
  EXPECT_EQ(dialogs().Search(search), std::nullopt);
  EXPECT_EQ(dialogs().Search(search), std::nullopt);
  EXPECT_EQ(dialogs().Search(search), std::nullopt);
  const auto& t = dialogs().Transcript();
  EXPECT_EQ(t[0].answer, "02 | IPI");
  EXPECT_FALSE(t[2].unanswered) << "a cancel is an answer";
  EXPECT_TRUE(t[3].unanswered) << "no row fits";
  EXPECT_TRUE(t[4].unanswered) << "no such column";
  EXPECT_TRUE(dialogs().QueueEmpty());
}

TEST_F(ApplicationTest, WaitAndCursorGoToTheTranscript) {
  Screen->SetCursor(crHourGlass);
  // Setting the same cursor again leaves no record, which is why five calls make four entries.
  Screen->SetCursor(crHourGlass);
  Application->Dialogs().StartWait("aviConexao");
  Application->Dialogs().StopWait();
  Screen->SetCursor(crDefault);
  const auto& t = dialogs().Transcript();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].kind, DialogRecord::Kind::Cursor);
  EXPECT_EQ(t[0].text, "crHourGlass");
  EXPECT_EQ(t[1].kind, DialogRecord::Kind::WaitStart);
  EXPECT_EQ(t[1].text, "aviConexao");
  EXPECT_EQ(t[2].kind, DialogRecord::Kind::WaitStop);
  EXPECT_EQ(t[3].text, "crDefault");
}

TEST_F(ApplicationTest, ShowTwiceFiresOnShowOnce) {
  int shows = 0;
  form->OnShow = [&](TObject*) { ++shows; };
  form->Show();
  form->Show();
  EXPECT_EQ(shows, 1);
  EXPECT_EQ(Application->ActiveForm(), form);
}

TEST_F(ApplicationTest, CloseActions) {
  struct Case {
    TCloseAction action;
    bool visible;
    TWindowState state;
  };
  const Case cases[] = {{caNone, true, wsNormal}, {caHide, false, wsNormal}, {caMinimize, true, wsMinimized}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    auto* f = new TForm(Application);
    f->Show();
    f->OnClose = [&](TObject*, TCloseAction& action) { action = c.action; };
    UserInput::Close(*f);
    EXPECT_EQ(f->Visible(), c.visible);
    EXPECT_EQ(f->WindowState, c.state);
    // None of these three actions frees the form, so the test deletes it itself.
    delete f;
  }
}

TEST_F(ApplicationTest, CaFreeDisposesOfTheFormAfterTheCurrentInput) {
  auto* btn = make<TButton>("btnFechar");
  bool destroyed = false;
  bool aliveAfterClose = false;
  form->OnDestroy = [&](TObject*) { destroyed = true; };
  form->OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
  btn->OnClick = [&](TObject*) {
    form->Close();
    // Reading the caption after Close touches the button whose handler is running, which works
    // only while destruction waits for the input to end.
    aliveAfterClose = !destroyed && btn->Caption().empty();  // the form and its controls still stand
  };
  form->Show();
  Application->MainForm = form;
  UserInput::Click(*form, "btnFechar");
  EXPECT_TRUE(aliveAfterClose);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Application->MainForm, nullptr);
  EXPECT_TRUE(Application->Forms().empty());
  // The form was destroyed at the end of the click, so the old pointer would dangle.
  form = nullptr;
}

TEST_F(ApplicationTest, ShowModalReturnsAtOnceHeadlessAndAModalResultCloses) {
  auto* btn = make<TButton>("btnOk");
  btn->ModalResult = mrOk;
  // Headless, ShowModal does not wait for the user: it returns mrNone with the form still open.
  // The click then passes the button's mrOk on to the form and hides it.
  EXPECT_EQ(form->ShowModal(), mrNone);
  EXPECT_TRUE(form->Visible());
  UserInput::Click(*form, "btnOk");
  EXPECT_EQ(form->ModalResult(), mrOk);
  EXPECT_FALSE(form->Visible());
}
