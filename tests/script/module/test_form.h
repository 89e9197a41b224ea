#pragma once
// TfrmTeste: a small form that stands in for the register in the driver's tests: an edit that
// refuses to be left empty, a check box that enables it, a list, two pages, a button that asks
// a confirmation before deleting a tax, and the taxes fetched from the server, shown in a
// data-aware edit and a grid and moved through with a navigator.

#include "ui/form.h"

class TButton;
class TCheckBox;
class TClientDataSet;
class TComboBox;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TDBNavigator;
class TEdit;
class TLabel;
class TNetConnection;
class TPageControl;
class TTabSheet;

class TfrmTeste : public TForm {
 public:
  COMPONENT_CLASS(TfrmTeste, TForm)
  explicit TfrmTeste(TComponent* owner);

  TEdit* edtNome = nullptr;
  TCheckBox* chbAtivo = nullptr;
  TComboBox* cbbTipo = nullptr;
  TPageControl* pgcPaginas = nullptr;
  TTabSheet* tshUm = nullptr;
  TTabSheet* tshDois = nullptr;
  TButton* btnExcluir = nullptr;
  TLabel* lblResultado = nullptr;
  TClientDataSet* cdsImposto = nullptr;
  TDataSource* dtsImposto = nullptr;
  TDBEdit* dbeNome = nullptr;
  TDBNavigator* dbnPadrao = nullptr;
  TDBGrid* dbgImposto = nullptr;
  TNetConnection* netTeste = nullptr;

 private:
  void FormShow();
  void btnExcluirClick();
};
