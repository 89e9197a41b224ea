#pragma once
// The window of the consistency check of the tax rules: the server's findings, errors first;
// a double click on one opens the register on its tax and page.

#include <QDialog>
#include <functional>
#include <string>

#include "base/data_packet.h"

class QTableWidget;

class ConsistencyWindow : public QDialog {
 public:
  // Opens the register on a tax and a page (the module's AbreImposto, as the host calls it).
  using OpenTax = std::function<void(const std::string& cdImposto, const std::string& pagina)>;

  ConsistencyWindow(QWidget* parent, OpenTax openTax);

  // Shows these findings (the packet of GetConsistencia).
  void showFindings(const DataPacket& findings);
  QTableWidget* table() const { return m_table; }

 private:
  void openRow(int row);

  QTableWidget* m_table;
  OpenTax m_openTax;
  DataPacket m_findings;
};

// Asks the application server for the findings; raises with the server's message on failure.
DataPacket fetchConsistencyFindings();
