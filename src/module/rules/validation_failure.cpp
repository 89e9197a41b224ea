// The failure path shared by every validator of the register.
#include "module/rules/validation_target.h"
#include "module/shell/frm_imposto.h"

#include <vector>

#include "base/scope_exit.h"

namespace ger::module {

namespace {

// The tab sheets between the control and the main page control, innermost first.
std::vector<TTabSheet*> innerSheets(TWinControl* control, const TPageControl* main) {
  std::vector<TTabSheet*> sheets;
  for (TWinControl* parent = control->Parent(); parent; parent = parent->Parent()) {
    auto* sheet = dynamic_cast<TTabSheet*>(parent);
    if (!sheet) continue;
    if (sheet->PageControl() == main) break;
    sheets.push_back(sheet);
  }
  return sheets;
}

}  // namespace

void TfrmImposto::MostraFalha(const ValidationTarget& target) {
  {
    const ValueRollback showingFailure(m_mostrandoFalha, true);
    if (target.page && (target.pageChange == PageChange::Always ||
                        pgcPadrao->ActivePage() != target.page)) {
      MostraPagina(target.page);
      pgcPadraoChange(pgcPadrao);
    }
    if (target.subPage == SubPage::Show) {
      // A control on a hidden sub-page cannot take the focus: the sub-pages that hold it come
      // to the front first, outermost first, each followed by its page control's change handling.
      const std::vector<TTabSheet*> sheets = innerSheets(target.control, pgcPadrao);
      for (auto sheet = sheets.rbegin(); sheet != sheets.rend(); ++sheet) {
        TPageControl* const pages = (*sheet)->PageControl();
        if (pages->ActivePage() == *sheet) continue;
        pages->SetActivePage(*sheet);
        if (pages == pgcContaContabil) {
          pgcContaContabilChange(pgcContaContabil);
        } else if (pages->OnChange) {
          pages->OnChange(pages);
        }
      }
    }
  }
  // Focusing a hidden or disabled control would raise a second error over the real one.
  if (target.control->CanFocus()) target.control->SetFocus();
}

void TfrmImposto::FalhaValidacao(const ValidationTarget& target, const std::string& key) {
  MostraFalha(target);
  Erro(key);
}

}  // namespace ger::module
