#pragma once
// Registers every component class of the ui layer with the design loader (idempotent).

void RegisterUiClasses();
