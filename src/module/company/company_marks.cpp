// The two marks of the company's taxes ("Consiste Entrada", "Regime Especial"): switching one
// row or a whole column, the grid's clicks and keys that switch them, and their drawing.
#include "datactl/db_column.h"
#include "datactl/db_grid.h"
#include "dataset/client_data_set.h"
#include "dataset/field.h"
#include "module/shell/frm_imposto.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/keys.h"

namespace ger::module {

namespace {

constexpr const char* kConsisteEntrada = "IDCONIMPENT";
constexpr const char* kRegimeEspecial = "IDUTILREGESP";
constexpr const char* kAliquota = "VRALIQREGESP";
constexpr const char* kNomeImposto = "NMIMPOSTO";

// How far right of the cell's left edge a mark's box is drawn.
constexpr int kMarkImageOffset = 30;

bool isMarkField(const std::string& field) {
  return field == kConsisteEntrada || field == kRegimeEspecial;
}

std::string columnField(const TColumn* column) {
  return column ? column->FieldName : std::string();
}

// Only Tab and Enter pass where nothing may be typed.
bool passesWhereNothingIsTyped(char key) { return key == '\t' || key == '\r'; }

}  // namespace

void TfrmImposto::MarcaImposto(const std::string& campo, const std::string& valor) {
  // A list that could not be loaded has no row to mark.
  if (!cdsImposEmpre->Active()) return;
  const std::string novo = valor == "N" ? "S" : "N";
  // On an empty list this would insert, which the list refuses silently.
  cdsImposEmpre->Edit();
  cdsImposEmpre->FieldByName(campo)->SetAsString(novo);
  if (novo == "S") {
    SelecionaColuna(dbgImposEmpre, kAliquota);
  } else {
    cdsImposEmpre->FieldByName(kAliquota)->Clear();
  }
  // "Consiste Entrada" stays in edit until the row is left or confirmed.
  if (campo != kConsisteEntrada) cdsImposEmpre->Post();
}

void TfrmImposto::MarcaColuna(const std::string& campo) {
  TClientDataSet& rows = *cdsImposEmpre;
  if (!rows.Active()) return;
  rows.First();
  const std::string valor = rows.FieldByName(campo)->AsString();
  rows.DisableControls();
  try {
    // Moving to the next row posts the row marked last (and so saves it).
    while (!rows.Eof()) {
      MarcaImposto(campo, valor);
      rows.Next();
    }
    rows.First();
  } catch (...) {
    // The row whose post was refused cannot be posted on the way back: its marking is dropped,
    // so that the list shows what the server holds, and the user starts again from the top.
    if (IsEditState(rows.State())) rows.Cancel();
    rows.First();
    rows.EnableControls();
    throw;
  }
  rows.EnableControls();
}

void TfrmImposto::dbgImposEmpreCellClick(TColumn* Column) {
  const std::string field = columnField(Column);
  if (isMarkField(field)) MarcaImposto(field, cdsImposEmpre->FieldByName(field)->AsString());
}

void TfrmImposto::dbgImposEmpreTitleClick(TColumn* Column) {
  if (columnField(Column) == kConsisteEntrada) MarcaColuna(kConsisteEntrada);
}

void TfrmImposto::dbgImposEmpreKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  if (Key != VK_SPACE) return;
  const std::string field = columnField(dbgImposEmpre->SelectedColumn());
  if (!isMarkField(field)) return;
  if (Shift.Contains(ssCtrl)) {
    MarcaColuna(field);
  } else {
    MarcaImposto(field, cdsImposEmpre->FieldByName(field)->AsString());
  }
}

void TfrmImposto::dbgImposEmpreKeyPress(TObject*, char& Key) {
  const std::string field = columnField(dbgImposEmpre->SelectedColumn());
  const bool closed =
      field == kNomeImposto ||
      (field == kAliquota && cdsImposEmpre->FieldByName(kRegimeEspecial)->AsString() == "N");
  if (closed && !passesWhereNothingIsTyped(Key)) Key = 0;
}

void TfrmImposto::dbgImposEmpreColEnter(TObject*) {
  // The rate is the only column the user types into.
  if (columnField(dbgImposEmpre->SelectedColumn()) == kAliquota) {
    dbgImposEmpre->Options |= dgEditing;
  } else {
    dbgImposEmpre->Options &= ~static_cast<TGridOptions>(dgEditing);
  }
}

void TfrmImposto::dbgImposEmpreDrawColumnCell(TObject*, const TRect& Rect, int, TColumn* Column,
                                              TGridDrawState) {
  if (!isMarkField(columnField(Column)) || !Column->Field()) return;
  // The box replaces the default text; a mark that is neither "S" nor "N" leaves the cell blank.
  dbgImposEmpre->Canvas.FillRect(Rect);
  const std::string mark = Column->Field()->AsString();
  const TImage* const image = mark == "S" ? imgCheck : mark == "N" ? imgUncheck : nullptr;
  // The backend draws the image clipped to the cell, with its olive corner colour transparent.
  if (image) dbgImposEmpre->Canvas.Draw(Rect.Left + kMarkImageOffset, Rect.Top, image);
}

}  // namespace ger::module
