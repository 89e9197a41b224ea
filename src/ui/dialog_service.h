#pragma once
// DialogService: every dialog the system shows goes through this one interface. The headless
// service answers from a queue and keeps a transcript; the Qt service shows real dialogs.

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "ui/control.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbHelp };

// A set of dialog buttons: {mbYes, mbNo}.
class TMsgDlgButtons {
 public:
  TMsgDlgButtons() = default;
  TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
    for (TMsgDlgBtn b : buttons) m_bits |= 1u << b;
  }
  bool Contains(TMsgDlgBtn b) const { return (m_bits & (1u << b)) != 0; }
  bool Empty() const { return m_bits == 0; }
  int Count() const { return __builtin_popcount(m_bits); }

 private:
  unsigned m_bits = 0;
};

inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrAll = 8;

// The modal result of a button (mbYes → mrYes).
int ButtonResult(TMsgDlgBtn button);

struct MessageRequest {
  TMsgDlgType type = mtInformation;
  std::string title;
  std::string text;
  TMsgDlgButtons buttons{mbOK};
  int helpContext = 0;
};

// A column of a search or pick dialog.
struct DialogColumn {
  std::string fieldName;
  std::string title;
  int width = 0;
  bool visible = true;
};

// The rows of a search shown as a tree: each row hangs from its parent row, and only rows that
// may be picked are picked; asking for another shows the refusal and keeps the dialog open.
struct SearchTreeShape {
  std::vector<int> parents;      // one per row: the parent row, or -1 for a top row
  std::vector<bool> selectable;  // one per row
  std::string refusal;           // shown as an error when a row that may not be picked is asked for
};

// The search dialog over a query's rows (display texts, one per column); a flat list unless it
// has a tree shape.
struct SearchRequest {
  std::string title;
  std::vector<DialogColumn> columns;
  std::vector<std::vector<std::string>> rows;
  std::string emptyMessage;
  std::string initialText;
  std::optional<SearchTreeShape> tree;
};

// The multi-pick list: the user ticks rows; the result is the list text of their keys.
struct MultiPickRequest {
  std::string title;
  std::string keyField;
  std::vector<DialogColumn> columns;
  std::vector<std::vector<std::string>> rows;
  std::string currentList;
};

// A search for a record within a list already shown (the standard form's Procurar).
struct RecordSearchRequest {
  std::string title;
  std::vector<DialogColumn> columns;
  std::vector<std::vector<std::string>> rows;
  int currentRow = -1;
};

class DialogService {
 public:
  virtual ~DialogService();
  // Returns the modal result of the button pressed (mrOk, mrYes, ...).
  virtual int Message(const MessageRequest& request) = 0;
  // The row picked, or nothing when the user cancelled.
  virtual std::optional<int> Search(const SearchRequest& request) = 0;
  // The new list text, or nothing when the user cancelled.
  virtual std::optional<std::string> MultiPick(const MultiPickRequest& request) = 0;
  // The row found, or nothing.
  virtual std::optional<int> RecordSearch(const RecordSearchRequest& request) = 0;
  virtual void StartWait(const std::string& kind) = 0;
  virtual void StopWait() = 0;
  virtual void CursorChanged(TCursor cursor) = 0;
};

// A message dialog through the application's service; the title is the application's.
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
// An information dialog with OK.
void ShowMessage(const std::string& text);
