// The rules shared by the grids of other taxes, parameterised by CalcBaseGrid.
#include "module/calcbase/calc_base_grid.h"

#include <algorithm>
#include <array>

#include "brv/ado_ib_query.h"
#include "brv/consiste.h"
#include "brv/messages.h"
#include "brv/pesquisa.h"
#include "dataset/client_data_set.h"
#include "dataset/data_set.h"
#include "datactl/db_column.h"
#include "datactl/db_grid.h"
#include "dataset/field.h"
#include "module/calcbase/cell_texts.h"
#include "module/shell/frm_imposto.h"
#include "ui/image.h"
#include "ui/tab_sheet.h"

namespace ger::module {

namespace {

// Compared as whole texts, so "00" is found but "0" is not.
constexpr std::array<const char*, 11> kCodigosCst = {"00", "10", "20", "30", "40", "41",
                                                     "50", "51", "60", "70", "90"};

bool cstConhecido(const std::string& value) {
  return std::find(kCodigosCst.begin(), kCodigosCst.end(), value) != kCodigosCst.end();
}

// Exact match without trimming: "2" passes, "2 " does not.
bool fiscalConhecido(const std::string& value) {
  return value == "1" || value == "2" || value == "3";
}

// A CFOP is three characters once its surrounding blanks are gone.
bool cfopValido(const std::string& value) { return AllTrim(value).size() == 3; }

TField* campo(const CalcBaseGrid& g, const std::string& name) {
  return g.list->FieldByName(name);
}

std::string valor(const CalcBaseGrid& g, const std::string& name) {
  return campo(g, name)->AsString();
}

bool inserindo(const CalcBaseGrid& g) { return g.list->State() == TDataSetState::dsInsert; }

// Without a selected column the name is empty and matches none of the descriptor's fields, as both
// builders fill them all in.
std::string selecionado(const CalcBaseGrid& g) {
  const TField* field = g.grid->SelectedField();
  return field ? field->FieldName : std::string();
}

// Whether the code and name cells take typing: only on a new row, and the name cell of the
// grid by operation type never.
bool celulaTravada(const CalcBaseGrid& g, const std::string& field) {
  // Tested before the insert state, so this name stays locked on a new row too; checaImposto and
  // PesquisaCelula still fill it in.
  if (field == g.taxName && g.nameLockedWhileInserting) return true;
  return (field == g.taxCode || field == g.taxName) && !inserindo(g);
}

// A blank company and "T" pass unchecked. Any other code is brought to two characters and written
// back before the search, so the row holds the adjusted code even when it is refused.
void checaEmpresa(TfrmImposto& form, const CalcBaseGrid& g) {
  TField* company = campo(g, g.company);
  const std::string value = company->AsString();
  if (EmptyString(value) || value == "T") return;
  company->SetAsString(Ajusta(value, 2));
  form.qryEmpresa->Close();
  form.qryEmpresa->ParamByName("P_CDEMPRESA").SetAsString(company->AsString());
  form.qryEmpresa->ParamByName("P_TCDEMPRESA").SetAsString(std::string());
  form.qryEmpresa->Open();
  if (form.qryEmpresa->IsEmpty()) {
    // The cell is brought forward before Erro, which ends the check.
    MostraCelula(form, g.grid, form.tshImpBCalc, g.company);
    form.Erro("Empr_Cad");
  }
}

// A blank code passes and leaves the name alone. Otherwise the adjusted code is stored and
// searched, and the tax found supplies the name.
void checaImposto(TfrmImposto& form, const CalcBaseGrid& g) {
  TField* code = campo(g, g.taxCode);
  if (EmptyString(code->AsString())) return;
  code->SetAsString(Ajusta(code->AsString(), 2));
  // This query also serves PesquisaCelula and the assessment page. All four parameters are set
  // before each opening, because one left out would keep the value of the previous search.
  form.qryPesqImposto->Close();
  form.qryPesqImposto->ParamByName("P_CDIMPONLINE").SetAsString(form.CodigoImposto());
  form.qryPesqImposto->ParamByName("P_TCDIMPONLINE").SetAsString("T");
  form.qryPesqImposto->ParamByName("P_CDIMPOSTO").SetAsString(code->AsString());
  form.qryPesqImposto->ParamByName("P_TCDIMPOSTO").SetAsString(std::string());
  form.qryPesqImposto->Open();
  if (form.qryPesqImposto->IsEmpty()) {
    // Otherwise the name of the tax entered before would stand beside the refused code.
    if (g.unknownTaxClearsName) campo(g, g.taxName)->Clear();
    if (g.unknownTaxShowsPage) {
      MostraCelula(form, g.grid, form.tshImpBCalc, g.taxCode);
    } else {
      FocaCelula(g.grid, g.taxCode);
    }
    form.Erro("Imp_Cad");
  }
  // Written after the code, because a change of code clears the name.
  campo(g, g.taxName)->SetAsString(form.qryPesqImposto->FieldByName("NMIMPOSTO")->AsString());
}

}  // namespace

// The keys a locked cell still lets through. Delete is not among them, so it cannot empty such a
// cell.
bool TeclaDeNavegacao(WORD key) {
  return key == VK_TAB || key == VK_RETURN || key == VK_LEFT || key == VK_RIGHT ||
         key == VK_UP || key == VK_DOWN || key == VK_INSERT;
}

// The counterpart for typed characters: arrows and Insert produce none, which leaves Tab and
// Enter.
bool CaractereDeNavegacao(char key) { return key == '\t' || key == '\r'; }

// Describes the grid over cdsBaseCalc. The rules below reach fields only through these names, so
// each must exist in the list; flags not set here keep their defaults.
CalcBaseGrid OutrosImpostos(TfrmImposto& form) {
  CalcBaseGrid g;
  g.grid = form.dbgImposto;
  g.list = form.cdsBaseCalc;
  g.company = "CDEMPRESABC";
  g.taxCode = "CDIMPOBCALC";
  g.taxName = "NMIMPOSBCAL";
  g.cfop = "CDCFOPIMPO";
  g.cst = "CDCSTIMPO";
  g.fiscal = "CDFISCIMPO";
  g.treatment = "IDTRATIMPOBC";
  g.importsXml = "IDIMPOXMLBC";
  g.unknownTaxShowsPage = true;
  g.checksCstLength = true;
  g.tagsNameFields = true;
  return g;
}

CalcBaseGrid OutrosImpostosTpOp(TfrmImposto& form) {
  CalcBaseGrid g;
  g.grid = form.dbgOutImpTpOp;
  g.list = form.cdsBaseCalcTpOp;
  g.company = "CDEMPRESABCTP";
  g.taxCode = "CDIMPOBCALC";
  g.taxName = "NMIMPOSTO";
  g.cfop = "CDCFOPIMPOTPOP";
  g.cst = "CDCSTIMPOTPOP";
  g.fiscal = "CDFISCIMPOTPOP";
  g.treatment = "IDTRATIMPOBCTPOP";
  g.importsXml = "IDIMPOXMLBCTP";
  // Typing is locked on a stored row, but the lookup can still change its code, so the check must
  // run in edit as well as in insert.
  g.taxCodeCheckedWhileEditing = true;
  g.unknownTaxClearsName = true;
  g.dropsEightInEmptyCst = true;
  g.nameLockedWhileInserting = true;
  return g;
}

// Expects the grid's data set to be a TClientDataSet, as the cast does not test it. A field the
// list lacks leaves the selection where it was, and a grid that cannot take the focus still gets
// its column selected.
void FocaCelula(TDBGrid* grid, const std::string& field) {
  TClientDataSet* list = static_cast<TClientDataSet*>(grid->DataSet());
  if (list && list->FindField(field)) grid->SetSelectedField(list->FieldByName(field));
  if (grid->CanFocus() && !grid->Focused()) grid->SetFocus();
}

// Goes from the outer page inwards and focuses last, because a grid on a hidden page cannot take
// the focus. Only dbgImposto has its inner page shown here; for another grid that page stays as it
// is.
void MostraCelula(TfrmImposto& form, TDBGrid* grid, TTabSheet* subPage, const std::string& field) {
  form.MostraPagina(form.tshBaseCalc);
  form.MostraPagina(subPage);
  if (grid == form.dbgImposto) form.MostraPagina(form.tshOutImpPad);
  FocaCelula(grid, field);
}

// Checks only the selected cell, and only while the row is edited or inserted. Blank cells pass,
// so a value that must be present has to be demanded elsewhere.
void ChecaCelula(TfrmImposto& form, const CalcBaseGrid& g) {
  if (!IsEditState(g.list->State())) return;
  const std::string field = selecionado(g);
  if (field == g.company) checaEmpresa(form, g);
  if (field == g.taxCode && (inserindo(g) || g.taxCodeCheckedWhileEditing)) {
    checaImposto(form, g);
  }
  // Read after the two checks above, which may have rewritten the cell.
  const std::string value = field.empty() ? std::string() : valor(g, field);
  if (EmptyString(value)) return;
  // Only the length is tested here; FiltraCaractere is what keeps other characters than digits
  // from being typed.
  if (field == g.cfop && !cfopValido(value)) form.Erro("CFOP_inv");
  if (field == g.cst && !cstConhecido(value)) {
    FocaCelula(g.grid, g.cst);
    form.Erro("CST_inv");
  }
  if (field == g.fiscal && !fiscalConhecido(value)) {
    FocaCelula(g.grid, g.fiscal);
    form.Erro("CFISCAL_inv");
  }
  if (field == g.cst && g.checksCstLength && inserindo(g) && AllTrim(value).size() < 2) {
    MostraCelula(form, g.grid, form.tshImpBCalc, g.cst);
    form.Erro("CST_inv");
  }
}

// Setting Key to 0 drops the character. Each column has its own rule, and the lock of the code and
// name cells comes last.
void FiltraCaractere(const CalcBaseGrid& g, char& Key) {
  const std::string field = selecionado(g);
  if (field == g.fiscal) {
    // '1' to '3' pass, and so does whatever sorts below '0', which lets backspace, Tab and Enter
    // through; '4' is dropped.
    if (Key > '3' || Key == '0') Key = 0;
  } else if (field == g.cfop) {
    if (!((Key >= '0' && Key <= '9') || Key == '\b')) Key = 0;
  } else if (field == g.treatment) {
    // Raised before the test, so a typed 'd' is accepted as 'D' while 'b' becomes 'B' and is
    // dropped.
    if (Key >= 'a' && Key <= 'z') Key = static_cast<char>(Key - 'a' + 'A');
    if (!(Key == 'A' || Key == 'D' || Key == '\b' || CaractereDeNavegacao(Key))) Key = 0;
  } else if (field == g.cst) {
    // No code in kCodigosCst begins with 8. Once the cell has text the key passes, and ChecaCelula
    // judges the result.
    if (g.dropsEightInEmptyCst && Key == '8' && EmptyString(GridText(*g.grid, g.cst, true))) {
      Key = 0;
    }
  } else if (celulaTravada(g, field) && !CaractereDeNavegacao(Key)) {
    Key = 0;
  }
}

// Works on key codes, before FiltraCaractere sees the character. A locked cell needs both filters,
// since keys such as Delete never arrive as a character.
void FiltraTecla(const CalcBaseGrid& g, WORD& Key) {
  const std::string field = selecionado(g);
  if (field == g.importsXml && Key == VK_SPACE) {
    AlternaImportaXml(g);
    // The space is used up by the toggle and must not reach the grid as well.
    Key = 0;
  } else if (celulaTravada(g, field) && !TeclaDeNavegacao(Key)) {
    Key = 0;
  }
}

// dgEditing belongs to the whole grid, not to a column, so it has to be set again whenever the
// column changes or the grid is entered. The check box column goes without the cell editor because
// its value is toggled, not typed; a null column counts as an ordinary one.
void AjustaEdicao(const CalcBaseGrid& g, const TColumn* column) {
  const bool checkBox = column && column->FieldName == g.importsXml;
  if (checkBox) {
    g.grid->Options &= ~static_cast<TGridOptions>(dgEditing);
  } else {
    g.grid->Options |= dgEditing;
  }
}

// Puts a browsed row into edit and leaves the change waiting for the post; a row already edited or
// inserted keeps its state.
void AlternaImportaXml(const CalcBaseGrid& g) {
  if (!g.list->Active() || g.list->IsEmpty()) return;
  if (g.list->State() == TDataSetState::dsBrowse) g.list->Edit();
  TField* flag = campo(g, g.importsXml);
  // "N" becomes "S", and everything else becomes "N", so the first toggle of a blank flag gives
  // "N".
  flag->SetAsString(flag->AsString() == "N" ? "S" : "N");
}

// Paints over the cell's text and draws a picture for "S" or "N"; another value leaves the cell
// blank. The value comes from the list's current record, so this relies on the grid standing on
// the row it is drawing.
void DesenhaImportaXml(TfrmImposto& form, const CalcBaseGrid& g, const TRect& Rect,
                       const TColumn* column) {
  if (!column || column->FieldName != g.importsXml) return;
  TCanvas& canvas = g.grid->Canvas;
  canvas.FillRect(Rect);
  const std::string value = valor(g, g.importsXml);
  const TImage* image = value == "S" ? form.imgCheck : value == "N" ? form.imgUncheck : nullptr;
  if (image) canvas.Draw(Rect.Left + 30, Rect.Top, image);
}

// Serves the company and tax code columns only. The row enters edit before the search opens, so
// closing the search without a choice leaves it in edit with its values unchanged.
void PesquisaCelula(TfrmImposto& form, const CalcBaseGrid& g) {
  if (!g.list->Active()) return;
  const std::string field = selecionado(g);
  if (field != g.company && field != g.taxCode) return;
  if (g.list->State() == TDataSetState::dsBrowse) g.list->Edit();
  if (field == g.company) {
    form.qryEmpresa->Close();
    form.qryEmpresa->ParamByName("P_CDEMPRESA").SetAsString(std::string());
    form.qryEmpresa->ParamByName("P_TCDEMPRESA").SetAsString("T");
    form.qryEmpresa->Open();
    if (Pesquisar(form.dtsEmpresa, form.msgPadrao->Msg("Empresa"), false, true)) {
      campo(g, g.company)->SetAsString(form.qryEmpresa->FieldByName("CDEMPRESA")->AsString());
    }
    return;
  }
  form.qryPesqImposto->Close();
  form.qryPesqImposto->ParamByName("P_CDIMPONLINE").SetAsString(std::string());
  form.qryPesqImposto->ParamByName("P_TCDIMPONLINE").SetAsString("T");
  form.qryPesqImposto->ParamByName("P_CDIMPOSTO").SetAsString(std::string());
  form.qryPesqImposto->ParamByName("P_TCDIMPOSTO").SetAsString("T");
  form.qryPesqImposto->Open();
  if (Pesquisar(form.dtsImposto, form.msgPadrao->Msg("Imposto"), false, true)) {
    // The code first: a new code clears the name it had.
    campo(g, g.taxCode)->SetAsString(form.qryPesqImposto->FieldByName("CDIMPOSTO")->AsString());
    campo(g, g.taxName)->SetAsString(form.qryPesqImposto->FieldByName("NMIMPOSTO")->AsString());
  }
}

// Connects the rules above to one grid and its list. The handlers hold copies of the descriptor,
// so `g` may be a temporary, but they keep pointers to the form and its controls, which must
// outlive them. The named fields must already exist in the list, as handlers are set on them here.
void BindCalcBaseGrid(TfrmImposto& form, const CalcBaseGrid& g) {
  TfrmImposto* f = &form;
  const Messages msg = [f](const std::string& key) { return f->msgPadrao->Msg(key); };
  TClientDataSet* list = g.list;
  // The list stores the bare code; OnGetText turns it into the text shown, and OnSetText takes the
  // code back out of the chosen item.
  campo(g, g.cst)->OnGetText = [msg](TField* s, std::string& Text, bool) {
    Text = TextoCst(s->AsString(), msg);
  };
  campo(g, g.cst)->OnSetText = [](TField* s, const std::string& Text) {
    s->SetAsString(CodigoDoItem(Text));
  };
  // Both fields are displayed the same way but read back by different functions, so only OnGetText
  // is shared.
  for (const std::string& name : {g.fiscal, g.treatment}) {
    campo(g, name)->OnGetText = [msg](TField* s, std::string& Text, bool) {
      Text = TextoCodigo(s->AsString(), msg);
    };
  }
  campo(g, g.fiscal)->OnSetText = [](TField* s, const std::string& Text) {
    s->SetAsString(CodigoDoItem(Text));
  };
  campo(g, g.treatment)->OnSetText = [](TField* s, const std::string& Text) {
    s->SetAsString(CodigoTratamento(Text));
  };
  campo(g, g.company)->OnGetText = [msg, list](TField* s, std::string& Text, bool) {
    // An empty list leaves the text as it is.
    if (list->IsEmpty()) return;
    Text = TextoEmpresa(s->AsString(), msg);
  };
  campo(g, g.company)->OnSetText = [msg](TField* s, const std::string& Text) {
    s->SetAsString(Text);
    s->SetAsString(CodigoEmpresa(Text, msg));
  };

  TDBGrid* grid = g.grid;
  grid->OnColEnter = [f, g](TObject*) {
    AjustaEdicao(g, g.grid->SelectedColumn());
    if (g.tagsNameFields) {
      // Named directly because the descriptor has no entry for NMENCARGO, a field of the same
      // list.
      f->cdsBaseCalc->FieldByName("NMENCARGO")->Tag = 1;
      f->cdsBaseCalc->FieldByName("NMIMPOSBCAL")->Tag = 1;
    }
  };
  grid->OnEnter = [g](TObject*) { AjustaEdicao(g, g.grid->SelectedColumn()); };
  grid->OnCellClick = [g](TColumn* Column) {
    // The clicked column decides, and the editor is switched off before the flag is toggled.
    AjustaEdicao(g, Column);
    if (Column && Column->FieldName == g.importsXml) AlternaImportaXml(g);
  };
  grid->OnKeyDown = [g](TObject*, WORD& Key, TShiftState) { FiltraTecla(g, Key); };
  grid->OnKeyPress = [g](TObject*, char& Key) { FiltraCaractere(g, Key); };
  grid->OnEditButtonClick = [f, g](TObject*) { PesquisaCelula(*f, g); };
  grid->OnDrawColumnCell = [f, g](TObject*, const TRect& Rect, int, TColumn* Column,
                                  TGridDrawState) { DesenhaImportaXml(*f, g, Rect, Column); };
}

}  // namespace ger::module
