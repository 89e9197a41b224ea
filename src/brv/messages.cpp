/*
 * Looks up message rows by key and shows them as dialogs. Every lookup goes through row, whose
 * number of parts tells the kind of row: none for an unknown key, one for a bare key, two with a
 * text, three with a title as well. ShowMsg combines the title and the filled-in text into a
 * request for the application's dialogs.
 */
#include "brv/messages.h"

#include <cctype>

#include "base/sysutils.h"
#include "ui/application.h"

TMessages::TMessages(TComponent* owner) : TComponent(owner) {}

std::vector<std::string> TMessages::row(const std::string& key) const {
  for (const std::string& line : Messages.Items()) {
    const std::size_t bar = line.find('|');
    const std::string_view rowKey =
        std::string_view(line).substr(0, bar == std::string::npos ? line.size() : bar);
    // The first matching row wins; a later row with the same key is never reached.
    if (!SameText(rowKey, key)) continue;
    std::vector<std::string> parts{std::string(rowKey)};
    if (bar == std::string::npos) return parts;
    const std::string rest = line.substr(bar + 1);
    // Only the first two bars split the row, so a titled text may hold bars: "E1|Erro|a|b" gives
    // "E1", "Erro" and "a|b".
    const std::size_t second = rest.find('|');
    if (second == std::string::npos) {
      parts.push_back(rest);
    } else {
      parts.push_back(rest.substr(0, second));
      parts.push_back(rest.substr(second + 1));
    }
    return parts;
  }
  return {};
}

std::string TMessages::Msg(const std::string& key) const {
  const std::vector<std::string> parts = row(key);
  if (parts.size() == 2) return parts[1];
  if (parts.size() == 3) return parts[1] + "|" + parts[2];
  // A row of only a key gives the same empty text as an unknown key.
  return {};
}

std::string TMessages::Title(const std::string& key) const {
  const std::vector<std::string> parts = row(key);
  return parts.size() == 3 ? parts[1] : std::string();
}

std::string TMessages::Text(const std::string& key) const {
  const std::vector<std::string> parts = row(key);
  return parts.size() >= 2 ? parts.back() : std::string();
}

std::string TMessages::Format(const std::string& key,
                              const std::vector<std::string>& values) const {
  return FormatPlaceholders(Text(key), values);
}

int TMessages::ShowMsg(const std::string& key, TMsgDlgType type, TMsgDlgButtons buttons,
                       int helpContext, const std::vector<std::string>& values) const {
  MessageRequest request;
  request.type = type;
  request.title = Title(key);
  if (request.title.empty() && Application) request.title = Application->Title;
  request.text = Format(key, values);
  // An empty button set becomes a single OK button.
  request.buttons = buttons.Empty() ? TMsgDlgButtons{mbOK} : buttons;
  request.helpContext = helpContext;
  // Without an application nothing is shown and the answer is mrNone.
  if (!Application) return mrNone;
  return Application->Dialogs().Message(request);
}

bool TMessages::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Messages.Strings") {
    Messages.Assign(value.asStrings());
    return true;
  }
  return TComponent::SetDesignProperty(name, value);
}

std::string FormatPlaceholders(const std::string& text, const std::vector<std::string>& values) {
  std::string out;
  std::size_t next = 0;
  // Inserted values are not scanned again, so a "%s" inside a value stays as text. With the single
  // value "3", "%s de %s (100%%)" gives "3 de %s (100%)".
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      if (text[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (text[i + 1] == 's' && next < values.size()) {
        out += values[next++];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}
