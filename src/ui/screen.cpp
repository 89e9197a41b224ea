/*
 * Stores the cursor and reports real changes once an Application exists.
 */
#include "ui/screen.h"

#include "ui/application.h"
#include "ui/dialog_service.h"

void TScreen::SetCursor(TCursor cursor) {
  if (cursor == m_cursor) return;
  m_cursor = cursor;
  if (Application) Application->Dialogs().CursorChanged(cursor);
}
