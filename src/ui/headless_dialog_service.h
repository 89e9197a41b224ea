#pragma once
// HeadlessDialogService: answers dialogs from a queue and records every dialog in a transcript.
// Information, warning and error dialogs with only an OK button acknowledge themselves; every
// other dialog takes the next queued answer. A dialog without a fitting answer is recorded as
// unanswered (the driver turns that into a failure) and answered No / cancelled.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "ui/dialog_service.h"

// One queued answer. A search shown as a tree takes its answers in order, the tree steps
// (open, close, filter, Enter, a look that a row is not on screen) until a pick or a cancel
// ends it. A tree step names a row on screen; a pick of a row that may not be picked shows the
// refusal and the dialog goes on with the next tree answer, or is cancelled when none follows.
struct DialogAnswer {
  enum class Kind { Yes, No, Ok, Cancel, PickWhere, PickRow, Return, TreeExpand, TreeCollapse,
                    TreeEnter, TreeHidden, TreeFilter };
  Kind kind = Kind::Ok;
  // PickWhere and the tree steps on a row: the first row where every FIELD equals VALUE
  // (display texts, compared exactly).
  std::vector<std::pair<std::string, std::string>> where;
  int row = -1;       // PickRow
  std::string text;   // Return: the multi-pick list text; TreeFilter: the filter typed

  static DialogAnswer Yes() { return {Kind::Yes, {}, -1, {}}; }
  static DialogAnswer No() { return {Kind::No, {}, -1, {}}; }
  static DialogAnswer Ok() { return {Kind::Ok, {}, -1, {}}; }
  static DialogAnswer Cancel() { return {Kind::Cancel, {}, -1, {}}; }
  static DialogAnswer PickWhere(std::vector<std::pair<std::string, std::string>> where) {
    return {Kind::PickWhere, std::move(where), -1, {}};
  }
  static DialogAnswer PickRow(int row) { return {Kind::PickRow, {}, row, {}}; }
  static DialogAnswer Return(std::string text) { return {Kind::Return, {}, -1, std::move(text)}; }
  // A tree step on the row where every FIELD equals VALUE (open, close, Enter, not on screen).
  static DialogAnswer Tree(Kind step, std::vector<std::pair<std::string, std::string>> where) {
    return {step, std::move(where), -1, {}};
  }
  static DialogAnswer TreeFilter(std::string text) {
    return {Kind::TreeFilter, {}, -1, std::move(text)};
  }
  bool IsTreeStep() const { return kind >= Kind::TreeExpand; }
  std::string Describe() const;
};

// One line of the transcript.
struct DialogRecord {
  enum class Kind { Message, Search, MultiPick, RecordSearch, WaitStart, WaitStop, Cursor };
  Kind kind = Kind::Message;
  TMsgDlgType type = mtInformation;  // Message
  std::string title;
  std::string text;    // the message, the search's rows summary, the wait kind, the cursor
  std::string answer;  // "OK", "Sim", "Não", "Cancelar", the picked row's texts, the list
  bool unanswered = false;
  std::string problem;  // why no queued answer fitted
};

class HeadlessDialogService : public DialogService {
 public:
  void Queue(DialogAnswer answer) { m_queue.push_back(std::move(answer)); }
  bool QueueEmpty() const { return m_queue.empty(); }
  std::size_t QueueSize() const { return m_queue.size(); }
  void ClearQueue() { m_queue.clear(); }

  const std::vector<DialogRecord>& Transcript() const { return m_transcript; }
  void ClearTranscript() { m_transcript.clear(); }
  // Whether any dialog went unanswered.
  bool HasUnanswered() const;

  int Message(const MessageRequest& request) override;
  std::optional<int> Search(const SearchRequest& request) override;
  std::optional<std::string> MultiPick(const MultiPickRequest& request) override;
  std::optional<int> RecordSearch(const RecordSearchRequest& request) override;
  void StartWait(const std::string& kind) override;
  void StopWait() override;
  void CursorChanged(TCursor cursor) override;

 private:
  std::optional<int> pickRow(DialogRecord& record, const std::vector<DialogColumn>& columns,
                             const std::vector<std::vector<std::string>>& rows);
  std::optional<int> pickInTree(std::size_t recordIndex, const SearchRequest& request);

  std::deque<DialogAnswer> m_queue;
  std::vector<DialogRecord> m_transcript;
};
