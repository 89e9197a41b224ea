#pragma once
// Registers every component class of the data layer with the design loader (idempotent).

void RegisterDataClasses();
