/*
 * Builds the command handlers once and finds the one that a command should reach. The constructor
 * arranges the same handlers in two orders: the routes, searched from first to last against the
 * pages on screen, and the confirmation order. Both hold plain pointers to handlers owned
 * elsewhere in the object, which stay valid when the owning vectors grow.
 */
#include "module/register/page_dispatch.h"

#include "brv/custom_page_control98.h"
#include "module/accounting/person_type_commands.h"
#include "module/accounting/person_types.h"
#include "module/assessment/assessment_commands.h"
#include "module/calcbase/calc_base_commands.h"
#include "module/company/company_commands.h"
#include "module/register/tax_record_commands.h"
#include "module/shell/frm_imposto.h"

namespace ger::module {

PageDispatch::PageDispatch(TfrmImposto& form) : m_form(form) {
  // Comes first because the list handlers take a reference to it. The dispatch it receives is
  // still empty here: routes and order exist only once the constructor ends.
  m_taxRecord = MakeTaxRecordCommands(form, *this);
  PageCommands& taxRecord = *m_taxRecord;
  PageCommands& calcBase = *m_lists.emplace_back(MakeCalcBaseCommands(form, taxRecord));
  PageCommands& byOperation = *m_lists.emplace_back(MakeCalcBaseTpOpCommands(form, taxRecord));
  PageCommands& assessment = *m_lists.emplace_back(MakeAssessmentCommands(form, taxRecord));
  PageCommands& company = *m_lists.emplace_back(MakeCompanyCommands(form, taxRecord));

  // The first route whose page is active and whose sub-pages are shown wins.
  m_routes = {
      {form.tshBaseCalc, [&form] { return form.VisaoTpOp(); }, &byOperation},
      {form.tshBaseCalc, nullptr, &calcBase},
      {form.tshImposApur, nullptr, &assessment},
      {form.tshImposEmpre, nullptr, &company},
  };
  m_confirmationOrder = {&taxRecord, &calcBase, &assessment, &company};
  for (const PersonType& type : PersonTypes(form)) {
    // The route's lambda outlives this loop, so it captures this pointer by value rather than the
    // loop's entry.
    const TTabSheet* const page = type.page;
    PersonTypePage& entry =
        m_personTypes.emplace_back(PersonTypePage{page, MakePersonTypeCommands(form, taxRecord, type)});
    m_routes.push_back({form.tshContab,
                        [&form, page] { return form.pgcContaContabil->ActivePage() == page; },
                        entry.commands.get()});
    m_confirmationOrder.push_back(entry.commands.get());
  }
  // By-operation rows are confirmed last, after the person types, although their route is tested
  // first.
  m_confirmationOrder.push_back(&byOperation);
}

PageDispatch::~PageDispatch() = default;

PageCommands& PageDispatch::ForActivePage() const {
  const TTabSheet* const active = m_form.pgcPadrao->ActivePage();
  for (const Route& route : m_routes) {
    if (route.page == active && (!route.subPages || route.subPages())) return *route.commands;
  }
  return *m_taxRecord;
}

PageCommands* PageDispatch::ForAccountingSubPage() const {
  const TTabSheet* const shown = m_form.pgcContaContabil->ActivePage();
  for (const PersonTypePage& entry : m_personTypes) {
    if (entry.page == shown) return entry.commands.get();
  }
  return nullptr;
}

}  // namespace ger::module
