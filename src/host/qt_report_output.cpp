/*
 * Puts reports on screen and paper through modal Qt dialogs parented to one widget. Preview and
 * printing set up a high-resolution printer the same way and hand it to paintReport, so both share
 * one layout; PDF goes through writeReportFile instead. The pop-up menu is rebuilt as a Qt menu on
 * each call, and the choice is clicked on the original item.
 */
#include "host/qt_report_output.h"

#include <QCursor>
#include <QFileDialog>
#include <QMenu>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "host/report_painter.h"
#include "ui/menu.h"
#include "ui/menu_item.h"

namespace {

// The page the list is laid out for, on screen and on paper alike.
void setUpPrinter(QPrinter& printer, const ReportDocument& document) {
  // The layout has to be set before painting, because paintReport derives its geometry from the
  // device's size.
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
  printer.setDocName(QString::fromStdString(document.title));
}

}  // namespace

void QtReportOutput::Preview(const ReportDocument& document) {
  QPrinter printer(QPrinter::HighResolution);
  setUpPrinter(printer, document);
  QPrintPreviewDialog dialog(&printer, m_parent);
  dialog.setWindowTitle(QString::fromStdString(document.title));
  // The dialog can ask for painting more than once, so each request paints the whole document
  // afresh.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                   [&document](QPrinter* target) { paintReport(*target, document); });
  dialog.exec();
}

void QtReportOutput::Print(const ReportDocument& document) {
  QPrinter printer(QPrinter::HighResolution);
  setUpPrinter(printer, document);
  QPrintDialog dialog(&printer, m_parent);
  dialog.setWindowTitle("Imprimir " + QString::fromStdString(document.title));
  if (dialog.exec() == QDialog::Accepted) paintReport(printer, document);
}

std::optional<std::string> QtReportOutput::ChooseFile(ReportFileKind kind,
                                                      const std::string& suggestedName) {
  const bool pdf = kind == ReportFileKind::Pdf;
  QString file = QFileDialog::getSaveFileName(
      m_parent, pdf ? "Salvar relatório em PDF" : "Salvar relatório em CSV",
      QString::fromStdString(suggestedName), pdf ? "PDF (*.pdf)" : "CSV (*.csv)");
  if (file.isEmpty()) return std::nullopt;
  const QString suffix = pdf ? ".pdf" : ".csv";
  // writeReportFile picks the format by extension: "lista" becomes "lista.pdf", while "lista.PDF"
  // stays as typed.
  if (!file.endsWith(suffix, Qt::CaseInsensitive)) file += suffix;
  return file.toStdString();
}

void QtReportOutput::ShowMenu(TPopupMenu& menu) {
  QMenu popup(m_parent);
  for (int i = 0; i < menu.Items()->Count(); ++i) {
    TMenuItem* item = menu.Items()->Items(i);
    if (!item->Visible()) continue;
    if (item->IsLine()) {
      popup.addSeparator();
      continue;
    }
    QAction* action = popup.addAction(QString::fromStdString(item->Caption));
    action->setEnabled(item->Enabled());
    // The index counts hidden items and lines too, so it still finds the right item in the
    // original menu.
    action->setData(i);
  }
  // The choice runs inside the input that opened the menu.
  if (QAction* chosen = popup.exec(QCursor::pos())) {
    menu.Items()->Items(chosen->data().toInt())->Click();
  }
}

std::string QtReportOutput::WritePdf(const ReportDocument& document, const std::string& file) {
  return writeReportFile(document, QString::fromStdString(file)).toStdString();
}
