/*
 * Turns a press of the button into a search over a data source and reports the outcome through its
 * events. Click hands over to Pesquisa unless an OnClick handler is set. While a design loads,
 * only the names of the edit and the data source are kept; Loaded resolves them to pointers
 * afterwards.
 */
#include "brv/btn_pesquisa.h"

#include "base/design_loader.h"
#include "base/exceptions.h"
#include "brv/pesquisa.h"
#include "dataset/data_set.h"
#include "dataset/data_source.h"
#include "ui/custom_edit.h"

TBtnPesquisa::TBtnPesquisa(TComponent* owner) : TSpeedButton(owner) {}

void TBtnPesquisa::Click() {
  if (OnClick) {
    TSpeedButton::Click();
    return;
  }
  Pesquisa();
}

bool TBtnPesquisa::Pesquisa() {
  bool allow = true;
  // Runs before the data source check, so the handler can still assign DataSource, and a refusal
  // ends the search without an error.
  if (OnBeforePesq) OnBeforePesq(this, allow);
  if (!allow) return false;
  if (!DataSource || !DataSource->DataSet()) {
    throw EInvalidOperation("O botão de pesquisa '" + Name +
                            "' não tem fonte de dados. Verifique a propriedade DataSource.");
  }
  TDataSet* dataSet = DataSource->DataSet();
  if (!dataSet->Active()) dataSet->Open();

  std::string initial;
  if (PesqChave) {
    // A null Associate, or one that is not an edit, leaves the initial text empty.
    if (auto* edit = dynamic_cast<TCustomEdit*>(Associate)) initial = edit->Text();
  }
  const std::string title = !Title.empty() ? Title : Hint;
  // Title and empty-list message travel as one text: "Contas" and "Sem contas" become "Contas|Sem
  // contas". Without a Title the button's hint takes its place.
  const std::string text = title + "|" + EmptyError;
  const bool picked =
      TipoPesquisa == ptArvore
          ? PesquisarArvore(DataSource, text, {CampoCodigo, TipoPicture, PesqNivCompleto}, true,
                            initial)
          : Pesquisar(DataSource, text, PesqChave, true, initial);
  if (!picked) return false;
  if (OnAfterPesq) OnAfterPesq(this);
  return true;
}

bool TBtnPesquisa::SetDesignProperty(const std::string& name, const DesignValue& value) {
  if (name == "Associate") {
    m_associateName = value.asString();
  } else if (name == "DataSource") {
    m_dataSourceName = value.asString();
  } else if (name == "Title") {
    Title = value.asString();
  } else if (name == "EmptyError") {
    EmptyError = value.asString();
  } else if (name == "PesqChave") {
    PesqChave = value.asBoolean();
  } else {
    return TSpeedButton::SetDesignProperty(name, value);
  }
  return true;
}

void TBtnPesquisa::Loaded() {
  TSpeedButton::Loaded();
  if (!m_associateName.empty()) {
    Associate = ResolveReferenceAs<TWinControl>(*this, "Associate", m_associateName);
  }
  if (!m_dataSourceName.empty()) {
    DataSource = ResolveReferenceAs<TDataSource>(*this, "DataSource", m_dataSourceName);
  }
}
