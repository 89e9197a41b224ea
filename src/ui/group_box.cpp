/*
 * Builds a container control whose constructor only switches its caption on.
 */
#include "ui/group_box.h"

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) { m_hasCaption = true; }
