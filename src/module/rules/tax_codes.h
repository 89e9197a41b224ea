#pragma once
// What the codes of the tax record mean to the register's rules. A rule that depends on a
// choice tests the choice's code here, never the position of the item that shows it; each
// code is one of its field's codes in the coded-field table (coded_fields.h) or one of its
// radio group's values.

#include <string_view>

namespace ger::module {

// Treatment on documents (IDTRATIMPO).
bool Acrescido(std::string_view tratamento);      // "A": added to the document
bool RetidoNaFonte(std::string_view tratamento);  // "R": withheld at source

// Where a tax withheld at source is discounted (IDDESCRFONTE).
bool AjusteContaReceber(std::string_view descontarEm);   // "A"
bool AjusteContaPagar(std::string_view descontarEm);     // "P"
bool DescontoNoDocumento(std::string_view descontarEm);  // "R": the document
// The document or the invoice value ("R", "N"): the tax is computed over a tax's value.
bool DescontoSobreValor(std::string_view descontarEm);

// Collecting agency (IDORGARRECAD): "M", the municipality.
bool OrgaoMunicipal(std::string_view orgao);
// Assessment date (IDFORMAPUR): "P", the payment date.
bool ApuracaoPorPagamento(std::string_view formaApuracao);
// Period of the calculation base (IDCALCBCMENSDIA): "S", none.
bool SemPeriodo(std::string_view periodo);
// Where the tax is shown (IDPRODNOTA): "P" on the product, "C" on the invoice's body.
bool NoProduto(std::string_view visualizacao);
bool NoCorpoDaNota(std::string_view visualizacao);

}  // namespace ger::module
