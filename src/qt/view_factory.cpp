/*
 * Chooses the view class for a control by testing its runtime type against a fixed list and
 * building the first match. A derived control without an entry of its own gets the view of the
 * first listed class it derives from, and a control that matches nothing gets a plain container,
 * so the result is never null. The views are returned to the caller as owning pointers, while the
 * host is handed on as the parent for their widgets.
 */
#include "qt/view_factory.h"

#include <QWidget>

#include "datactl/db_navigator.h"
#include "qt/bevel_view.h"
#include "qt/button_view.h"
#include "qt/check_box_view.h"
#include "qt/combo_box_view.h"
#include "qt/control_view.h"
#include "qt/edit_view.h"
#include "qt/grid_view.h"
#include "qt/group_box_view.h"
#include "qt/image_view.h"
#include "qt/label_view.h"
#include "qt/memo_view.h"
#include "qt/navigator_view.h"
#include "qt/page_control_view.h"
#include "qt/panel_view.h"
#include "qt/radio_button_view.h"
#include "qt/radio_group_view.h"
#include "qt/scroll_box_view.h"
#include "qt/speed_button_view.h"
#include "qt/tab_sheet_view.h"
#include "ui/bevel.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/custom_edit.h"
#include "ui/custom_grid.h"
#include "ui/group_box.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/page_control.h"
#include "ui/panel.h"
#include "ui/radio_button.h"
#include "ui/radio_group.h"
#include "ui/scroll_box.h"
#include "ui/speed_button.h"
#include "ui/tab_sheet.h"

namespace {

// A control class the backend has no face for: an empty container.
class PlainView : public ControlView {
 public:
  // The widget belongs to its Qt parent; the view only keeps a pointer to it.
  PlainView(TControl& control, FormView& form, QWidget* host)
      : ControlView(control, form), m_widget(new QWidget(host)) {}
  QWidget* widget() const override { return m_widget; }
  bool isContainer() const override { return true; }
  // Only the common properties are copied, as nothing is known of the control's class here.
  void sync() override { syncCommon(false); }

 private:
  QWidget* m_widget;
};

// The static_cast is unchecked, so Control must be the class that the caller has just tested with
// dynamic_cast. View needs a constructor taking the control, the form and the host, which is why
// tab sheets, whose view takes no host, do not come through here.
template <class View, class Control>
std::unique_ptr<ControlView> as(TControl& control, FormView& form, QWidget* host) {
  return std::make_unique<View>(static_cast<Control&>(control), form, host);
}

}  // namespace

// A new control class goes above every listed class it derives from. If the TMemo test stood below
// TCustomEdit, a memo would match the edit first and get an EditView. Classes unrelated to each
// other can stand in any order.
std::unique_ptr<ControlView> makeView(TControl& control, FormView& form, QWidget* host) {
  TControl* c = &control;
  // Most derived classes first: a memo is an edit, a radio group's items are not buttons.
  if (auto* sheet = dynamic_cast<TTabSheet*>(c)) return std::make_unique<TabSheetView>(*sheet, form);
  if (dynamic_cast<TPageControl*>(c)) return as<PageControlView, TPageControl>(control, form, host);
  if (dynamic_cast<TCustomGrid*>(c)) return as<GridView, TCustomGrid>(control, form, host);
  if (dynamic_cast<TDBNavigator*>(c)) return as<NavigatorView, TDBNavigator>(control, form, host);
  if (dynamic_cast<TMemo*>(c)) return as<MemoView, TMemo>(control, form, host);
  if (dynamic_cast<TCustomEdit*>(c)) return as<EditView, TCustomEdit>(control, form, host);
  if (dynamic_cast<TComboBox*>(c)) return as<ComboBoxView, TComboBox>(control, form, host);
  if (dynamic_cast<TCheckBox*>(c)) return as<CheckBoxView, TCheckBox>(control, form, host);
  if (dynamic_cast<TRadioButton*>(c)) return as<RadioButtonView, TRadioButton>(control, form, host);
  if (dynamic_cast<TRadioGroup*>(c)) return as<RadioGroupView, TRadioGroup>(control, form, host);
  if (dynamic_cast<TButton*>(c)) return as<ButtonView, TButton>(control, form, host);
  if (dynamic_cast<TSpeedButton*>(c)) return as<SpeedButtonView, TSpeedButton>(control, form, host);
  if (dynamic_cast<TLabel*>(c)) return as<LabelView, TLabel>(control, form, host);
  if (dynamic_cast<TImage*>(c)) return as<ImageView, TImage>(control, form, host);
  if (dynamic_cast<TBevel*>(c)) return as<BevelView, TBevel>(control, form, host);
  if (dynamic_cast<TScrollBox*>(c)) return as<ScrollBoxView, TScrollBox>(control, form, host);
  if (dynamic_cast<TGroupBox*>(c)) return as<GroupBoxView, TGroupBox>(control, form, host);
  if (dynamic_cast<TPanel*>(c)) return as<PanelView, TPanel>(control, form, host);
  // Reached when every cast has failed; the control still gets a widget, so its place on the form
  // is kept.
  return std::make_unique<PlainView>(control, form, host);
}
