#pragma once
// TBtnPesquisa: the lookup button beside an edit. Pressed, it runs OnBeforePesq (which may
// refuse, and usually opens its query), opens the data source's data set if still closed,
// shows the search dialog over it (or the empty-list message when it has no row) and runs
// OnAfterPesq once the user picked a row. A button whose OnClick is set runs only that handler.
// A button of kind ptArvore shows the rows as a tree of accounts (PesquisarArvore).

#include <functional>
#include <string>

#include "ui/speed_button.h"

class TDataSource;
class TWinControl;

// The kind of search a lookup button shows.
enum TTipoPesquisa { ptLista, ptArvore };

class TBtnPesquisa : public TSpeedButton {
 public:
  COMPONENT_CLASS(TBtnPesquisa, TSpeedButton)
  explicit TBtnPesquisa(TComponent* owner);

  // The edit the lookup fills (its text starts the dialog's filter when PesqChave is set).
  TWinControl* Associate = nullptr;
  TDataSource* DataSource = nullptr;
  std::string Title;
  // Shown as information when the list has no row.
  std::string EmptyError;
  bool PesqChave = false;
  TTipoPesquisa TipoPesquisa = ptLista;
  // The tree search: the picture type of its codes, the field holding the code, and whether
  // only accounts of a complete level may be picked.
  int TipoPicture = 0;
  std::string CampoCodigo;
  bool PesqNivCompleto = false;

  std::function<void(TObject* Sender, bool& Allow)> OnBeforePesq;
  TNotifyEvent OnAfterPesq;

  void Click() override;
  // The lookup itself; true when the user picked a row.
  bool Pesquisa();

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void Loaded() override;

 private:
  std::string m_associateName;
  std::string m_dataSourceName;
};
