/*
 * Keeps a grid's column list and fills it from a form's design. The list is either default,
 * rebuilt by RebuildDefault from the visible fields, or explicit, made by Add or LoadDesign and
 * then left alone by RebuildDefault; m_default tells which. Add, Clear and LoadDesign report to
 * the grid through columnsChanged() once the list is final. A column keeps its field's name and
 * looks the field up at each use, so it can exist before the data set or the field does.
 */
#include "datactl/db_column.h"

#include <optional>

#include "base/exceptions.h"
#include "base/sysutils.h"
#include "datactl/db_grid.h"
#include "dataset/data_set.h"
#include "dataset/field.h"

namespace {

TAlignment alignmentFrom(const DesignValue& value, const char* property) {
  const std::string& ident = value.asString();
  if (ident == "taLeftJustify") return taLeftJustify;
  if (ident == "taRightJustify") return taRightJustify;
  if (ident == "taCenter") return taCenter;
  throw EInvalidOperation("Valor '" + ident + "' desconhecido para a propriedade " + property +
                          " da coluna.");
}

TColumnButtonStyle buttonStyleFrom(const DesignValue& value) {
  const std::string& ident = value.asString();
  if (ident == "cbsAuto") return cbsAuto;
  if (ident == "cbsEllipsis") return cbsEllipsis;
  if (ident == "cbsNone") return cbsNone;
  throw EInvalidOperation("Valor '" + ident + "' desconhecido para a propriedade ButtonStyle da coluna.");
}

// A design may give a color as a number, taken as it is, or as an identifier, which must be a
// known one.
TColor colorFrom(const DesignValue& value) {
  if (value.kind == DesignValue::Kind::Integer) return static_cast<TColor>(value.integer);
  const std::optional<TColor> color = IdentToColor(value.asString());
  if (!color) throw EInvalidOperation("Cor desconhecida na coluna: '" + value.asString() + "'.");
  return *color;
}

// rfind from position 0 can match only at the start, so "Title.Font.Name" does not count as
// starting with "Font.".
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// Compares by identity. A column that LoadDesign is still filling is not in the list yet and gives
// -1.
int TColumn::Index() const {
  const TDBGridColumns& columns = m_grid->Columns();
  for (int i = 0; i < columns.Count(); ++i) {
    if (columns[i] == this) return i;
  }
  return -1;
}

TField* TColumn::Field() const {
  const TDataSet* dataSet = m_grid->DataSet();
  return dataSet && !FieldName.empty() ? dataSet->FindField(FieldName) : nullptr;
}

// The design's caption wins, then the field's display name; the bare field name remains when no
// field is found.
std::string TColumn::TitleText() const {
  if (!Title.Caption.empty()) return Title.Caption;
  if (const TField* field = Field()) return field->DisplayName();
  return FieldName;
}

bool TColumn::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "FieldName") FieldName = value.asString();
  else if (name == "Title.Caption") Title.Caption = value.asString();
  else if (name == "Title.Alignment") Title.Alignment = alignmentFrom(value, "Title.Alignment");
  else if (name == "Width") Width = static_cast<int>(value.asInteger());
  else if (name == "ReadOnly") ReadOnly = value.asBoolean();
  else if (name == "PickList.Strings") PickList.Assign(value.asStrings());
  else if (name == "ButtonStyle") ButtonStyle = buttonStyleFrom(value);
  else if (name == "Visible") Visible = value.asBoolean();
  else if (name == "Alignment") Alignment = alignmentFrom(value, "Alignment");
  else if (name == "Color") Color = colorFrom(value);
  else if (name == "Expanded" || name == "DropDownRows" || name == "Title.Color" ||
           startsWith(name, "Font.") || startsWith(name, "Title.Font.")) {
    // Appearance only: the backends choose fonts and drop-down sizes themselves.
  } else {
    // An unknown name is left to the caller; LoadDesign turns it into an exception naming the
    // property.
    return false;
  }
  return true;
}

TColumn* TDBGridColumns::Items(int index) const {
  if (index < 0 || index >= Count()) {
    throw EInvalidOperation("A grade '" + m_grid->Name + "' não tem a coluna " +
                            std::to_string(index) + ".");
  }
  // The list keeps ownership: the pointer ends when Clear, LoadDesign or a rebuild drops the
  // column.
  return m_items[static_cast<std::size_t>(index)].get();
}

TColumn* TDBGridColumns::Add() {
  // The first explicit column drops the default ones: a grid showing four default columns has one
  // after the first Add and two after the second.
  if (m_default) {
    m_items.clear();
    m_default = false;
  }
  m_items.push_back(std::make_unique<TColumn>(m_grid));
  m_grid->columnsChanged();
  return m_items.back().get();
}

void TDBGridColumns::Clear() {
  m_items.clear();
  // Back to the default state, so RebuildDefault may fill the list again.
  m_default = true;
  m_grid->columnsChanged();
}

int TDBGridColumns::IndexOfField(const std::string& fieldName) const {
  for (int i = 0; i < Count(); ++i) {
    if (SameText(m_items[static_cast<std::size_t>(i)]->FieldName, fieldName)) {
      return i;
    }
  }
  return -1;
}

int TDBGridColumns::IndexOf(const TField* field) const {
  // A column without a field has a null Field(), so a null argument would otherwise match it.
  if (!field) return -1;
  for (int i = 0; i < Count(); ++i) {
    if (m_items[static_cast<std::size_t>(i)]->Field() == field) return i;
  }
  return -1;
}

void TDBGridColumns::LoadDesign(const DesignValue& value) {
  if (value.kind != DesignValue::Kind::Collection) {
    throw EInvalidOperation("A propriedade Columns da grade '" + m_grid->Name +
                            "' espera uma coleção (< item ... end >).");
  }
  // A design's collection replaces the columns as a whole (also in a derived form's design).
  std::vector<std::unique_ptr<TColumn>> items;
  for (const DesignProperties& properties : value.items) {
    // Columns are built aside, so a bad property throws while the grid still has its old columns.
    auto column = std::make_unique<TColumn>(m_grid);
    for (const auto& [name, propertyValue] : properties) {
      if (!column->SetDesignProperty(name, propertyValue)) {
        throw EInvalidOperation("A coluna da grade '" + m_grid->Name +
                                "' não tem a propriedade '" + name + "'.");
      }
    }
    items.push_back(std::move(column));
  }
  m_items = std::move(items);
  // An empty collection puts the grid back on default columns.
  m_default = m_items.empty();
  m_grid->columnsChanged();
}

// Does nothing on explicit columns. It does not call columnsChanged(), unlike the other methods
// that alter the list.
void TDBGridColumns::RebuildDefault(const std::vector<TField*>& fields) {
  if (!m_default) return;
  m_items.clear();
  for (const TField* field : fields) {
    if (!field->Visible) continue;
    auto column = std::make_unique<TColumn>(m_grid);
    // Only the name is set, so TitleText() takes the heading from the field.
    column->FieldName = field->FieldName;
    m_items.push_back(std::move(column));
  }
}
