#pragma once
// The two grids of other taxes, the standard one (dbgImposto over cdsBaseCalc) and the one by
// operation type (dbgOutImpTpOp over cdsBaseCalcTpOp), edit their rows by one set of rules:
// cell checks, key filters, the check-box column "Importa Imposto do XML", the lookups. A
// CalcBaseGrid names a grid's fields and says where its rules differ.

#include <string>

#include "ui/graphics.h"
#include "ui/keys.h"

class TClientDataSet;
class TColumn;
class TDBGrid;
class TTabSheet;

namespace ger::module {

class TfrmImposto;

struct CalcBaseGrid {
  TDBGrid* grid = nullptr;
  TClientDataSet* list = nullptr;
  // Field names.
  std::string company;
  std::string taxCode;
  std::string taxName;
  std::string cfop;
  std::string cst;
  std::string fiscal;
  std::string treatment;
  std::string importsXml;
  // The tax code is checked again when a row in edit leaves its cell (not only a new row's).
  bool taxCodeCheckedWhileEditing = false;
  // An unknown tax code shows its cell on the calculation-base page; otherwise the cell only
  // takes the focus.
  bool unknownTaxShowsPage = false;
  // An unknown tax code clears the name.
  bool unknownTaxClearsName = false;
  // A new row's CST shorter than two characters is refused when its cell is left.
  bool checksCstLength = false;
  // No CST code begins with 8: typed into an empty CST cell, it is dropped.
  bool dropsEightInEmptyCst = false;
  // The name cell takes no typing even on a new row.
  bool nameLockedWhileInserting = false;
  // Selecting a column tags the name fields (the list's fields NMENCARGO and NMIMPOSBCAL).
  bool tagsNameFields = false;
};

CalcBaseGrid OutrosImpostos(TfrmImposto& form);
CalcBaseGrid OutrosImpostosTpOp(TfrmImposto& form);

// Brings the calculation-base page and its sub-page to the front without their change
// handling, selects the field's column and focuses the grid.
void MostraCelula(TfrmImposto& form, TDBGrid* grid, TTabSheet* subPage, const std::string& field);
// Selects the field's column and focuses the grid, bringing no page forward.
void FocaCelula(TDBGrid* grid, const std::string& field);

// The cell checks for the column being left, while the list is edited.
void ChecaCelula(TfrmImposto& form, const CalcBaseGrid& g);
// Typed characters and keys going down, by the selected column.
void FiltraCaractere(const CalcBaseGrid& g, char& Key);
void FiltraTecla(const CalcBaseGrid& g, WORD& Key);
// The in-place editing is off on the check-box column and on elsewhere.
void AjustaEdicao(const CalcBaseGrid& g, const TColumn* column);
// "S" becomes "N" and anything else "S", the row put into edit from browse.
void AlternaImportaXml(const CalcBaseGrid& g);
// Draws the check-box cells with the form's images.
void DesenhaImportaXml(TfrmImposto& form, const CalcBaseGrid& g, const TRect& Rect,
                       const TColumn* column);
// The lookup button of the company and tax-code cells.
void PesquisaCelula(TfrmImposto& form, const CalcBaseGrid& g);
// Binds the grid's events and the coded fields' texts.
void BindCalcBaseGrid(TfrmImposto& form, const CalcBaseGrid& g);

// Keys that move or confirm: all that a cell that cannot be typed into lets through.
bool TeclaDeNavegacao(WORD key);
bool CaractereDeNavegacao(char key);

}  // namespace ger::module
