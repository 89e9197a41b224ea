/*
 * Builds the CSV text in one string, sending the header titles and every record's cells through
 * the same line builder so that both get the same quoting.
 */
#include "frm/report_csv.h"

namespace {

void appendLine(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ';';
    out += CsvField(fields[i]);
  }
  out += "\r\n";
}

}  // namespace

std::string CsvField(const std::string& text) {
  if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // Doubles a quote inside the field: a"b comes out as "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string ReportToCsv(const ReportDocument& document) {
  std::string out = "\xEF\xBB\xBF";
  std::vector<std::string> titles;
  for (const ReportColumn& column : document.columns) titles.push_back(column.title);
  appendLine(out, titles);
  for (const ReportRecord& record : document.records) appendLine(out, record.cells);
  return out;
}
