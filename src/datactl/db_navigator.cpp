/*
 * Turns button presses into moves and edits on the linked data set. UserPress runs an action after
 * checking that the button is visible and that ButtonEnabled allows it, then calls OnNavClick.
 * Design properties set the visible buttons, the delete confirmation and the data source, which
 * stays a name until Loaded resolves it.
 */
#include "datactl/db_navigator.h"

#include "base/design_loader.h"
#include "dataset/data_set.h"
#include "dataset/data_source.h"
#include "ui/dialog_service.h"

namespace {

// The button names as designs spell them; SetDesignProperty matches them with exact case.
const std::pair<const char*, TNavigateBtn> kButtonNames[] = {
    {"nbFirst", nbFirst},   {"nbPrior", nbPrior},   {"nbNext", nbNext}, {"nbLast", nbLast},
    {"nbInsert", nbInsert}, {"nbDelete", nbDelete}, {"nbEdit", nbEdit}, {"nbPost", nbPost},
    {"nbCancel", nbCancel}, {"nbRefresh", nbRefresh},
};

}  // namespace

TDBNavigator::TDBNavigator(TComponent* owner) : TWinControl(owner) {}

TDBNavigator::~TDBNavigator() = default;

bool TDBNavigator::ButtonEnabled(TNavigateBtn button) const {
  const TDataSet* dataSet = m_link.DataSet();
  // An inactive link, a missing data set or a false EnabledInChain disables all buttons, so
  // UserPress can use the data set without a null check.
  if (!m_link.Active() || !dataSet || !EnabledInChain()) return false;
  const bool editing = IsEditState(dataSet->State());
  switch (button) {
    case nbFirst:
    // An edit in progress keeps the move buttons enabled even when Bof or Eof is true.
    case nbPrior: return !dataSet->Bof() || editing;
    case nbNext:
    case nbLast: return !dataSet->Eof() || editing;
    case nbInsert: return true;
    case nbDelete: return !dataSet->IsEmpty();
    case nbEdit: return !editing;
    case nbPost:
    case nbCancel: return editing;
    case nbRefresh: return false;
  }
  return false;
}

void TDBNavigator::UserPress(TNavigateBtn button) {
  if (!VisibleButtons.count(button) || !ButtonEnabled(button)) return;
  TDataSet* dataSet = m_link.DataSet();
  switch (button) {
    case nbFirst: dataSet->First(); break;
    case nbPrior: dataSet->Prior(); break;
    case nbNext: dataSet->Next(); break;
    case nbLast: dataSet->Last(); break;
    case nbInsert: dataSet->Insert(); break;
    case nbDelete:
      if (ConfirmDelete &&
          MessageDlg("Excluir o registro?", mtConfirmation, {mbOK, mbCancel}, 0) != mrOk) {
        // A declined delete returns here, so OnNavClick does not fire.
        return;
      }
      dataSet->Delete();
      break;
    case nbEdit: dataSet->Edit(); break;
    case nbPost: dataSet->Post(); break;
    case nbCancel: dataSet->Cancel(); break;
    case nbRefresh: return;
  }
  if (OnNavClick) OnNavClick(this, button);
}

bool TDBNavigator::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "DataSource") {
    m_dataSourceName = value.asString();
    return true;
  }
  if (name == "ConfirmDelete") {
    ConfirmDelete = value.asBoolean();
    return true;
  }
  if (name == "VisibleButtons") {
    // Filled apart and moved in at the end: an unknown name throws with VisibleButtons still
    // unchanged, and a name given twice counts once.
    std::set<TNavigateBtn> buttons;
    for (const std::string& element : value.asStrings()) {
      bool known = false;
      for (const auto& [text, button] : kButtonNames) {
        if (element == text) {
          buttons.insert(button);
          known = true;
        }
      }
      if (!known) {
        throw EInvalidOperation("Botão de navegação desconhecido: " + element + ".");
      }
    }
    VisibleButtons = std::move(buttons);
    return true;
  }
  return TWinControl::SetDesignProperty(name, value);
}

void TDBNavigator::Loaded() {
  TWinControl::Loaded();
  if (!m_dataSourceName.empty()) {
    SetDataSource(ResolveReferenceAs<TDataSource>(*this, "DataSource", m_dataSourceName));
  }
}
