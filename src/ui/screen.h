#pragma once
// TScreen: the screen-wide cursor. Every change is reported to the dialog service.

#include "ui/control.h"

class TScreen {
 public:
  TCursor Cursor() const { return m_cursor; }
  void SetCursor(TCursor cursor);

 private:
  TCursor m_cursor = crDefault;
};

extern TScreen* Screen;
