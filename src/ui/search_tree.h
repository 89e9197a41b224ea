#pragma once
// SearchTree: the state of a search dialog that shows its rows as a tree: which rows are open,
// what the filter keeps and what Enter does. The headless and the Qt dialog both follow it, so
// that a script and a user see the same tree.

#include <string>
#include <string_view>
#include <vector>

#include "ui/dialog_service.h"

class SearchTree {
 public:
  // Every row starts closed. Raises EInvalidOperation when the shape does not fit the rows.
  SearchTree(const SearchTreeShape& shape, const std::vector<DialogColumn>& columns,
             const std::vector<std::vector<std::string>>& rows);

  int RowCount() const { return static_cast<int>(m_parents.size()); }
  int Parent(int row) const { return m_parents[index(row)]; }
  // The rows that hang from row, in list order; -1 gives the top rows.
  const std::vector<int>& Children(int row) const;
  bool Selectable(int row) const { return m_selectable[index(row)]; }

  // A row is open when the user opened it or the filter opened it to show a match.
  bool Expanded(int row) const { return m_expanded[index(row)] || m_opened[index(row)]; }
  void Expand(int row) { m_expanded[index(row)] = true; }
  void Collapse(int row);
  // Opens every row above row.
  void Reveal(int row);

  // A row matches when one of the shown columns contains the text, without regard to case.
  // The filter opens the rows above every match; a new filter closes the rows that the last
  // one opened, so the tree shows the same for a text typed at once or letter by letter.
  void SetFilter(std::string_view text);
  const std::string& Filter() const { return m_filter; }
  bool Matches(int row) const { return m_matches[index(row)]; }
  // Whether the filter keeps the row: every row without a filter; with one, a match and the
  // rows above and below it (the branch of the match).
  bool Kept(int row) const { return m_kept[index(row)]; }
  // Whether the row is on screen: kept, and every row above it open.
  bool Shown(int row) const;
  // The rows on screen, depth first, in list order.
  std::vector<int> ShownRows() const;

  enum class EnterResult { Picked, Opened, Closed };
  // Enter or a double click on a row: a row that may be picked is picked; any other row opens
  // (or, when open, closes) instead.
  EnterResult Enter(int row);

 private:
  std::size_t index(int row) const;
  void shownFrom(int parent, std::vector<int>& out) const;

  std::vector<int> m_parents;
  std::vector<bool> m_selectable;
  std::vector<std::vector<int>> m_children;  // by row + 1: the top rows first
  std::vector<std::string> m_searchText;     // the shown columns of each row, upper case
  std::vector<bool> m_expanded;  // opened by the user
  std::vector<bool> m_opened;    // opened by the filter
  std::vector<bool> m_matches;
  std::vector<bool> m_kept;
  std::string m_filter;
};
