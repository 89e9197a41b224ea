#pragma once
// Paints a produced report on a paged device (a PDF writer or a printer): on each page the
// title, the date of issue and the column titles at the top, whole lines below, and
// "Página N de M" at the foot.

#include <QString>

#include "frm/report_document.h"

class QPagedPaintDevice;

// Paints every page of the document on the device, which must be ready for painting (its page
// layout set). False when the device cannot be painted on.
bool paintReport(QPagedPaintDevice& device, const ReportDocument& document);

// Writes the document as PDF (A4, landscape) or as CSV, by the file's extension (".pdf" or
// ".csv", without regard to case). Returns an error text in Portuguese, empty on success.
QString writeReportFile(const ReportDocument& document, const QString& file);
