#pragma once
// TfrmListImposto: the launcher of the printed list of taxes. The report-parameters base does
// the work; this form adds its design values and keeps the unit's single-instance flag.

#include "frm/frm_dados_ger_rel.h"

namespace ger::module {

class TfrmListImposto : public TfrmDadosGerRel {
 public:
  COMPONENT_CLASS(TfrmListImposto, TfrmDadosGerRel)
  explicit TfrmListImposto(TComponent* owner);
  ~TfrmListImposto() override;

  // Clears the unit's flag, so the next CriaListImposto creates the form again, then lets the
  // base close it.
  void FormClose(TObject* Sender, TCloseAction& Action) override;
};

}  // namespace ger::module
