#pragma once
// The form designs compiled into the module (generated from the .design files at build time).

#include <string_view>

namespace ger::module {

// The tax list launcher's design, applied over the report-parameters base.
std::string_view FrmListImpostoDesign();
// The tax register's design, applied over the standard record form's.
std::string_view FrmImpostoDesign();
// The history window's design.
std::string_view FrmHistImpostoDesign();

}  // namespace ger::module
