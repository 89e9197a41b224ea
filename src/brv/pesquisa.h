#pragma once
// The search dialogs of the suite over a data source's rows, and the account validator.
// Every dialog goes through the application's dialog service.

#include <initializer_list>
#include <string>

class TDataSource;

// The search dialog over the visible fields of the data source's data set (opened when
// closed), titled by their display labels. `text` is "Title|EmptyMessage" (or only a title).
// An empty list shows the empty message as information (when showEmpty) and no dialog.
// True when the user picked a row; the data set is then positioned on it. initialText starts
// the dialog's filter (a lookup button searching by its edit's key).
bool Pesquisar(TDataSource* dataSource, const std::string& text, bool byKey, bool showEmpty,
               const std::string& initialText = {});

// The tree search over a chart of accounts (a lookup button's ptArvore): the rows of the data
// source's data set hang from their accounts' parents under the picture of pictureType, by
// the code in codeField. With nivelCompleto (PesqNivCompleto) only accounts of a complete
// level may be picked: asking for another shows "Conta contábil deve ser de nível analítico."
// and the dialog stays. Otherwise as Pesquisar.
struct PesquisaArvore {
  std::string codeField;
  int pictureType = 0;
  bool nivelCompleto = false;
};
bool PesquisarArvore(TDataSource* dataSource, const std::string& text, const PesquisaArvore& tree,
                     bool showEmpty, const std::string& initialText = {});

// The multi-pick list over the data source's rows, keyed by keyField. `text` is
// "Title|EmptyMessage". On a confirmed choice `list` receives the new list text and the result
// is true; an empty data set shows the empty message and leaves `list` alone.
bool PesquisaLista(TDataSource* dataSource, const std::string& keyField, const std::string& text,
                   std::string& list, bool byKey);

// Options of ValidEx, by their number.
inline constexpr int veNivelCompleto = 1;  // a found account must be of a complete level
inline constexpr int veMensagem = 3;       // a refusal shows its message and aborts

// Validates the account `text` (with or without the picture's literals) that the data source's
// query looked up, against the picture of pictureType. The rule applies only when the query
// found the account: with veNivelCompleto its code must fill every input position of the
// picture. A refusal with veMensagem shows "Conta contábil deve ser de nível analítico." and
// aborts; without it ValidEx returns false. An account not found is left to the caller (true).
bool ValidEx(TDataSource* dataSource, int pictureType, const std::string& text,
             std::initializer_list<int> options, const std::string& extra, bool flag);

// The refusal text of an account of an incomplete level.
inline constexpr const char* kContaNaoAnalitica = "Conta contábil deve ser de nível analítico.";
