#pragma once
// The rows of the demonstration data, table by table, kept apart from the code that stores them.

#include <map>
#include <string>
#include <vector>

#include "base/variant.h"

namespace ger::sql::demo {

// One row: column name to value; columns left out are stored as null.
using DemoRow = std::map<std::string, Variant>;

struct DemoTable {
  std::string table;
  std::vector<DemoRow> rows;
};

// The chart-of-accounts picture "9.9.9.99.999" stored without its literals: the lengths of the
// codes of each level. An account of the last level is complete (analytic).
inline constexpr int kAccountLevelLengths[] = {1, 2, 3, 5, 8};

// Codes of the tax agencies among the suppliers (FORNECEDOR).
inline constexpr const char* kSupplierReceitaFederal = "000001";
inline constexpr const char* kSupplierSefazSP = "000002";
inline constexpr const char* kSupplierSefazMG = "000003";
inline constexpr const char* kSupplierPrefeitura = "000004";
inline constexpr const char* kSupplierInss = "000005";

// The suppliers, and the document number (CNPJ or CPF, digits only) of one of them.
std::vector<DemoRow> suppliers();
std::string supplierDocument(const std::string& supplier);

// The taxes (table IMPOSTO) and the accounts they use.
std::vector<DemoRow> taxes();
std::vector<DemoRow> accounts();

// Every table of the demonstration set, in loading order.
std::vector<DemoTable> demoTables();

}  // namespace ger::sql::demo
