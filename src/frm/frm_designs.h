#pragma once
// The designs of the standard form bases, compiled into the library.

#include <string_view>

std::string_view FrmPadraoDesign();
std::string_view FrmDadosGerRelDesign();
