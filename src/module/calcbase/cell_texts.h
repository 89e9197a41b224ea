#pragma once
// The texts of the coded cells of the calculation-base grids: what a stored code shows (for
// showing and for editing alike) and what an entered or picked text stores. The message table
// holds the texts of the codes; `Messages` looks a key up there (empty when no row has it).

#include <functional>
#include <string>

namespace ger::module {

using Messages = std::function<std::string(const std::string& key)>;

// CST: a value of fewer than two characters shows as stored; otherwise its message, or the
// value itself when it has none.
std::string TextoCst(const std::string& value, const Messages& msg);
// Fiscal code and treatment: the code's message, or the code itself when it has none.
std::string TextoCodigo(const std::string& value, const Messages& msg);
// Company: the stored code, except that "T" and an empty value (all companies) show the text
// of key "Todas".
std::string TextoEmpresa(const std::string& value, const Messages& msg);

// CST and fiscal code store the leading characters of the picked item ("10 - ..." is "10");
// the field's width keeps what fits.
std::string CodigoDoItem(const std::string& text);
// Treatment: the first character ("Acrescer" is "A").
std::string CodigoTratamento(const std::string& text);
// Company: the text as entered, but the text of key "Todas" (an emptied cell) stores "T".
std::string CodigoEmpresa(const std::string& text, const Messages& msg);

}  // namespace ger::module
