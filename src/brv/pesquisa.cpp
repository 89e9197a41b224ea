/*
 * Builds dialog requests from the rows of a data source's data set, hands them to the
 * application's dialog service and applies the answer: a single pick moves the data set's cursor,
 * a multiple pick replaces the caller's list text. Pesquisar and PesquisarArvore share runSearch
 * and differ only in the tree argument, while PesquisaLista builds its own request. These three
 * open a closed data set and leave it open afterwards. ValidEx opens nothing and lists nothing: it
 * judges an account code against a picture once a lookup has found a row.
 */
#include "brv/pesquisa.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/sysutils.h"
#include "brv/account_picture.h"
#include "brv/borvane.h"
#include "brv/consiste.h"
#include "brv/search_rows.h"
#include "dataset/data_set.h"
#include "dataset/data_source.h"
#include "dataset/field.h"
#include "ui/application.h"
#include "ui/dialog_service.h"

namespace {

struct TitleAndEmpty {
  std::string title;
  std::string empty;
};

// Only the first bar splits: "Contas|Nada|mais" gives the title "Contas" and the empty message
// "Nada|mais". Text without a bar is all title.
TitleAndEmpty splitText(const std::string& text) {
  const std::size_t bar = text.find('|');
  if (bar == std::string::npos) return {text, {}};
  return {text.substr(0, bar), text.substr(bar + 1)};
}

TDataSet* openedDataSet(TDataSource* dataSource) {
  if (!dataSource || !dataSource->DataSet()) {
    throw EInvalidOperation("A pesquisa não tem fonte de dados. Verifique a propriedade "
                            "DataSource.");
  }
  TDataSet* dataSet = dataSource->DataSet();
  if (!dataSet->Active()) dataSet->Open();
  return dataSet;
}

void showEmptyMessage(const TitleAndEmpty& text) {
  MessageRequest request;
  request.type = mtInformation;
  request.title = !text.title.empty() ? text.title : Application->Title;
  request.text = !text.empty.empty() ? text.empty : "Não há registros para pesquisar.";
  request.buttons = {mbOK};
  Application->Dialogs().Message(request);
}

// The search dialog, a flat list or (with tree) a tree of accounts.
bool runSearch(TDataSource* dataSource, const std::string& text, bool showEmpty,
               const std::string& initialText, const PesquisaArvore* tree) {
  TDataSet* dataSet = openedDataSet(dataSource);
  const TitleAndEmpty parts = splitText(text);
  if (dataSet->IsEmpty()) {
    if (showEmpty) showEmptyMessage(parts);
    return false;
  }
  // One field list serves both columns and rows, so cell n of a row falls under column n.
  const std::vector<TField*> fields = VisibleFields(*dataSet);
  SearchRequest request;
  request.title = parts.title;
  request.emptyMessage = parts.empty;
  request.initialText = initialText;
  request.columns = DialogColumns(fields);
  request.rows = DialogRows(*dataSet, fields);
  // The tree shape has one entry per record, in the same order as request.rows.
  if (tree) {
    request.tree =
        AccountTreeShape(*dataSet, tree->codeField, tree->pictureType, tree->nivelCompleto);
  }
  const std::optional<int> picked = Application->Dialogs().Search(request);
  if (!picked) return false;
  // The answer is an index into request.rows, so the data set must still hold the same records in
  // the same order here.
  MoveToDialogRow(*dataSet, *picked);
  return true;
}

}  // namespace

bool Pesquisar(TDataSource* dataSource, const std::string& text, bool byKey, bool showEmpty,
               const std::string& initialText) {
  (void)byKey;
  return runSearch(dataSource, text, showEmpty, initialText, nullptr);
}

bool PesquisarArvore(TDataSource* dataSource, const std::string& text, const PesquisaArvore& tree,
                     bool showEmpty, const std::string& initialText) {
  return runSearch(dataSource, text, showEmpty, initialText, &tree);
}

bool PesquisaLista(TDataSource* dataSource, const std::string& keyField, const std::string& text,
                   std::string& list, bool byKey) {
  (void)byKey;
  TDataSet* dataSet = openedDataSet(dataSource);
  const TitleAndEmpty parts = splitText(text);
  if (dataSet->IsEmpty()) {
    showEmptyMessage(parts);
    return false;
  }
  // The key column must exist even when it is not shown.
  dataSet->FieldByName(keyField);
  std::vector<TField*> fields = VisibleFields(*dataSet);
  // A hidden key field is put first, so the rows carry the key in either case. The comparison
  // ignores case.
  if (std::none_of(fields.begin(), fields.end(),
                   [&](const TField* f) { return SameText(f->FieldName, keyField); })) {
    fields.insert(fields.begin(), dataSet->FieldByName(keyField));
  }
  MultiPickRequest request;
  request.title = parts.title;
  // Takes the field's own spelling, which is also the one DialogColumns gives the column, rather
  // than the caller's.
  request.keyField = dataSet->FieldByName(keyField)->FieldName;
  request.columns = DialogColumns(fields);
  request.rows = DialogRows(*dataSet, fields);
  request.currentList = list;
  const std::optional<std::string> chosen = Application->Dialogs().MultiPick(request);
  // Cancelling leaves the caller's list as it was.
  if (!chosen) return false;
  list = *chosen;
  return true;
}

bool ValidEx(TDataSource* dataSource, int pictureType, const std::string& text,
             std::initializer_list<int> options, const std::string& extra, bool flag) {
  (void)extra;
  (void)flag;
  auto has = [&](int option) {
    return std::find(options.begin(), options.end(), option) != options.end();
  };
  TDataSet* dataSet = dataSource ? dataSource->DataSet() : nullptr;
  // An account the lookup did not find is the caller's to refuse, with its own message.
  if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return true;
  // veMensagem alone tests nothing: with the options {veMensagem} the account is accepted here.
  if (!has(veNivelCompleto)) return true;

  if (AccountPicture(DBPict(pictureType)).CompleteLevel(text)) return true;
  if (has(veMensagem)) MensErro(kContaNaoAnalitica, true);
  return false;
}
