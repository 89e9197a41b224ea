#pragma once
// QtDialogService: the dialog service of the desktop: real message boxes, the search dialog,
// the multi-pick list, the record search, the busy indicator and the busy cursor.

#include <QPointer>
#include <functional>

#include "qt/busy_indicator.h"
#include "ui/dialog_service.h"

class QDialog;
class QtBackend;
class QWidget;

class QtDialogService : public DialogService {
 public:
  explicit QtDialogService(QtBackend& backend);
  ~QtDialogService() override;

  int Message(const MessageRequest& request) override;
  std::optional<int> Search(const SearchRequest& request) override;
  std::optional<std::string> MultiPick(const MultiPickRequest& request) override;
  std::optional<int> RecordSearch(const RecordSearchRequest& request) override;
  void StartWait(const std::string& kind) override;
  void StopWait() override;
  void CursorChanged(TCursor cursor) override;

  BusyIndicator* busyIndicator() const { return m_busy; }

  // Called with every dialog just before it runs (tests answer dialogs through it).
  static std::function<void(QDialog&)>& dialogObserver();

 private:
  QWidget* parent() const;

  QtBackend& m_backend;
  QPointer<BusyIndicator> m_busy;
  bool m_cursorOverridden = false;
};
