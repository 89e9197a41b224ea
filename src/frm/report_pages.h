#pragma once
// The pages of a printed report. A page holds whole lines: a record's list line or one of its
// section lines. A record starts on a new page when its lines do not fit in what is left of
// the page but fit on an empty one; only a record longer than a page breaks, between lines,
// starting where the page has room.

#include <vector>

#include "frm/report_document.h"

struct ReportPrintLine {
  std::size_t record = 0;  // index into the document's records
  int detail = -1;         // -1: the record's list line; else its section line
};

struct ReportPage {
  std::vector<ReportPrintLine> lines;
};

// The pages of the document with at most linesPerPage lines each (at least one line a page).
// An empty document has no pages.
std::vector<ReportPage> PaginateReport(const ReportDocument& document, int linesPerPage);
