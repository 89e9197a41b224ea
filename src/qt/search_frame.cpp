/*
 * Builds the parts common to both search dialogs and chooses the columns and headings they show.
 * The caller creates the filter and the rows view, and connects the returned button box itself.
 */
#include "qt/search_frame.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "qt/qt_look.h"

QDialogButtonBox* buildSearchFrame(QDialog& dialog, const std::string& title, QLineEdit* filter,
                                   QWidget* rowsView) {
  dialog.setWindowTitle(qtb::toQString(title.empty() ? std::string("Pesquisa") : title));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(QStringLiteral("&Procurar:"), &dialog);
  // The buddy makes the label's accelerator, Alt+P, move the focus to the filter.
  label->setBuddy(filter);
  layout->addWidget(label);
  layout->addWidget(filter);
  // The stretch factor gives the rows view the spare height.
  layout->addWidget(rowsView, 1);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  return buttons;
}

// The result maps a shown position to a request column: visible, hidden, visible gives {0, 2}, so
// shown column 1 reads cell 2 of a row.
std::vector<int> shownColumns(const std::vector<DialogColumn>& columns) {
  std::vector<int> shown;
  for (int c = 0; c < int(columns.size()); ++c) {
    if (columns[std::size_t(c)].visible) shown.push_back(c);
  }
  return shown;
}

QString columnHeading(const DialogColumn& column) {
  return qtb::toQString(column.title.empty() ? column.fieldName : column.title);
}
