#pragma once
// Rules of the tax record events that are pure functions of values: the defaults of a new
// tax, the list of packaging-range rules that block switching the range off, and the changes
// that make the server update the other taxes of a fiscal group.

#include <string>
#include <utility>
#include <vector>

#include "base/variant.h"

class TDataSet;

namespace ger::module {

// Field and value of each default of a new tax, in the order they are set (setting
// IDUTALIQTPOPER runs its change rule, so the order matters).
const std::vector<std::pair<std::string, std::string>>& NewTaxDefaults();

// The rules that use the packaging range, as shown inside the parentheses of "Exclua_Range":
// every code followed by ", ", without the last separator.
std::string RangeRulesText(const std::vector<std::string>& ruleCodes);

// Fields whose change the server copies to the other taxes of the same fiscal group, each
// announced by its own message.
const std::vector<std::string>& CollectionGroupFields();  // "Atualiza_Nfe"
const std::vector<std::string>& ParameterGroupFields();   // "AtualParam_Nfe"

// Whether a field's value after the edit differs from its value before it (null for a new
// tax). Numbers compare by value. With nullEqualsEmpty, a null that became an empty or blank
// text counts as unchanged.
bool ValueChanged(const Variant& before, const Variant& after, bool nullEqualsEmpty = false);

// The group named in the two group messages: the related fiscal-tax code and its acronym.
std::string FiscalGroupText(const std::string& code, const std::string& acronym);

// Whether any of the three rates of presumed profit (VRALIQPRES, VRPERCADICIR, VRALIQIMPLCPR)
// of the tax is above 0: such a tax is not validated by the digital bookkeeping.
bool HasPresumedProfitRate(const TDataSet& tax);

}  // namespace ger::module
