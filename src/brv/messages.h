#pragma once
// TMessages: a keyed list of the texts a form shows. Each row is "Key|Text" or
// "Key|Title|Text"; keys match without regard to letter case.

#include <string>
#include <vector>

#include "base/component.h"
#include "base/strings.h"
#include "ui/dialog_service.h"

class TMessages : public TComponent {
 public:
  COMPONENT_CLASS(TMessages, TComponent)
  explicit TMessages(TComponent* owner = nullptr);

  // The rows, in design order.
  TStrings Messages;

  // The rest of the row after the key's bar (for a titled row "Title|Text"); empty for a key
  // that no row has.
  std::string Msg(const std::string& key) const;
  // The title of a "Key|Title|Text" row; empty for other rows.
  std::string Title(const std::string& key) const;
  // The text of the row without its title.
  std::string Text(const std::string& key) const;
  // The row's text with each "%s", in order, replaced by the next value.
  std::string Format(const std::string& key, const std::vector<std::string>& values) const;

  // Shows the row as a dialog (its title, or the application's) and returns the modal result
  // of the button pressed (mrYes = 6). `values` fill the text's "%s" place-holders.
  int ShowMsg(const std::string& key, TMsgDlgType type, TMsgDlgButtons buttons,
              int helpContext, const std::vector<std::string>& values = {}) const;

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;

 private:
  // The row of that key split at its bars, or an empty list.
  std::vector<std::string> row(const std::string& key) const;
};

// Replaces each "%s" of text, in order, by the next value ("%%" gives one "%"); place-holders
// without a value are left as they are.
std::string FormatPlaceholders(const std::string& text, const std::vector<std::string>& values);
