/*
 * Supplies the fixed field tables and value tests that the tax record's events work from. A new
 * tax takes its starting values here; after a post, two field lists say what to compare and
 * ValueChanged judges each field. Nothing here touches a control, and the only state is constant
 * tables built on first use.
 */
#include "module/register/record_rules.h"

#include "dataset/data_set.h"
#include "dataset/field.h"

namespace ger::module {

namespace {

// An empty string counts as blank, like "  "; a null or a number does not, being no string.
bool isBlankText(const Variant& value) {
  if (value.type() != VarType::String) return false;
  return value.string().find_first_not_of(' ') == std::string::npos;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& NewTaxDefaults() {
  static const std::vector<std::pair<std::string, std::string>> defaults = {
      {"IDPRODNOTA", "P"},
      {"IDUTMUNIORIG", "N"},
      {"IDUTUFORIG", "N"},
      {"IDUTUFDEST", "N"},
      {"IDUTFAIXVLR", "N"},
      {"IDUTPARCDED", "N"},
      {"IDUTREDUBC", "N"},
      {"IDIMPORECUP", "N"},
      {"IDCONSISTENT", "N"},
      {"IDPREIMPENTR", "N"},
      {"IDUTALIQTPOPER", "N"},
      {"IDUTVRMENSBC", "N"},
      {"NRINSJURFORN", ""},
      {"IDACRPRODENTRNF", "N"},
      {"CDTRIBISSQN", "N"},
      {"IDUTVLRQTDEIMPO", "N"},
      {"IDUTFORMPADIMP", "N"},
      {"IDGRUPFISSRV", "N"},
      {"ID1UTREDUBC", "N"},
      {"IDIMPVALIDASPED", "N"},
      {"IDFORMAPUR", "C"},
      {"IDATUCCTBITIMP", "N"},
      {"IDCONTAIMPADIC", "N"},
      {"IDUTVRPAUTA", "N"},
      {"IDUTILPVRIMPBC", "N"},
      {"IDAPUIMPGERESN", "N"},
      {"IDUTRANGEMB", "N"},
      {"IDCONSPARFISIP", "S"},
      {"IDCONSVRIMPAG", "T"},
      {"IDCONTAPAGGUIA", "P"},
      {"IDNFFORAPERAPU", "I"},
      {"IDCALCBCMENSDIA", "M"},
      {"IDPERALIQDIFXML", "N"},
      {"DSESTCALCDIFAL", "N"},
      {"DSESTDIFALDENT", "N"},
  };
  return defaults;
}

std::string RangeRulesText(const std::vector<std::string>& ruleCodes) {
  std::string text;
  for (const std::string& code : ruleCodes) text += code + ", ";
  // Cuts the last separator: "10" and "20" give "10, 20, " and then "10, 20". An empty list stays
  // an empty text.
  if (text.size() >= 2) text.resize(text.size() - 2);
  return text;
}

const std::vector<std::string>& CollectionGroupFields() {
  static const std::vector<std::string> fields = {"IDORGARRECAD", "IDIMPORECUP", "IDFORMAPUR",
                                                  "IDCONSVRIMPAG"};
  return fields;
}

const std::vector<std::string>& ParameterGroupFields() {
  // cdsImpostoAfterPost picks out CDTIPOPERFATU by this exact name, so a rename must be made in
  // both places.
  static const std::vector<std::string> fields = {"VRALIQPRES", "VRPERCADICIR", "VRALIQIMPLCPR",
                                                  "VRLIMADICLCPR", "CDTIPOPERFATU"};
  return fields;
}

bool ValueChanged(const Variant& before, const Variant& after, bool nullEqualsEmpty) {
  // The leniency works one way: null to " " is no change, while " " to null goes on to the plain
  // comparison.
  if (nullEqualsEmpty && before.isNull() && (after.isNull() || isBlankText(after))) return false;
  return !(before == after);
}

std::string FiscalGroupText(const std::string& code, const std::string& acronym) {
  return code + " - " + acronym;
}

bool HasPresumedProfitRate(const TDataSet& tax) {
  // VRLIMADICLCPR is left out, so a limit alone does not count as a rate; nor do the zeros that
  // replace nulls before a post.
  for (const char* field : {"VRALIQPRES", "VRPERCADICIR", "VRALIQIMPLCPR"}) {
    if (tax.FieldByName(field)->AsFloat() > 0) return true;
  }
  return false;
}

}  // namespace ger::module
