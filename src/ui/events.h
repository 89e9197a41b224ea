#pragma once
// Event signatures shared by the controls. Handlers are plain std::function members, so that a
// caller can detach one for a while: `auto h = c->OnClick; c->OnClick = nullptr; ...; c->OnClick = h;`.

#include <functional>

#include "ui/keys.h"

class TComponent;
// The platform's handlers receive the sender as a TObject; every sender here is a component.
using TObject = TComponent;

enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char& Key)>;
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;
