/*
 * Fetches the findings of the rule check from the application server and lists them in a table.
 * fetchConsistencyFindings gets the packet, showFindings keeps a copy and fills the table from it,
 * and a double click goes back to that copy for the tax and page, which it hands to the callback
 * given at construction.
 */
#include "host/consistency_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/exceptions.h"
#include "brv/net_connection.h"

namespace {

// In the order of the table's headings; setColumnCount and the loop in showFindings count on these
// four.
const char* const kColumns[] = {"IDGRAVIDADE", "CDIMPOSTO", "CDREGRA", "DSMENSAGEM"};

// A field the packet lacks gives an empty text instead of an error.
QString cell(const DataPacket& packet, const Row& row, const char* field) {
  const int index = packet.fieldIndex(field);
  return index < 0 ? QString() : QString::fromStdString(row[static_cast<std::size_t>(index)].toString());
}

}  // namespace

ConsistencyWindow::ConsistencyWindow(QWidget* parent, OpenTax openTax)
    : QDialog(parent), m_table(new QTableWidget(this)), m_openTax(std::move(openTax)) {
  setObjectName(QStringLiteral("ConsistencyWindow"));
  setWindowTitle(QStringLiteral("Verificar consistência das regras"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QStringLiteral("Clique duas vezes numa linha para abrir o imposto na página que a mostra."),
      this));
  layout->addWidget(m_table);
  m_table->setColumnCount(4);
  m_table->setHorizontalHeaderLabels(
      {QStringLiteral("Gravidade"), QStringLiteral("Imposto"), QStringLiteral("Regra"),
       QStringLiteral("Mensagem")});
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
  connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openRow(row); });
  resize(900, 400);
}

void ConsistencyWindow::showFindings(const DataPacket& findings) {
  m_findings = findings;
  m_table->setRowCount(static_cast<int>(findings.rows.size()));
  for (std::size_t r = 0; r < findings.rows.size(); ++r) {
    for (int c = 0; c < 4; ++c) {
      auto* item = new QTableWidgetItem(cell(findings, findings.rows[r], kColumns[c]));
      m_table->setItem(static_cast<int>(r), c, item);
    }
  }
  m_table->resizeColumnsToContents();
}

void ConsistencyWindow::openRow(int row) {
  // Table rows index m_findings directly, so the table has to keep the packet's order: sorting it
  // would open another finding's tax.
  if (row < 0 || static_cast<std::size_t>(row) >= m_findings.rows.size() || !m_openTax) return;
  const Row& finding = m_findings.rows[static_cast<std::size_t>(row)];
  m_openTax(cell(m_findings, finding, "CDIMPOSTO").toStdString(),
            cell(m_findings, finding, "NMPAGINA").toStdString());
}

DataPacket fetchConsistencyFindings() {
  TNetConnection connection;
  connection.ServerName = "Ger00400.rdmImposto";
  connection.Open();
  const ger::rpc::MethodResult result = connection.AppServer().Call("GetConsistencia");
  // Closed before the result is looked at, so a reported error leaves no open connection either.
  connection.Close();
  if (!result.ok()) throw Exception(result.error());
  // A successful call without any packet gives a default one, since front() on an empty list is
  // undefined.
  if (result.data().empty()) return {};
  return result.data().front();
}
