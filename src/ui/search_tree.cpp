/*
 * Turns a list of parent indexes into a checked tree and works out which rows a filter and the
 * open branches leave on screen. The constructor validates the shape, builds the child lists and
 * prepares upper-case text for searching; SetFilter then fills the flags that Shown, ShownRows and
 * Enter depend on. Rows opened by the user and by the filter are flagged apart, so a new filter
 * resets only its own.
 */
#include "ui/search_tree.h"

#include "base/exceptions.h"
#include "base/sysutils.h"

SearchTree::SearchTree(const SearchTreeShape& shape, const std::vector<DialogColumn>& columns,
                       const std::vector<std::vector<std::string>>& rows)
    : m_parents(shape.parents), m_selectable(shape.selectable) {
  const std::size_t count = rows.size();
  if (m_parents.size() != count || m_selectable.size() != count) {
    throw EInvalidOperation("A árvore da pesquisa não corresponde às suas linhas.");
  }
  // Slot 0 takes the rows whose parent is -1, and slot p + 1 the children of row p. Parents -1, 0,
  // 0 give the lists {0}, {1, 2} and two empty ones.
  m_children.resize(count + 1);
  for (std::size_t row = 0; row < count; ++row) {
    const int parent = m_parents[row];
    if (parent < -1 || parent >= static_cast<int>(count)) {
      throw EInvalidOperation("A árvore da pesquisa tem um pai fora das suas linhas.");
    }
    m_children[static_cast<std::size_t>(parent + 1)].push_back(static_cast<int>(row));
  }
  // A chain of parents longer than the rows goes round in a circle.
  for (std::size_t row = 0; row < count; ++row) {
    // The later walks up the parents rely on this check, as they would never end in a circle. Two
    // rows that are each other's parent throw at the third step.
    std::size_t steps = 0;
    for (int up = m_parents[row]; up >= 0; up = m_parents[static_cast<std::size_t>(up)]) {
      if (++steps > count) throw EInvalidOperation("A árvore da pesquisa tem um ciclo de pais.");
    }
  }
  m_searchText.reserve(count);
  for (const std::vector<std::string>& cells : rows) {
    std::string text;
    for (std::size_t c = 0; c < cells.size() && c < columns.size(); ++c) {
      if (!columns[c].visible) continue;
      // A separator no filter text contains keeps matches inside one column.
      text += AnsiUpperCase(cells[c]);
      text += '\n';
    }
    m_searchText.push_back(std::move(text));
  }
  m_expanded.assign(count, false);
  // Sizes the match, kept and filter-opened flags, which are still empty here and which the
  // accessors index by row.
  SetFilter({});
}

std::size_t SearchTree::index(int row) const {
  if (row < 0 || row >= RowCount()) {
    throw EInvalidOperation("A linha " + std::to_string(row) + " não existe na árvore da pesquisa.");
  }
  return static_cast<std::size_t>(row);
}

const std::vector<int>& SearchTree::Children(int row) const {
  if (row == -1) return m_children.front();
  return m_children[index(row) + 1];
}

void SearchTree::Collapse(int row) {
  // Both flags are cleared, since either one alone keeps the row expanded.
  m_expanded[index(row)] = false;
  m_opened[index(row)] = false;
}

void SearchTree::Reveal(int row) {
  // Starts at the parent, so the row itself is not opened.
  for (int up = Parent(row); up >= 0; up = Parent(up)) Expand(up);
}

void SearchTree::SetFilter(std::string_view text) {
  m_filter = std::string(text);
  const std::size_t count = m_parents.size();
  const std::string wanted = AnsiUpperCase(text);
  m_matches.assign(count, false);
  m_opened.assign(count, false);
  // An empty filter keeps every row but matches none.
  m_kept.assign(count, wanted.empty());
  if (wanted.empty()) return;
  for (std::size_t row = 0; row < count; ++row) {
    m_matches[row] = m_searchText[row].find(wanted) != std::string::npos;
  }
  // Matching is finished for all rows before this pass and the next, because a parent may stand
  // after its children in the list.
  for (std::size_t row = 0; row < count; ++row) {
    if (!m_matches[row]) continue;
    m_kept[row] = true;
    // The branch above a match opens to show it.
    for (int up = m_parents[row]; up >= 0; up = m_parents[static_cast<std::size_t>(up)]) {
      m_kept[static_cast<std::size_t>(up)] = true;
      m_opened[static_cast<std::size_t>(up)] = true;
    }
  }
  // The rows below a match stay, closed unless the user opened them.
  for (std::size_t row = 0; row < count; ++row) {
    // The test is for a matching ancestor, not a kept one. If row 0 has children 1 and 2 and only
    // 1 matches, row 0 is kept as the way to 1, but 2 stays out.
    for (int up = m_parents[row]; up >= 0 && !m_kept[row];
         up = m_parents[static_cast<std::size_t>(up)]) {
      if (m_matches[static_cast<std::size_t>(up)]) m_kept[row] = true;
    }
  }
}

bool SearchTree::Shown(int row) const {
  if (!Kept(row)) return false;
  for (int up = Parent(row); up >= 0; up = Parent(up)) {
    if (!Expanded(up)) return false;
  }
  return true;
}

void SearchTree::shownFrom(int parent, std::vector<int>& out) const {
  for (int row : Children(parent)) {
    // Skipping a row skips its branch, which loses nothing: the rows above a kept row are always
    // kept as well.
    if (!Kept(row)) continue;
    out.push_back(row);
    if (Expanded(row)) shownFrom(row, out);
  }
}

std::vector<int> SearchTree::ShownRows() const {
  std::vector<int> out;
  shownFrom(-1, out);
  return out;
}

SearchTree::EnterResult SearchTree::Enter(int row) {
  // A selectable row is picked even when it has children, so Enter never opens or closes it.
  if (Selectable(row)) return EnterResult::Picked;
  if (Expanded(row)) {
    Collapse(row);
    return EnterResult::Closed;
  }
  Expand(row);
  return EnterResult::Opened;
}
