/*
 * Turns the one-letter codes stored in a tax's fields into yes/no answers for the rules. Each test
 * is an exact comparison, so an empty or lower-case code gives false, and a letter has meaning
 * only within its field: "R" is a treatment in one and a discount target in another.
 */
#include "module/rules/tax_codes.h"

namespace ger::module {

bool Acrescido(std::string_view tratamento) { return tratamento == "A"; }
bool RetidoNaFonte(std::string_view tratamento) { return tratamento == "R"; }

bool AjusteContaReceber(std::string_view descontarEm) { return descontarEm == "A"; }
bool AjusteContaPagar(std::string_view descontarEm) { return descontarEm == "P"; }
bool DescontoNoDocumento(std::string_view descontarEm) { return descontarEm == "R"; }
// Wider than DescontoNoDocumento: "R" satisfies both tests, "N" only this one, "A" and "P"
// neither.
bool DescontoSobreValor(std::string_view descontarEm) {
  return descontarEm == "R" || descontarEm == "N";
}

bool OrgaoMunicipal(std::string_view orgao) { return orgao == "M"; }
bool ApuracaoPorPagamento(std::string_view formaApuracao) { return formaApuracao == "P"; }
bool SemPeriodo(std::string_view periodo) { return periodo == "S"; }
bool NoProduto(std::string_view visualizacao) { return visualizacao == "P"; }
bool NoCorpoDaNota(std::string_view visualizacao) { return visualizacao == "C"; }

}  // namespace ger::module
