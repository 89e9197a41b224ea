// The creation of a unit's one form, as both entry points run it: a form whose creation fails
// leaves nothing behind, and the next call creates it afresh.
#include "module/shell/unit_form.h"

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "ui/application.h"
#include "ui/form.h"

namespace ger::module::test {
namespace {

enum class Failure { None, InConstructor, InOnCreate };
Failure failure = Failure::None;

// A form that fails where the test says: while it is being built, or in its OnCreate, after
// the application already holds it (as the register's does when the server does not answer).
class FormThatMayFail : public TForm {
 public:
  explicit FormThatMayFail(TComponent* owner) : TForm(owner) {
    if (failure == Failure::InConstructor) throw Exception("Falha ao montar o formulário.");
    OnCreate = [](TObject*) {
      if (failure == Failure::InOnCreate) throw Exception("Falha ao criar o formulário.");
    };
  }
};

class UnitFormTest : public ::testing::Test {
 protected:
  void SetUp() override { InitApplication(); }
  void TearDown() override {
    failure = Failure::None;
    DoneApplication();
  }
};

TEST_F(UnitFormTest, AFailedCreationLeavesNoFormAndTheNextCallCreatesOne) {
  for (const Failure where : {Failure::InConstructor, Failure::InOnCreate}) {
    SCOPED_TRACE(where == Failure::InConstructor ? "constructor" : "OnCreate");
    FormThatMayFail* form = nullptr;
    bool created = false;
    failure = where;
    EXPECT_THROW(CreateUnitForm(form, created), Exception);
    EXPECT_EQ(form, nullptr);
    EXPECT_FALSE(created);
    EXPECT_TRUE(Application->Forms().empty()) << "a half-made form stayed with the application";

    failure = Failure::None;
    CreateUnitForm(form, created);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(created);
    EXPECT_EQ(Application->Forms(), std::vector<TForm*>{form});
    // While the form exists, another call keeps it.
    FormThatMayFail* const first = form;
    CreateUnitForm(form, created);
    EXPECT_EQ(form, first);
    EXPECT_EQ(Application->Forms().size(), 1u);
    delete form;
  }
}

}  // namespace
}  // namespace ger::module::test
