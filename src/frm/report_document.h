#pragma once
// A produced report, as every output reads it: the title and date of issue printed on each
// page, the columns of the list line, and one record per listed item with its line's cells and
// the lines of its optional sections.

#include <string>
#include <vector>

// One line of a record's sections, printed below its list line.
struct ReportDetailLine {
  std::string text;
  int indent = 1;  // levels to the right of the list line
};

struct ReportRecord {
  std::vector<std::string> cells;  // one per column of the document
  std::vector<ReportDetailLine> details;
};

struct ReportColumn {
  std::string title;
  int width = 10;  // the widest text expected, in characters (for outputs that cannot measure)
};

struct ReportDocument {
  std::string title;
  std::string issued;  // the date of issue, dd/mm/yyyy
  std::vector<ReportColumn> columns;
  std::vector<ReportRecord> records;
};

// The options the report-parameters form collects.
enum class ReportOrder { Code, Name };

struct ReportOptions {
  ReportOrder order = ReportOrder::Code;
  std::string codeFrom;  // empty: from the first
  std::string codeTo;    // empty: to the last
  bool identity = true;  // identity and classification
  bool options = true;   // the option flags
  bool accounts = true;
  bool calculationBase = true;

  bool operator==(const ReportOptions&) const = default;
};
