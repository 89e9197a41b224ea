/*
 * Runs the three class registrations in turn, ui classes first.
 */
#include "frm/frm_classes.h"

#include "brv/brv_classes.h"
#include "datactl/data_classes.h"
#include "ui/ui_classes.h"

void RegisterFrmClasses() {
  RegisterUiClasses();
  RegisterDataClasses();
  RegisterBrvClasses();
}
