// Binds the handlers of the company parameters page.
#include "brv/btn_pesquisa.h"
#include "datactl/db_grid.h"
#include "dataset/client_data_set.h"
#include "dataset/data_source.h"
#include "module/shell/frm_imposto.h"
#include "ui/mask_edit.h"
#include "ui/panel.h"

namespace ger::module {

// Each lambda captures the raw form pointer, so the form must outlive every event these components
// can fire.
void TfrmImposto::bindCompanyHandlers() {
  // Entering the panel closes the list; entering the grid checks the code and fetches the rows
  // again, so a changed company never keeps the old rows.
  panEmpresa->OnEnter = [this](TObject* Sender) { panEmpresaEnter(Sender); };
  medCDEmpresa->OnChange = [this](TObject* Sender) { medCDEmpresaChange(Sender); };
  // Leaving the field accepts a blank code, while entering the grid refuses it.
  medCDEmpresa->OnExit = [this](TObject* Sender) { medCDEmpresaExit(Sender); };
  // Vd_CdEmpresa uses the same query and leaves it open on one code, so it is closed and given new
  // parameters before the dialog.
  btpEmpresa->OnBeforePesq = [this](TObject* Sender, bool& Allow) {
    btpEmpresaBeforePesq(Sender, Allow);
  };
  btpEmpresa->OnAfterPesq = [this](TObject* Sender) { btpEmpresaAfterPesq(Sender); };

  dbgImposEmpre->OnEnter = [this](TObject* Sender) { dbgImposEmpreEnter(Sender); };
  dbgImposEmpre->OnCellClick = [this](TColumn* Column) { dbgImposEmpreCellClick(Column); };
  dbgImposEmpre->OnTitleClick = [this](TColumn* Column) { dbgImposEmpreTitleClick(Column); };
  dbgImposEmpre->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) {
    dbgImposEmpreKeyDown(Sender, Key, Shift);
  };
  // Key stays a reference because the handler swallows a character by setting it to 0.
  dbgImposEmpre->OnKeyPress = [this](TObject* Sender, char& Key) {
    dbgImposEmpreKeyPress(Sender, Key);
  };
  dbgImposEmpre->OnColEnter = [this](TObject* Sender) { dbgImposEmpreColEnter(Sender); };
  dbgImposEmpre->OnDrawColumnCell = [this](TObject* Sender, const TRect& Rect, int DataCol,
                                           TColumn* Column, TGridDrawState State) {
    dbgImposEmpreDrawColumnCell(Sender, Rect, DataCol, Column, State);
  };

  cdsImposEmpre->BeforeInsert = [this](TDataSet* DataSet) { cdsImposEmpreBeforeInsert(DataSet); };
  cdsImposEmpre->AfterEdit = [this](TDataSet* DataSet) { cdsImposEmpreAfterEdit(DataSet); };
  cdsImposEmpre->BeforePost = [this](TDataSet* DataSet) { cdsImposEmpreBeforePost(DataSet); };
  // Runs once per posted row, after BeforePost has checked the rate, so marking a whole column
  // saves row by row.
  cdsImposEmpre->AfterPost = [this](TDataSet* DataSet) { cdsImposEmpreAfterPost(DataSet); };
  dtsImposEmpre->OnStateChange = [this](TObject* Sender) { dtsImposEmpreStateChange(Sender); };
}

}  // namespace ger::module
