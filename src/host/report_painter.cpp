/*
 * Lays out a report as a table on a paged device and writes it to PDF or CSV files. Painting
 * measures the fonts on the device, derives the page areas and the number of lines that fit, and
 * lets PaginateReport split the document by that number. Column spans are computed once for the
 * whole document, so columns stand at the same place on every page. The PDF branch of the file
 * writer runs through the same painting, while CSV takes its text from ReportToCsv.
 */
#include "host/report_painter.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "frm/report_csv.h"
#include "frm/report_pages.h"

namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The geometry of a page, in device units.
struct PageGeometry {
  QRectF body;       // where the lines go
  QRectF header;     // title, date and column titles
  QRectF footer;     // the page number
  qreal lineHeight;  // of the list font
  // How many list lines the body holds, at least 1; pagination relies on it.
  int linesPerPage;
};

// Binding the font to the device makes its metrics come out in device units: 6.5 points at 300 dpi
// is about 27 units. Measuring and drawing must use the same binding, or texts would not match
// their boxes.
QFont listFont(QPaintDevice& device) {
  QFont font("DejaVu Sans");
  font.setPointSizeF(6.5);
  return QFont(font, &device);
}

QFont titleFont(QPaintDevice& device) {
  QFont font("DejaVu Sans");
  font.setPointSizeF(12.0);
  font.setBold(true);
  return QFont(font, &device);
}

PageGeometry pageGeometry(QPaintDevice& device) {
  const QFontMetricsF list(listFont(device));
  const QFontMetricsF title(titleFont(device));
  const QRectF page(0, 0, device.width(), device.height());
  PageGeometry g;
  g.lineHeight = list.lineSpacing() * 1.15;
  // drawHeader repeats these proportions and must change with them: the title line takes 1.4 title
  // spacings and the column titles 1.4 list lines, which leaves 0.2 of a line for the rule.
  const qreal headerHeight = title.lineSpacing() * 1.4 + g.lineHeight * 1.6;
  const qreal footerHeight = g.lineHeight * 2;
  g.header = QRectF(page.left(), page.top(), page.width(), headerHeight);
  g.footer = QRectF(page.left(), page.bottom() - footerHeight, page.width(), footerHeight);
  g.body = QRectF(page.left(), g.header.bottom(), page.width(), g.footer.top() - g.header.bottom());
  // Rounds down, so no line is cut by the footer: a body 1000 high with lines of 30 holds 33. The
  // minimum of 1 keeps the count positive on a very low page.
  g.linesPerPage = std::max(1, static_cast<int>(g.body.height() / g.lineHeight));
  return g;
}

// The left edge and width of each column: each as wide as its widest text (its title in bold
// or a cell), the line's room shared out in proportion when there is more or less of it.
std::vector<std::pair<qreal, qreal>> columnSpans(const ReportDocument& document, const QRectF& line,
                                                 QPaintDevice& device) {
  const QFontMetricsF plain(listFont(device));
  QFont boldFont = listFont(device);
  boldFont.setBold(true);
  const QFontMetricsF bold(boldFont);
  const qreal gap = plain.averageCharWidth() * 1.5;
  std::vector<qreal> natural;
  for (const ReportColumn& column : document.columns) {
    natural.push_back(bold.horizontalAdvance(qs(column.title)) + gap);
  }
  for (const ReportRecord& record : document.records) {
    // A record may have fewer or more cells than there are columns; cells beyond the last column
    // are ignored.
    for (std::size_t i = 0; i < natural.size() && i < record.cells.size(); ++i) {
      natural[i] = std::max(natural[i], plain.horizontalAdvance(qs(record.cells[i])) + gap);
    }
  }
  qreal total = 0;
  for (qreal width : natural) total += width;
  // Natural widths of 100 and 300 on a line of 800 give a scale of 2 and spans of 200 and 600; on
  // a line of 200 they shrink to 50 and 150. A total of zero, as without columns, must not be
  // divided by.
  const qreal scale = total > 0 ? line.width() / total : 1;
  std::vector<std::pair<qreal, qreal>> spans;
  qreal x = line.left();
  for (qreal width : natural) {
    spans.emplace_back(x, width * scale);
    x += width * scale;
  }
  return spans;
}

// Draws a text in its box, cut with an ellipsis only when it does not fit.
void drawFitted(QPainter& painter, const QFontMetricsF& metrics, const QRectF& box,
                const QString& text) {
  const QString shown = metrics.horizontalAdvance(text) <= box.width()
                            ? text
                            : metrics.elidedText(text, Qt::ElideRight, box.width());
  painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

void drawCells(QPainter& painter, const QFontMetricsF& metrics,
               const std::vector<std::pair<qreal, qreal>>& spans, const std::vector<QString>& cells,
               qreal top, qreal height) {
  // The gap stays blank at the right of each cell, so that neighbouring texts do not touch.
  const qreal gap = metrics.averageCharWidth() * 1.5;
  for (std::size_t i = 0; i < spans.size() && i < cells.size(); ++i) {
    drawFitted(painter, metrics, QRectF(spans[i].first, top, spans[i].second - gap, height),
               cells[i]);
  }
}

void drawHeader(QPainter& painter, const ReportDocument& document, const PageGeometry& g,
                const std::vector<std::pair<qreal, qreal>>& spans, QPaintDevice& device) {
  painter.setFont(titleFont(device));
  const qreal titleHeight = QFontMetricsF(painter.font()).lineSpacing() * 1.4;
  const QRectF titleLine(g.header.left(), g.header.top(), g.header.width(), titleHeight);
  painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter, qs(document.title));
  painter.setFont(listFont(device));
  // The date shares the title's line, aligned to the other edge.
  painter.drawText(titleLine, Qt::AlignRight | Qt::AlignVCenter,
                   "Emissão: " + qs(document.issued));
  QFont bold = listFont(device);
  bold.setBold(true);
  painter.setFont(bold);
  std::vector<QString> titles;
  for (const ReportColumn& column : document.columns) titles.push_back(qs(column.title));
  drawCells(painter, QFontMetricsF(bold), spans, titles, titleLine.bottom(), g.lineHeight * 1.4);
  // The rule runs through the middle of the strip left under the column titles.
  const qreal rule = g.header.bottom() - g.lineHeight * 0.1;
  painter.drawLine(QPointF(g.header.left(), rule), QPointF(g.header.right(), rule));
}

void drawFooter(QPainter& painter, const PageGeometry& g, std::size_t page, std::size_t pages,
                QPaintDevice& device) {
  painter.setFont(listFont(device));
  painter.drawLine(QPointF(g.footer.left(), g.footer.top() + g.lineHeight * 0.4),
                   QPointF(g.footer.right(), g.footer.top() + g.lineHeight * 0.4));
  painter.drawText(g.footer, Qt::AlignRight | Qt::AlignBottom,
                   QString("Página %1 de %2").arg(page).arg(pages));
}

}  // namespace

// The painter is opened first, and its end decides the result, so a failure on closing the device
// is reported too.
bool paintReport(QPagedPaintDevice& device, const ReportDocument& document) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const PageGeometry g = pageGeometry(device);
  const std::vector<ReportPage> pages = PaginateReport(document, g.linesPerPage);
  const auto spans = columnSpans(document, g.body, device);
  const QFont plain = listFont(device);
  const QFontMetricsF metrics(plain);
  const qreal indent = metrics.averageCharWidth() * 4;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // A new page is started only between pages, so the output does not end with a blank one.
    if (p > 0) device.newPage();
    drawHeader(painter, document, g, spans, device);
    // drawHeader leaves the bold font set; the lines were measured with the plain one.
    painter.setFont(plain);
    qreal top = g.body.top();
    for (const ReportPrintLine& line : pages[p].lines) {
      const ReportRecord& record = document.records[line.record];
      // A negative detail index stands for the record's own row of cells; otherwise it selects one
      // of the record's detail lines, which runs across the columns.
      if (line.detail < 0) {
        std::vector<QString> cells;
        for (const std::string& cell : record.cells) cells.push_back(qs(cell));
        drawCells(painter, metrics, spans, cells, top, g.lineHeight);
      } else {
        const ReportDetailLine& detail = record.details[static_cast<std::size_t>(line.detail)];
        // The left edge moves in and the width shrinks by the same amount, so the right edge stays
        // put: indent 2 starts 8 average characters in.
        const QRectF area(g.body.left() + indent * detail.indent, top,
                          g.body.width() - indent * detail.indent, g.lineHeight);
        drawFitted(painter, metrics, area, qs(detail.text));
      }
      top += g.lineHeight;
    }
    drawFooter(painter, g, p + 1, pages.size(), device);
  }
  return painter.end();
}

QString writeReportFile(const ReportDocument& document, const QString& file) {
  // Only the part after the last dot counts: "lista.v2.PDF" gives "pdf".
  const QString suffix = QFileInfo(file).suffix().toLower();
  if (suffix == "csv") {
    QFile out(file);
    const std::string csv = ReportToCsv(document);
    // The write is tried only after a successful open, and a short write counts as a failure.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size())) {
      return "Não foi possível gravar o arquivo " + file + ": " + out.errorString();
    }
    return {};
  }
  if (suffix == "pdf") {
    QPdfWriter writer(file);
    // Resolution and layout must be set before painting: A4 landscape less the margins is 277 mm
    // wide, about 3270 units at 300 dpi.
    writer.setResolution(300);
    writer.setTitle(qs(document.title));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    if (!paintReport(writer, document)) return "Não foi possível gravar o arquivo " + file + ".";
    return {};
  }
  // Any other extension, or none, is refused before a file is created.
  return "O arquivo " + file + " deve terminar em .pdf ou .csv.";
}
