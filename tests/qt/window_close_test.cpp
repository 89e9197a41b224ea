// Closing a form's window by its close key or by quitting the host asks the model, which may
// keep the form open.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "qt/form_view.h"
#include "test_form.h"
#include "ui/form.h"

namespace {

using qttest::TestForm;

// Makes the form answer every close with allow, counting the questions.
void answerCloses(TestForm& f, const bool& allow, int& asked) {
  f.form().OnCloseQuery = [&allow, &asked](TObject*, bool& canClose) {
    ++asked;
    canClose = allow;
  };
}

TEST(WindowClose, CtrlF4AsksTheFormWhichMayKeepItsWindow) {
  TestForm f;
  bool allow = false;
  int asked = 0;
  answerCloses(f, allow, asked);
  QTest::keyClick(f.widget("edtCodigo"), Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(f.form().Visible());
  ASSERT_NE(f.backend().viewOf(&f.form()), nullptr) << "the refused close keeps the window";

  allow = true;
  QTest::keyClick(f.widget("edtCodigo"), Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(f.form().Visible());
  EXPECT_EQ(f.backend().viewOf(&f.form()), nullptr);
}

TEST(WindowClose, QuittingClosesEveryFormUnlessOneRefuses) {
  TestForm f;
  bool allow = false;
  int asked = 0;
  answerCloses(f, allow, asked);
  EXPECT_FALSE(f.backend().closeForms()) << "a refusing form keeps the program running";
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(f.form().Visible());

  allow = true;
  EXPECT_TRUE(f.backend().closeForms());
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(f.form().Visible());
}

}  // namespace
