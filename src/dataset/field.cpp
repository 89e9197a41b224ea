/*
 * Converts and formats the values of one column, while the values themselves stay in the data set.
 * Reads go through value() to the set's fieldValue and writes through SetValue to its
 * setFieldValue; without a data set a read gives null and a write raises EDatabaseError. Convert
 * brings a value to the field's declared type, whereas the As... readers go by the type actually
 * stored. Text comes from OnGetText or else formatValue, and FieldText skips building it where
 * TextInPlace can point at the stored string.
 */
#include "dataset/field.h"

#include <cmath>

#include "base/exceptions.h"
#include "base/sysutils.h"
#include "base/utf8.h"
#include "dataset/data_set.h"

namespace {

// The platform cuts a text longer than the field on assignment; Size counts characters.
std::string cutToSize(const std::string& text, int size) { return CutToChars(text, size); }

// Rounds half to even, as the platform does when a number becomes an integer.
std::int64_t roundToInteger(double value) {
  // nearbyint follows the current rounding mode, which is half to even by default: 2.5 gives 2 and
  // 3.5 gives 4.
  return static_cast<std::int64_t>(std::nearbyint(value));
}

}  // namespace

TField::TField(TComponent* owner, FieldType type) : TComponent(owner), m_dataType(type) {}

TField::~TField() {
  // The data set lists its fields by raw pointer, so the field must leave that list before it
  // goes.
  if (m_dataSet) m_dataSet->detachField(this);
}

void TField::SetDataSet(TDataSet* dataSet) {
  if (dataSet == m_dataSet) return;
  if (m_dataSet) {
    TDataSet* old = m_dataSet;
    // Cleared before detachField runs, so during that call the field already counts as unattached:
    // Index() is -1 and its value null.
    m_dataSet = nullptr;
    old->detachField(this);
  }
  if (dataSet) {
    // The pointer is set only after attachField returns; if that raises, the field stays
    // unattached.
    dataSet->attachField(this);
    m_dataSet = dataSet;
  }
}

int TField::Index() const {
  if (!m_dataSet) return -1;
  const auto& fields = m_dataSet->Fields();
  // Every value read asks for the position: the last one is right unless fields came or went.
  if (m_index >= 0 && static_cast<std::size_t>(m_index) < fields.size() &&
      fields[static_cast<std::size_t>(m_index)] == this) {
    return m_index;
  }
  // The remembered position no longer fits. If the field was at 3 and an earlier one was removed,
  // slot 3 now holds another field or none, and the scan finds this one at 2 and remembers that.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i] == this) return m_index = static_cast<int>(i);
  }
  return -1;
}

const Variant& TField::value() const {
  // Static, because the function returns a reference that must outlive the call.
  static const Variant null;
  return m_dataSet ? m_dataSet->fieldValue(this) : null;
}

Variant TField::Value() const { return value(); }

void TField::SetValue(const Variant& value) {
  if (!m_dataSet) {
    throw EDatabaseError("O campo '" + DisplayName() + "' não pertence a um conjunto de dados.");
  }
  m_dataSet->setFieldValue(this, value);
}

Variant TField::OldValue() const {
  return m_dataSet ? m_dataSet->fieldOldValue(this) : Variant();
}

bool TField::CanModify() const {
  return m_dataSet && !ReadOnly && IsEditState(m_dataSet->State());
}

// Null passes through for every field type. Blank text becomes null for number and date fields,
// but a string field keeps it as text. A pair of types without a conversion breaks out of the
// switches to the EConvertError at the end.
Variant TField::Convert(const Variant& value) const {
  if (value.isNull()) return value;
  const VarType from = value.type();
  switch (m_dataType) {
    case FieldType::String:
      switch (from) {
        case VarType::String: return Variant(cutToSize(value.string(), Size));
        case VarType::Integer: return Variant(cutToSize(IntToStr(value.integer()), Size));
        case VarType::Float: return Variant(cutToSize(FloatToStr(value.floating()), Size));
        case VarType::DateTime: return Variant(cutToSize(DateTimeToStr(value.dateTime()), Size));
        case VarType::Boolean: return Variant(cutToSize(value.boolean() ? "True" : "False", Size));
        case VarType::Null: break;
      }
      break;
    case FieldType::Integer:
      switch (from) {
        case VarType::String:
          if (IsBlankText(value.string())) return Variant();
          return Variant(StrToInt(Trim(value.string())));
        case VarType::Integer: return value;
        case VarType::Float: return Variant(roundToInteger(value.floating()));
        case VarType::DateTime:
          // Truncated, not rounded, so that the time of day is dropped: 45000.75 gives 45000,
          // where rounding would give the next day. AsInteger does the same.
          return Variant(static_cast<std::int64_t>(std::trunc(value.dateTime().Value)));
        case VarType::Boolean: return Variant(value.boolean() ? 1 : 0);
        case VarType::Null: break;
      }
      break;
    case FieldType::Float:
      switch (from) {
        case VarType::String:
          if (IsBlankText(value.string())) return Variant();
          return Variant(StrToFloat(value.string()));
        case VarType::Integer: return Variant(static_cast<double>(value.integer()));
        case VarType::Float: return value;
        case VarType::DateTime: return Variant(value.dateTime().Value);
        case VarType::Boolean: return Variant(value.boolean() ? 1.0 : 0.0);
        case VarType::Null: break;
      }
      break;
    case FieldType::DateTime:
      switch (from) {
        case VarType::String:
          if (IsBlankText(value.string())) return Variant();
          return Variant(StrToDate(Trim(value.string())));
        case VarType::Integer: return Variant(TDateTime{static_cast<double>(value.integer())});
        case VarType::Float: return Variant(TDateTime{value.floating()});
        case VarType::DateTime: return value;
        // A boolean has no meaning as a date, so this ends in the EConvertError below.
        case VarType::Boolean: break;
        case VarType::Null: break;
      }
      break;
  }
  throw EConvertError("Valor inválido para o campo '" + DisplayName() + "'.");
}

std::string TField::AsString() const {
  // The local name hides the method, hence this->. The reference is used up before anything can
  // change the record.
  const Variant& value = this->value();
  switch (value.type()) {
    case VarType::Null: return {};
    case VarType::String: return value.string();
    case VarType::Integer: return IntToStr(value.integer());
    case VarType::Float: return FloatToStr(value.floating());
    case VarType::DateTime: return DateTimeToStr(value.dateTime());
    case VarType::Boolean: return value.boolean() ? "True" : "False";
  }
  return {};
}

void TField::SetAsString(const std::string& text) { SetValue(Variant(text)); }

// Null reads as 0, so a caller that must tell it from a stored zero asks IsNull() first. AsInteger
// treats null the same way.
double TField::AsFloat() const {
  const Variant& value = this->value();
  switch (value.type()) {
    case VarType::Null: return 0.0;
    case VarType::String: return StrToFloat(value.string());
    default: return value.toDouble();
  }
}

int TField::AsInteger() const {
  const Variant& value = this->value();
  switch (value.type()) {
    case VarType::Null: return 0;
    case VarType::String: return StrToInt(Trim(value.string()));
    case VarType::Integer: return static_cast<int>(value.integer());
    case VarType::DateTime: return static_cast<int>(std::trunc(value.dateTime().Value));
    default: return static_cast<int>(roundToInteger(value.toDouble()));
  }
}

TDateTime TField::AsDateTime() const {
  const Variant& value = this->value();
  switch (value.type()) {
    case VarType::Null: return TDateTime{};
    case VarType::String: return StrToDate(Trim(value.string()));
    case VarType::DateTime: return value.dateTime();
    default: return TDateTime{value.toDouble()};
  }
}

std::string TField::formatValue(const Variant& value, bool display) const {
  if (value.isNull()) return {};
  if (m_dataType == FieldType::Integer || m_dataType == FieldType::Float) {
    // With DisplayFormat "#,##0.00" and EditFormat "0.00", display takes the first and editing the
    // second; with EditFormat empty, both take DisplayFormat.
    const std::string& format = display || EditFormat.empty() ? DisplayFormat : EditFormat;
    if (format.empty()) {
      return m_dataType == FieldType::Integer ? IntToStr(value.toInt())
                                              : FloatToStr(value.toDouble());
    }
    return FormatFloat(format, value.toDouble());
  }
  if (m_dataType == FieldType::DateTime && value.type() == VarType::DateTime) {
    return DateTimeToStr(value.dateTime());
  }
  return value.type() == VarType::String ? value.string() : value.toString();
}

// A handler replaces the formatting entirely, for null values too. The text starts empty, so a
// handler that assigns nothing yields an empty text. The cast is needed because handlers take a
// non-const sender.
std::string TField::textFor(bool display) const {
  if (OnGetText) {
    std::string text;
    OnGetText(const_cast<TField*>(this), text, display);
    return text;
  }
  return formatValue(value(), display);
}

// Null answers with a shared empty string, so nullptr is left to mean a value of another type.
const std::string* TField::StringInPlace() const {
  static const std::string empty;
  const Variant& value = this->value();
  if (value.isNull()) return &empty;
  return value.type() == VarType::String ? &value.string() : nullptr;
}

const std::string* TField::TextInPlace() const {
  // A string field formats no value: its text is the value, or empty for null.
  if (OnGetText || m_dataType != FieldType::String) return nullptr;
  return StringInPlace();
}

// m_text points either at the string stored in the data set or at this object's own m_built. The
// first holds only until the record or value changes, and the second is why the class cannot be
// copied: a copied pointer would still refer to the source object's m_built.
FieldText::FieldText(const TField& field, bool display) : m_text(field.TextInPlace()) {
  if (m_text) return;
  m_built = display ? field.DisplayText() : field.Text();
  m_text = &m_built;
}

bool TField::HasEditText() const {
  const bool number = m_dataType == FieldType::Integer || m_dataType == FieldType::Float;
  // A handler gets the display flag and may answer differently for each, so its presence alone
  // counts. Otherwise only a number with a non-empty EditFormat unlike its DisplayFormat
  // qualifies.
  return OnGetText || (number && !EditFormat.empty() && EditFormat != DisplayFormat);
}

void TField::SetText(const std::string& text) {
  // The handler takes over the storing: unless it writes a value itself, the field keeps the old
  // one.
  if (OnSetText) {
    OnSetText(this, text);
  } else {
    SetAsString(text);
  }
}

bool TField::SetDesignProperty(const std::string& name, const DesignValue& value) {
  // Each table pairs a design name with the member it fills, so another text or flag property
  // needs just one more row. Names are compared exactly, including case, as with the lower-case
  // "currency". A name that matches nothing here goes on to TComponent.
  struct TextProperty { const char* name; std::string TField::*member; };
  static const TextProperty texts[] = {
      {"FieldName", &TField::FieldName},     {"DisplayLabel", &TField::DisplayLabel},
      {"DisplayFormat", &TField::DisplayFormat}, {"EditFormat", &TField::EditFormat},
      {"EditMask", &TField::EditMask},       {"Origin", &TField::Origin},
      {"Alignment", &TField::Alignment},
  };
  for (const TextProperty& p : texts) {
    if (name == p.name) {
      this->*p.member = value.asString();
      return true;
    }
  }
  struct FlagProperty { const char* name; bool TField::*member; };
  static const FlagProperty flags[] = {
      {"Required", &TField::Required}, {"ReadOnly", &TField::ReadOnly},
      {"Visible", &TField::Visible},   {"FixedChar", &TField::FixedChar},
      {"currency", &TField::Currency},
  };
  for (const FlagProperty& p : flags) {
    if (name == p.name) {
      this->*p.member = value.asBoolean();
      return true;
    }
  }
  if (name == "Size") {
    Size = static_cast<int>(value.asInteger());
    return true;
  }
  if (name == "DisplayWidth") {
    DisplayWidth = static_cast<int>(value.asInteger());
    return true;
  }
  if (name == "Precision") {
    Precision = static_cast<int>(value.asInteger());
    return true;
  }
  if (name == "ProviderFlags") {
    ProviderFlags = value.asStrings();
    return true;
  }
  return TComponent::SetDesignProperty(name, value);
}
