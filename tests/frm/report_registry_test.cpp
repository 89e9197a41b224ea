// The report registry: codes without regard to letter case, replaced and forgotten.

#include "frm/report_registry.h"

#include <gtest/gtest.h>

namespace {

ReportDefinition titled(const std::string& title) {
  ReportDefinition definition;
  definition.title = title;
  // The title is captured by value, because the stored definition is called after this function's
  // parameter is gone.
  definition.produce = [title](const ReportOptions&) {
    ReportDocument document;
    document.title = title;
    return document;
  };
  return definition;
}

TEST(ReportRegistryTest, FindsByCodeReplacesAndForgets) {
  // Registrations outlive a single call, so the code must be unknown here and is unregistered
  // again at the end.
  EXPECT_EQ(FindReport("Tst001"), nullptr);
  RegisterReport("Tst001", titled("Primeiro"));
  ASSERT_NE(FindReport("TST001"), nullptr);
  EXPECT_EQ(FindReport("tst001")->produce({}).title, "Primeiro");
  EXPECT_EQ(FindReport("Tst002"), nullptr);

  // The same code in other letters replaces the entry, so it is looked up afresh.
  RegisterReport("TST001", titled("Segundo"));
  EXPECT_EQ(FindReport("Tst001")->title, "Segundo");

  UnregisterReport("tSt001");
  EXPECT_EQ(FindReport("Tst001"), nullptr);
}

}  // namespace
