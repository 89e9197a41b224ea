#pragma once
// Registers the ui, data and shared-library classes the base designs use (idempotent). The
// form bases call it before loading their designs.
void RegisterFrmClasses();
