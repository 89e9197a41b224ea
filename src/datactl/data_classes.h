#pragma once
// Registers the data-set classes and every data-aware control with the design loader
// (idempotent).

void RegisterDataClasses();
