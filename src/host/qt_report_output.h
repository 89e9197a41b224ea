#pragma once
// The report output of the desktop: Qt's print preview window (zoom, page navigation), the
// platform's print dialog, PDF through Qt's own print support and a file dialog to save into.

#include "frm/report_output.h"

class QWidget;

class QtReportOutput : public ReportOutput {
 public:
  explicit QtReportOutput(QWidget* parent) : m_parent(parent) {}

  void Preview(const ReportDocument& document) override;
  void Print(const ReportDocument& document) override;
  std::optional<std::string> ChooseFile(ReportFileKind kind,
                                        const std::string& suggestedName) override;
  void ShowMenu(TPopupMenu& menu) override;
  std::string WritePdf(const ReportDocument& document, const std::string& file) override;

 private:
  QWidget* m_parent;
};
