#pragma once
// The one dispatch of the record commands: which page's handler a command runs, by the active
// page of the register and its sub-pages, and the order in which Confirmar visits the lists.
// A page's commands are added as a row here and a handler in the page's own folder.

#include <functional>
#include <memory>
#include <vector>

#include "module/register/page_commands.h"

class TTabSheet;

namespace ger::module {

class PageDispatch {
 public:
  explicit PageDispatch(TfrmImposto& form);
  ~PageDispatch();
  PageDispatch(const PageDispatch&) = delete;
  PageDispatch& operator=(const PageDispatch&) = delete;

  // The handler of the active page and its sub-pages; the tax record's on every page that edits
  // no list of its own.
  PageCommands& ForActivePage() const;
  // The person type's handler whose sub-page the accounting page shows (whatever the main
  // page), or nullptr on the default sub-page.
  PageCommands* ForAccountingSubPage() const;
  // The tax record first, then every list of the tax, in the order Confirmar posts them.
  const std::vector<PageCommands*>& ConfirmationOrder() const { return m_confirmationOrder; }

 private:
  // A main page, the condition on its sub-pages (none: any), and the handler it selects.
  struct Route {
    const TTabSheet* page;
    std::function<bool()> subPages;
    PageCommands* commands;
  };
  struct PersonTypePage {
    const TTabSheet* page;
    std::unique_ptr<PageCommands> commands;
  };

  TfrmImposto& m_form;
  std::unique_ptr<PageCommands> m_taxRecord;
  std::vector<std::unique_ptr<PageCommands>> m_lists;
  std::vector<PersonTypePage> m_personTypes;
  std::vector<Route> m_routes;
  std::vector<PageCommands*> m_confirmationOrder;
};

}  // namespace ger::module
