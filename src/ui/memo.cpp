/*
 * Holds the memo's content as one string and builds or joins a line list on demand. Typed Enter
 * and Tab become edits of the buffer when the memo wants them, and other keys go to the base edit.
 */
#include "ui/memo.h"

#include "ui/design_reader_p.h"

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner) { AutoSelect = false; }

TStrings TMemo::Lines() const {
  TStrings lines;
  lines.SetText(Text());
  return lines;
}

// The separator goes only between lines: "a" and "b" give one break and no trailing one, and an
// empty list sets an empty text.
void TMemo::SetLines(const TStrings& lines) {
  std::string text;
  for (int i = 0; i < lines.Count(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  SetText(text);
}

void TMemo::KeyPress(char& Key) {
  // Enter and Tab return here even when they are not wanted, so the base handler never receives
  // them.
  if (Key == '\r') {
    if (WantReturns) userEdit([](EditBuffer& b) { b.Type(U'\n'); });
    return;
  }
  if (Key == '\t') {
    if (WantTabs) userEdit([](EditBuffer& b) { b.Type(U'\t'); });
    return;
  }
  TCustomEdit::KeyPress(Key);
}

bool TMemo::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Lines.Strings") setTextSilently(value.asText());
  else if (name == "WantReturns") WantReturns = value.asBoolean();
  else if (name == "WantTabs") WantTabs = value.asBoolean();
  else if (name == "WordWrap") WordWrap = value.asBoolean();
  else if (name == "ScrollBars") {
    ScrollBars = design::Enum<TScrollStyle>(value, {{"ssNone", ssNone},
                                                    {"ssHorizontal", ssHorizontal},
                                                    {"ssVertical", ssVertical}, {"ssBoth", ssBoth}},
                                            "ScrollBars");
  } else {
    return TCustomEdit::SetDesignProperty(name, value);
  }
  return true;
}
