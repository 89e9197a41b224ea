#pragma once
// TfrmHistImposto: the history of changes of one tax, newest first, with the fields of the
// selected change and the restore of a change of the tax record.

#include <string>

#include "ui/form.h"

class TButton;
class TClientDataSet;
class TDBGrid;

namespace ger::module {

class TfrmImposto;

class TfrmHistImposto : public TForm {
 public:
  COMPONENT_CLASS(TfrmHistImposto, TForm)
  explicit TfrmHistImposto(TComponent* owner);
  ~TfrmHistImposto() override;

  // Shows the history of the register's current tax (the register must be open).
  void MostraHistorico(TfrmImposto& register_);

  TClientDataSet* cdsHistorico = nullptr;
  TClientDataSet* cdsAlteracoes = nullptr;
  TClientDataSet* cdsCampos = nullptr;
  TDBGrid* dbgAlteracoes = nullptr;
  TDBGrid* dbgCampos = nullptr;
  TButton* btnRestaurar = nullptr;
  TButton* btnFechar = nullptr;

 private:
  void fillChanges();
  void showSelectedFields();
  void restoreSelected();

  TfrmImposto* m_register = nullptr;
  std::string m_tax;
};

}  // namespace ger::module
