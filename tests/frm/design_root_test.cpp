/*
 * Checks that rewriting a form design's root class changes that one name and leaves the rest of
 * the text as it was.
 */
#include "frm/design_root.h"

#include <gtest/gtest.h>

namespace {

TEST(DesignRoot, ReplacesOnlyTheTopObjectsClass) {
  struct Case {
    const char* design;
    const char* expected;
  };
  // Leading blank lines, a missing space, "\r\n" and a "[0]" suffix survive. Text whose first line
  // is no object header comes back unchanged.
  const Case cases[] = {
      {"inherited frmImposto: TfrmImposto\n  object a: TLabel\n  end\nend\n",
       "inherited frmImposto: TfrmPadrao\n  object a: TLabel\n  end\nend\n"},
      {"\n  object frmX:TfrmX\r\nend\n", "\n  object frmX:TfrmPadrao\r\nend\n"},
      {"inherited frmY: TfrmY [0]\nend", "inherited frmY: TfrmPadrao [0]\nend"},
      {"", ""},
      {"garbage\nobject a: TLabel\n", "garbage\nobject a: TLabel\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design);
    EXPECT_EQ(DesignRootedAs(c.design, "TfrmPadrao"), c.expected);
  }
}

}  // namespace
