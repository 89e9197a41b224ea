#pragma once
// Registers the classes the base designs use (ui, data and shared-library classes).
void RegisterFormTestClasses();
