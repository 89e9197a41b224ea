#pragma once
// GER004_EXPORT marks what libger004.so exports. The module is compiled with hidden visibility,
// so a host finds with dlsym only what carries this mark: the entry points (entry_points.h,
// with C linkage) and the unit variables with their C accessors (unit_variables.h). The
// module_exports test compares the built library's exports with its list of them.
#define GER004_EXPORT __attribute__((visibility("default")))
