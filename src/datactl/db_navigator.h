#pragma once
// TDBNavigator: the record buttons (first, prior, next, last, insert, delete, edit, post, cancel,
// refresh) over a data source. A button acts only when visible and enabled for the data set's
// state; delete asks the platform's confirmation first when ConfirmDelete is set.

#include <functional>
#include <set>

#include "dataset/data_link.h"
#include "ui/win_control.h"

enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost,
                    nbCancel, nbRefresh };

class TDBNavigator : public TWinControl {
 public:
  COMPONENT_CLASS(TDBNavigator, TWinControl)
  explicit TDBNavigator(TComponent* owner);
  ~TDBNavigator() override;

  TDataSource* DataSource() const { return m_link.DataSource(); }
  void SetDataSource(TDataSource* source) { m_link.SetDataSource(source); }

  std::set<TNavigateBtn> VisibleButtons = {nbFirst, nbPrior, nbNext, nbLast, nbInsert,
                                           nbDelete, nbEdit,  nbPost, nbCancel};
  bool ConfirmDelete = true;
  // After a button's action ran.
  std::function<void(TObject* Sender, TNavigateBtn Button)> OnNavClick;

  // Whether the button would act now (refresh never does: these data sets have no provider
  // to fetch again from; the form refetches through the server instead).
  bool ButtonEnabled(TNavigateBtn button) const;
  // The user presses a button: nothing when it is hidden or disabled.
  void UserPress(TNavigateBtn button);

  bool SetDesignProperty(const std::string& name, const DesignValue& value) override;
  void Loaded() override;

 private:
  TDataLink m_link;
  std::string m_dataSourceName;
};
