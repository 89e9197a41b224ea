/*
 * Plays the user's part in dialogs without showing anything: each request is matched against the
 * front of a queue of answers, and what happened is appended to a transcript. Flat searches and
 * record searches share one picking routine, while a tree search runs a loop that may use up
 * several answers. An answer of the wrong kind stays in the queue for a later dialog, whereas a
 * pick that suits the dialog but finds no row is used up. Waits and cursor changes are recorded
 * without touching the queue.
 */
#include "ui/headless_dialog_service.h"

#include "base/sysutils.h"
#include "ui/search_tree.h"

namespace {

// These texts go into the transcript as the answer, so changing one changes what a reader of the
// transcript must compare with.
const char* buttonText(int result) {
  switch (result) {
    case mrYes: return "Sim";
    case mrNo: return "Não";
    case mrOk: return "OK";
    case mrCancel: return "Cancelar";
    case mrAbort: return "Anular";
    case mrRetry: return "Repetir";
    case mrIgnore: return "Ignorar";
    case mrAll: return "Todos";
    default: return "";
  }
}

// The answer given when nothing fitting was queued: No, else Cancel, else the only button.
int fallbackResult(const TMsgDlgButtons& buttons) {
  if (buttons.Contains(mbNo)) return mrNo;
  if (buttons.Contains(mbCancel)) return mrCancel;
  // The order settles which button wins when several are left: Abort, Retry and Ignore together
  // give Abort.
  for (TMsgDlgBtn b : {mbOK, mbAbort, mbIgnore, mbRetry, mbYes, mbAll}) {
    if (buttons.Contains(b)) return ButtonResult(b);
  }
  // Reached when no listed button is present, as with an empty set.
  return mrCancel;
}

std::string joinRow(const std::vector<std::string>& row) {
  std::string out;
  for (const std::string& cell : row) {
    // The separator depends on the text so far, not on the cell's position: {"", "A", "B"} gives
    // "A | B", while {"A", "", "B"} keeps both separators.
    if (!out.empty()) out += " | ";
    out += cell;
  }
  return out;
}

using Where = std::vector<std::pair<std::string, std::string>>;

// The first of `candidates` (rows by index) where every FIELD equals VALUE, or the reason why
// the answer cannot be read against these columns.
struct RowMatch {
  // Three outcomes: a row, a problem, or neither, which means that the columns exist but no
  // candidate matched.
  std::optional<int> row;
  std::string problem;
};

// Field names are first turned into column indexes, so an unknown field is reported even when
// there are no candidates. Candidates are then tried in the order given. An empty condition list
// matches the first of them.
RowMatch findRow(const Where& where, const std::vector<DialogColumn>& columns,
                 const std::vector<std::vector<std::string>>& rows,
                 const std::vector<int>& candidates) {
  std::vector<std::pair<std::size_t, std::string>> tests;
  for (const auto& [field, value] : where) {
    // The column count serves as "not found", since valid indexes stop one below it.
    std::size_t column = columns.size();
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (SameText(columns[c].fieldName, field)) column = c;
    }
    if (column == columns.size()) return {std::nullopt, "o diálogo não tem a coluna " + field};
    tests.emplace_back(column, value);
  }
  for (int r : candidates) {
    const std::vector<std::string>& cells = rows[static_cast<std::size_t>(r)];
    bool all = true;
    for (const auto& [column, value] : tests) {
      // A row with fewer cells than the column index fails the test instead of being read past its
      // end.
      if (column >= cells.size() || cells[column] != value) all = false;
    }
    if (all) return {r, {}};
  }
  return {};
}

std::vector<int> allRows(std::size_t count) {
  std::vector<int> rows(count);
  for (std::size_t r = 0; r < count; ++r) rows[r] = static_cast<int>(r);
  return rows;
}

// The answers a search shown as a tree takes.
bool fitsTree(const DialogAnswer& answer) {
  // IsTreeStep compares positions in the Kind enum, so kinds from TreeExpand onwards count as tree
  // steps; a new kind that is not one must be placed before TreeExpand.
  return answer.IsTreeStep() || answer.kind == DialogAnswer::Kind::Cancel ||
         answer.kind == DialogAnswer::Kind::PickWhere ||
         answer.kind == DialogAnswer::Kind::PickRow;
}

const char* cursorName(TCursor cursor) {
  switch (cursor) {
    case crDefault: return "crDefault";
    case crArrow: return "crArrow";
    case crHourGlass: return "crHourGlass";
    case crSQLWait: return "crSQLWait";
    case crHandPoint: return "crHandPoint";
  }
  return "crDefault";
}

}  // namespace

std::string DialogAnswer::Describe() const {
  switch (kind) {
    case Kind::Yes: return "sim";
    case Kind::No: return "não";
    case Kind::Ok: return "ok";
    case Kind::Cancel: return "cancelar";
    // Rows are counted from 0 in the answer but from 1 in the text, so PickRow(0) reads "escolher
    // a linha 1".
    case Kind::PickRow: return "escolher a linha " + std::to_string(row + 1);
    case Kind::Return: return "devolver '" + text + "'";
    case Kind::TreeFilter: return "filtrar a árvore por '" + text + "'";
    case Kind::PickWhere:
    case Kind::TreeExpand:
    case Kind::TreeCollapse:
    case Kind::TreeEnter:
    case Kind::TreeHidden: {
      std::string out = kind == Kind::PickWhere      ? "escolher onde"
                        : kind == Kind::TreeExpand   ? "abrir na árvore"
                        : kind == Kind::TreeCollapse ? "fechar na árvore"
                        : kind == Kind::TreeEnter    ? "Enter na árvore em"
                                                     : "fora da vista na árvore:";
      // Pairs are joined by blanks, as in "escolher onde CODIGO=7 NOME=ANA".
      for (const auto& [field, value] : where) out += " " + field + "=" + value;
      return out;
    }
  }
  return "";
}

// The result is worked out from the transcript, so ClearTranscript also resets it. Answers left in
// the queue have no effect on it.
bool HeadlessDialogService::HasUnanswered() const {
  for (const DialogRecord& r : m_transcript) {
    if (r.unanswered) return true;
  }
  return false;
}

int HeadlessDialogService::Message(const MessageRequest& request) {
  DialogRecord record;
  record.kind = DialogRecord::Kind::Message;
  record.type = request.type;
  record.title = request.title;
  record.text = request.text;
  // The fallback is computed first and stays in force unless a queued answer fits, so the caller
  // gets a result in every branch.
  int result = fallbackResult(request.buttons);
  // The queue is not consulted here, which keeps a queued answer for the next dialog that really
  // asks something.
  if (request.buttons.Count() <= 1) {
    // A dialog with one button acknowledges itself.
  } else if (m_queue.empty()) {
    record.unanswered = true;
    record.problem = "nenhuma resposta na fila";
  } else {
    // This is a reference into the queue, so the pop must come after its last use.
    const DialogAnswer& answer = m_queue.front();
    TMsgDlgBtn button = mbOK;
    bool fits = true;
    switch (answer.kind) {
      case DialogAnswer::Kind::Yes: button = mbYes; break;
      case DialogAnswer::Kind::No: button = mbNo; break;
      case DialogAnswer::Kind::Ok: button = mbOK; break;
      case DialogAnswer::Kind::Cancel: button = mbCancel; break;
      // Only four kinds map to buttons; row picks, texts and tree steps do not fit a message.
      default: fits = false; break;
    }
    if (fits && request.buttons.Contains(button)) {
      result = ButtonResult(button);
      m_queue.pop_front();
    } else {
      // The answer is not popped, so it is still at the front for the next dialog.
      record.unanswered = true;
      record.problem = "a resposta da fila (" + answer.Describe() + ") não serve para este diálogo";
    }
  }
  record.answer = buttonText(result);
  m_transcript.push_back(record);
  return result;
}

// Fills in the answer and problem of the caller's record but does not add it to the transcript;
// the caller does that afterwards. The result is an index into rows, or nothing for a cancel or a
// failure.
std::optional<int> HeadlessDialogService::pickRow(DialogRecord& record,
                                                  const std::vector<DialogColumn>& columns,
                                                  const std::vector<std::vector<std::string>>& rows) {
  if (m_queue.empty()) {
    record.unanswered = true;
    record.problem = "nenhuma resposta na fila";
    record.answer = "Cancelar";
    return std::nullopt;
  }
  // A copy, because the answer is still needed for matching and for the problem text after it has
  // left the queue.
  const DialogAnswer answer = m_queue.front();
  if (answer.kind == DialogAnswer::Kind::Cancel) {
    m_queue.pop_front();
    record.answer = "Cancelar";
    return std::nullopt;
  }
  if (answer.kind != DialogAnswer::Kind::PickWhere && answer.kind != DialogAnswer::Kind::PickRow) {
    record.unanswered = true;
    record.problem = "a resposta da fila (" + answer.Describe() + ") não serve para este diálogo";
    record.answer = "Cancelar";
    return std::nullopt;
  }
  // The answer was meant for this dialog: it is used up even when it finds nothing.
  m_queue.pop_front();
  std::optional<int> picked;
  if (answer.kind == DialogAnswer::Kind::PickRow) {
    // An index outside the rows leaves picked empty and is reported below like a condition that
    // matched nothing.
    if (answer.row >= 0 && answer.row < static_cast<int>(rows.size())) picked = answer.row;
  } else {
    const RowMatch match = findRow(answer.where, columns, rows, allRows(rows.size()));
    // An unknown column gets its own message, so a mistyped field is not mistaken for missing
    // data.
    if (!match.problem.empty()) {
      record.unanswered = true;
      record.problem = match.problem;
      record.answer = "Cancelar";
      return std::nullopt;
    }
    picked = match.row;
  }
  if (!picked) {
    record.unanswered = true;
    record.problem = "nenhuma linha atende a '" + answer.Describe() + "'";
    record.answer = "Cancelar";
    return std::nullopt;
  }
  record.answer = joinRow(rows[static_cast<std::size_t>(*picked)]);
  return picked;
}

std::optional<int> HeadlessDialogService::Search(const SearchRequest& request) {
  DialogRecord record;
  record.kind = DialogRecord::Kind::Search;
  record.title = request.title;
  record.text = std::to_string(request.rows.size()) + " linhas";
  if (request.tree) {
    // The dialog comes first in the transcript: a refusal it shows follows it.
    m_transcript.push_back(record);
    return pickInTree(m_transcript.size() - 1, request);
  }
  const std::optional<int> picked = pickRow(record, request.columns, request.rows);
  // The record is copied into the transcript, so it must be added after pickRow has completed it.
  m_transcript.push_back(record);
  return picked;
}

// Works through tree answers until one of them ends the dialog. Steps change the state of the
// local tree, and later steps see the result: a row in a closed branch has to be brought into view
// before a step can name it.
std::optional<int> HeadlessDialogService::pickInTree(std::size_t recordIndex,
                                                     const SearchRequest& request) {
  SearchTree tree(*request.tree, request.columns, request.rows);
  // The starting filter is applied before any answer is read, so it already decides which rows the
  // first step can see.
  if (!request.initialText.empty()) tree.SetFilter(request.initialText);
  // The record is reached by its index: a refusal adds to the transcript.
  auto finish = [&](std::optional<int> picked, std::string problem = {}) {
    DialogRecord& record = m_transcript[recordIndex];
    // Without a problem text, an empty pick is recorded as an ordinary cancel.
    if (!problem.empty()) {
      record.unanswered = true;
      record.problem = std::move(problem);
    }
    record.answer = picked ? joinRow(request.rows[static_cast<std::size_t>(*picked)])
                           : std::string("Cancelar");
    return picked;
  };
  bool refused = false;
  for (;;) {
    // A non-tree answer is left in the queue: it may belong to a dialog that opens after this one.
    if (m_queue.empty() || !fitsTree(m_queue.front())) {
      // Told that the row cannot be picked, the user closes the dialog.
      if (refused) return finish(std::nullopt);
      return finish(std::nullopt, m_queue.empty()
                                      ? std::string("nenhuma resposta na fila")
                                      : "a resposta da fila (" + m_queue.front().Describe() +
                                            ") não serve para este diálogo");
    }
    const DialogAnswer answer = m_queue.front();
    m_queue.pop_front();
    if (answer.kind == DialogAnswer::Kind::Cancel) return finish(std::nullopt);
    if (answer.kind == DialogAnswer::Kind::TreeFilter) {
      tree.SetFilter(answer.text);
      continue;
    }
    std::optional<int> row;
    if (answer.kind == DialogAnswer::Kind::PickRow) {
      // The number is an index into request.rows, not a position on screen.
      if (answer.row >= 0 && answer.row < tree.RowCount()) row = answer.row;
    } else {
      // A pick finds its row anywhere, opening its branch; a tree step only on screen.
      const std::vector<int> candidates =
          answer.kind == DialogAnswer::Kind::PickWhere ? allRows(request.rows.size())
                                                       : tree.ShownRows();
      const RowMatch match = findRow(answer.where, request.columns, request.rows, candidates);
      if (!match.problem.empty()) return finish(std::nullopt, match.problem);
      row = match.row;
    }
    // Success is reversed for this step: finding no visible row lets the dialog go on, and finding
    // one ends it as unanswered.
    if (answer.kind == DialogAnswer::Kind::TreeHidden) {
      if (!row) continue;
      return finish(std::nullopt, "uma linha à vista na árvore atende a '" + answer.Describe() +
                                      "'");
    }
    if (!row) {
      const char* where = answer.IsTreeStep() ? " à vista na árvore" : "";
      return finish(std::nullopt,
                    std::string("nenhuma linha") + where + " atende a '" + answer.Describe() + "'");
    }
    switch (answer.kind) {
      // Inside this switch, continue moves on to the next queued answer, while break would fall
      // through to the pick below.
      case DialogAnswer::Kind::TreeExpand: tree.Expand(*row); continue;
      case DialogAnswer::Kind::TreeCollapse: tree.Collapse(*row); continue;
      case DialogAnswer::Kind::TreeEnter:
        // Enter does not always pick; with another result the dialog stays open and the next
        // answer is read.
        if (tree.Enter(*row) == SearchTree::EnterResult::Picked) return finish(row);
        continue;
      default: break;
    }
    // Done before the selectable check, so the tree has been moved to the row even when the pick
    // is then refused, and the following steps start from there.
    tree.Reveal(*row);
    if (tree.Selectable(*row)) return finish(row);
    MessageRequest refusal;
    refusal.type = mtError;
    refusal.title = request.title;
    refusal.text = request.tree->refusal;
    // With a single button, Message acknowledges itself and takes nothing from the queue, so the
    // remaining tree answers are still there for this dialog.
    refusal.buttons = {mbOK};
    Message(refusal);
    // Stays set for the rest of the dialog: running out of tree answers later then counts as a
    // cancel, not as an unanswered dialog.
    refused = true;
  }
}

std::optional<int> HeadlessDialogService::RecordSearch(const RecordSearchRequest& request) {
  DialogRecord record;
  record.kind = DialogRecord::Kind::RecordSearch;
  record.title = request.title;
  record.text = std::to_string(request.rows.size()) + " linhas";
  // Uses the same rules as a flat search; tree steps do not fit here.
  const std::optional<int> picked = pickRow(record, request.columns, request.rows);
  m_transcript.push_back(record);
  return picked;
}

std::optional<std::string> HeadlessDialogService::MultiPick(const MultiPickRequest& request) {
  DialogRecord record;
  record.kind = DialogRecord::Kind::MultiPick;
  record.title = request.title;
  record.text = request.currentList;
  std::optional<std::string> result;
  if (m_queue.empty()) {
    record.unanswered = true;
    record.problem = "nenhuma resposta na fila";
    record.answer = "Cancelar";
  } else if (m_queue.front().kind == DialogAnswer::Kind::Return) {
    // The text is copied out before the pop destroys it. An empty text is still an answer,
    // distinct from the empty optional that means cancelled.
    result = m_queue.front().text;
    record.answer = *result;
    m_queue.pop_front();
  } else if (m_queue.front().kind == DialogAnswer::Kind::Cancel) {
    record.answer = "Cancelar";
    m_queue.pop_front();
  } else {
    record.unanswered = true;
    record.problem = "a resposta da fila (" + m_queue.front().Describe() +
                     ") não serve para este diálogo";
    record.answer = "Cancelar";
  }
  m_transcript.push_back(record);
  return result;
}

// Start and stop are recorded as separate entries and are not paired or counted here.
void HeadlessDialogService::StartWait(const std::string& kind) {
  DialogRecord record;
  record.kind = DialogRecord::Kind::WaitStart;
  record.text = kind;
  m_transcript.push_back(record);
}

void HeadlessDialogService::StopWait() {
  DialogRecord record;
  record.kind = DialogRecord::Kind::WaitStop;
  m_transcript.push_back(record);
}

void HeadlessDialogService::CursorChanged(TCursor cursor) {
  DialogRecord record;
  record.kind = DialogRecord::Kind::Cursor;
  // A cursor outside the listed values is recorded as crDefault.
  record.text = cursorName(cursor);
  m_transcript.push_back(record);
}
