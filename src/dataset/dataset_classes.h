#pragma once
// Registers the fields, TClientDataSet and TDataSource with the design loader (idempotent).

void RegisterDataSetClasses();
