#pragma once
// Where the report-parameters form sends a produced report: a preview window, the printer, a
// PDF file, and the choice of a file to save into. The desktop host installs its own; without
// one the form says that preview and print need the desktop.

#include <optional>
#include <string>

#include "frm/report_document.h"

class TPopupMenu;

enum class ReportFileKind { Pdf, Csv };

class ReportOutput {
 public:
  virtual ~ReportOutput();
  // Shows the document in a preview window with zoom and page navigation; returns when it is
  // closed.
  virtual void Preview(const ReportDocument& document) = 0;
  // Asks for the printer and prints; nothing happens when the user cancels.
  virtual void Print(const ReportDocument& document) = 0;
  // The file to save into, asked of the user; nullopt when cancelled.
  virtual std::optional<std::string> ChooseFile(ReportFileKind kind,
                                                const std::string& suggestedName) = 0;
  // Shows a popup menu below the pointer; a chosen entry runs its click as the user's input.
  virtual void ShowMenu(TPopupMenu& menu) = 0;
  // Writes the document as PDF; returns an error text, empty on success.
  virtual std::string WritePdf(const ReportDocument& document, const std::string& file) = 0;
};

// The installed output, or nullptr. The caller keeps it alive while installed.
ReportOutput* CurrentReportOutput();
void SetReportOutput(ReportOutput* output);
