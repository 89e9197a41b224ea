#pragma once
// Where a failing validator sends the user: the page brought to the front and the control
// that receives the focus.

class TTabSheet;
class TWinControl;

namespace ger::module {

// Whether the page is brought to the front (with the page-change handling) also when it is
// already the active page.
enum class PageChange { Always, WhenOtherPage };

// Whether a sub-page that holds the control but is not shown is brought to the front too.
// Keep leaves the inner pages as they are; the control is then focused only when it can be.
enum class SubPage { Show, Keep };

struct ValidationTarget {
  TTabSheet* page = nullptr;
  TWinControl* control = nullptr;
  PageChange pageChange = PageChange::Always;
  SubPage subPage = SubPage::Show;
};

}  // namespace ger::module
