#pragma once
// The CSV form of a report: UTF-8 with a byte-order mark, ";" between fields, CRLF line ends,
// one header row of the column titles, then one line per record with its cells; a field that
// holds ";", '"' or a line break is quoted, its quotes doubled.

#include <string>

#include "frm/report_document.h"

std::string ReportToCsv(const ReportDocument& document);
// One field as it goes between the separators.
std::string CsvField(const std::string& text);
