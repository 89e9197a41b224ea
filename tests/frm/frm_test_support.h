#pragma once
// Registers the classes the base designs use. Until the data layer registers its grid, a
// minimal grid over TCustomGrid stands in for TDBGrid so the forms can be loaded.
void RegisterFormTestClasses();
