/*
 * Holds the fixed list of tax-to-tax references that the reference rules walk through.
 */
#include "sql/check/tax_references.h"

namespace ger::check {

std::span<const TaxReference> taxReferences() {
  // Static storage is required because the returned span only points at the array. CDIMPOSAPUR
  // alone has selfIsError true, which also makes checkTaxReferences test for nested groups.
  static const TaxReference kReferences[] = {
      {"CDIMPOSTRIB", "Imposto para Subst. Tributária", false, "tshFormulario"},
      {"CDIMPCARGATRIB", "Imposto para Carga Tributária", false, "tshFormulario"},
      {"CDLUCROPRESUMI", "Imposto para Lucro Presumido", false, "tshFormulario"},
      {"CDIMPOSREGNORMA", "Imposto para Regime Normal", false, "tshFormulario"},
      {"CDIMPOBASERET", "Cálculo sobre o valor do imposto", false, "tshFormulario"},
      {"CDIMPOSAPUR", "Impostos para Apuração", true, "tshImposApur"},
  };
  return kReferences;
}

}  // namespace ger::check
