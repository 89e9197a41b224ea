#pragma once
// The fields of every packet the remote data module sends, in the order the receiving client
// data sets declare them, and the display names each save ignores (they are derived by joins).

#include <string>
#include <vector>

#include "base/data_packet.h"

namespace ger::server {

// A packet's layout: its fields, which of them are names joined in for display, and where its
// rows are stored: the table, and the fields that name a row of it (for messages about a
// stored row).
struct PacketLayout {
  std::vector<FieldDef> fields;
  std::vector<std::string> displayNames;
  std::string table;
  std::vector<std::string> keyFields;

  bool isDisplayName(const std::string& field) const;
};

const PacketLayout& impostoLayout();          // GetImposto / SetImposto
const PacketLayout& imposApurLayout();        // GetImposApur / SetImposApur
const PacketLayout& paramGeralLayout();       // GetParamGeral
const PacketLayout& baseCalcLayout();         // GetBaseCalc / SetBaseCalc
const PacketLayout& baseCalcTpOpLayout();     // GetBaseCalTpOp / SetBaseCalTpOp
const PacketLayout& pessoaLayout();           // GetPess... / SetPess... (accounts by person type)
const PacketLayout& imposEmpreLayout();       // GetImposEmpre / SetImposEmpre
const PacketLayout& procEncargoLayout();      // GetProcEncargo
const PacketLayout& verifOutrosImpoLayout();  // GetVerifOutrosImpo
const PacketLayout& verifImpTpOpLayout();     // GetVerifImpTpOp
const PacketLayout& validaRangeLayout();      // GetValidaRange
// GetTipoAjReceber: the code and description columns of kind "R" (receivable) or "P" (payable).
const PacketLayout& tipoAjusteLayout(bool receivable);

}  // namespace ger::server
