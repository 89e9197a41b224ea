#pragma once
// Registers every component class of the shared library with the design loader (idempotent).
// Call it, with the ui and data registrations, before loading a design that uses them.
void RegisterBrvClasses();
