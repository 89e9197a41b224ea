/*
 * Lays out records in order, opening pages as needed; the result refers to records by index, so it
 * fits only the unchanged document.
 */
#include "frm/report_pages.h"

#include <algorithm>

std::vector<ReportPage> PaginateReport(const ReportDocument& document, int linesPerPage) {
  const std::size_t capacity = static_cast<std::size_t>(std::max(linesPerPage, 1));
  std::vector<ReportPage> pages;
  auto room = [&] { return pages.empty() ? 0 : capacity - pages.back().lines.size(); };
  for (std::size_t r = 0; r < document.records.size(); ++r) {
    const std::size_t needed = 1 + document.records[r].details.size();
    // With 10 lines a page and 3 left, a record of 5 moves on; one of 12 starts here.
    if (room() == 0 || (needed > room() && needed <= capacity)) pages.emplace_back();
    for (int line = -1; line < static_cast<int>(document.records[r].details.size()); ++line) {
      if (room() == 0) pages.emplace_back();
      pages.back().lines.push_back({r, line});
    }
  }
  return pages;
}
