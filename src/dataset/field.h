#pragma once
// TField: one column of a data set, read and written through the data set's current record.
// The typed classes (TStringField, TFloatField, ...) only fix the data type; conversions between
// values, texts and numbers live here, in the user's (Brazilian) format.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/component.h"
#include "base/data_packet.h"
#include "base/variant.h"

class TDataSet;

class TField : public TComponent {
 public:
  COMPONENT_CLASS(TField, TComponent)
  ~TField() override;

  // Design properties.
  std::string FieldName;
  int Size = 0;             // characters, for strings
  bool Visible = true;
  std::string DisplayLabel; // empty: the field name is shown
  int DisplayWidth = 0;
  std::string EditMask;
  std::string DisplayFormat;  // numbers: "0.00", "#,##0.00"; dates: "dd/mm/yyyy"
  std::string EditFormat;     // numbers while edited; empty: DisplayFormat
  bool Required = false;
  bool ReadOnly = false;
  // Carried from the design for the tools that read them; the data set does not use them.
  std::string Alignment = "taLeftJustify";
  std::string Origin;
  std::vector<std::string> ProviderFlags;
  bool FixedChar = false;
  bool Currency = false;
  int Precision = 15;

  FieldType DataType() const { return m_dataType; }
  TDataSet* DataSet() const { return m_dataSet; }
  // Attaches the field to a data set (appended to its fields); nullptr detaches it.
  void SetDataSet(TDataSet* dataSet);
  // Position among the data set's fields, or -1.
  int Index() const;
  std::string DisplayName() const { return DisplayLabel.empty() ? FieldName : DisplayLabel; }

  // After every value write, also when the value did not change.
  std::function<void(TField* Sender)> OnChange;
  // Fills Text for display (DisplayText true) or for editing; replaces the formatting.
  std::function<void(TField* Sender, std::string& Text, bool DisplayText)> OnGetText;
  // Stores an entered text; replaces the plain conversion of SetText.
  std::function<void(TField* Sender, const std::string& Text)> OnSetText;
  // Before a value is stored; raising refuses the write.
  std::function<void(TField* Sender)> OnValidate;

  // The value of the current record (the edit buffer while editing or inserting).
  Variant Value() const;
  // Writing needs the data set in edit or insert. The value is converted to the field's type.
  void SetValue(const Variant& value);
  bool IsNull() const { return value().isNull(); }
  void Clear() { SetValue(Variant()); }

  std::string AsString() const;
  void SetAsString(const std::string& text);  // an empty text clears a non-string field
  double AsFloat() const;
  void SetAsFloat(double value) { SetValue(Variant(value)); }
  int AsInteger() const;
  void SetAsInteger(int value) { SetValue(Variant(value)); }
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime value) { SetValue(Variant(value)); }

  // Editing text and display text (OnGetText, else the formats).
  std::string Text() const { return textFor(false); }
  std::string DisplayText() const { return textFor(true); }
  // Whether the editing text may differ from the display text (OnGetText, or a number's own
  // EditFormat); when not, Text() and DisplayText() are the same.
  bool HasEditText() const;
  // Stores an entered text (OnSetText, else AsString).
  void SetText(const std::string& text);
  // The value as it stands when it is a string (a null value: an empty string), read in place;
  // nullptr for a value of another type. Valid until the record or the value changes.
  const std::string* StringInPlace() const;
  // The text (display and editing alike) read in place when it is the stored string itself: a
  // string field without OnGetText. nullptr: the text must be built (Text(), DisplayText()).
  const std::string* TextInPlace() const;

  // The value as loaded or last merged (null for a row inserted since); the current value.
  Variant OldValue() const;
  Variant NewValue() const { return Value(); }

  // Whether a write would be accepted now: attached, not read-only, data set editing.
  bool CanModify() const;

  // Converts a value to this field's type (strings cut to Size). Throws EConvertError.
  Variant Convert(const Variant& value) const;

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 protected:
  TField(TComponent* owner, FieldType type);

 private:
  // The current value in place, for reads that need no copy of it.
  const Variant& value() const;
  std::string textFor(bool display) const;
  std::string formatValue(const Variant& value, bool display) const;

  FieldType m_dataType;
  TDataSet* m_dataSet = nullptr;
  mutable int m_index = -1;  // where Index() last found the field; checked before use
};

// A field's display or editing text, read in place where the field allows it and built
// otherwise: what refreshing controls compare and show without copying the stored value.
class FieldText {
 public:
  FieldText(const TField& field, bool display);
  FieldText(const FieldText&) = delete;
  FieldText& operator=(const FieldText&) = delete;
  const std::string& str() const { return *m_text; }

 private:
  std::string m_built;
  const std::string* m_text;
};
