/*
 * Tells the design loader which C++ class stands behind each component name a design may use. It
 * is a plain function, not a static initialiser, so it has to be called before a design that names
 * these classes is loaded.
 */
#include "ui/ui_classes.h"

#include "base/design_loader.h"
#include "ui/bevel.h"
#include "ui/bit_btn.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/group_box.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/mask_edit.h"
#include "ui/memo.h"
#include "ui/menu.h"
#include "ui/page_control.h"
#include "ui/panel.h"
#include "ui/radio_button.h"
#include "ui/radio_group.h"
#include "ui/scroll_box.h"
#include "ui/speed_button.h"
#include "ui/tab_sheet.h"

// The text and the template argument are written separately and nothing here checks that they
// agree, so a new or renamed component needs both, plus the include of its header. TWinControl, a
// base class, is not listed.
void RegisterUiClasses() {
  RegisterComponentClass<TLabel>("TLabel");
  RegisterComponentClass<TPanel>("TPanel");
  RegisterComponentClass<TGroupBox>("TGroupBox");
  RegisterComponentClass<TScrollBox>("TScrollBox");
  RegisterComponentClass<TBevel>("TBevel");
  RegisterComponentClass<TImage>("TImage");
  RegisterComponentClass<TEdit>("TEdit");
  RegisterComponentClass<TMaskEdit>("TMaskEdit");
  RegisterComponentClass<TMemo>("TMemo");
  RegisterComponentClass<TCheckBox>("TCheckBox");
  RegisterComponentClass<TRadioButton>("TRadioButton");
  RegisterComponentClass<TRadioGroup>("TRadioGroup");
  RegisterComponentClass<TComboBox>("TComboBox");
  RegisterComponentClass<TButton>("TButton");
  RegisterComponentClass<TSpeedButton>("TSpeedButton");
  RegisterComponentClass<TBitBtn>("TBitBtn");
  RegisterComponentClass<TPageControl>("TPageControl");
  RegisterComponentClass<TTabSheet>("TTabSheet");
  RegisterComponentClass<TMainMenu>("TMainMenu");
  RegisterComponentClass<TPopupMenu>("TPopupMenu");
  RegisterComponentClass<TMenuItem>("TMenuItem");
}
