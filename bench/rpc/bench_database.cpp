/*
 * Builds the benchmark database in three steps: schema, demonstration data, then copies of the tax
 * with code 03 under free codes. The copy is one INSERT ... SELECT assembled from the schema's own
 * column list, so a column added there is copied too. All copies are committed together.
 */
#include "bench_database.h"

#include <string>

#include "sql/demo/demo_data.h"
#include "sql/schema.h"
#include "sql/transaction.h"

namespace ger::bench {

void prepareBenchDatabase(ger::sql::Connection& db, int taxes) {
  ger::sql::createSchema(db);
  ger::sql::loadDemoData(db);
  std::string columns, values;
  for (const ger::sql::ColumnDef& c : ger::sql::findTable("IMPOSTO")->columns) {
    columns += (columns.empty() ? "" : ", ") + c.name;
    values += (values.empty() ? "" : ", ") + (c.name == "CDIMPOSTO" ? std::string(":P_CODE") : c.name);
  }
  const std::string copy = "INSERT INTO IMPOSTO (" + columns + ") SELECT " + values +
                           " FROM IMPOSTO WHERE CDIMPOSTO = '03'";
  ger::sql::Transaction transaction(db);
  int count = static_cast<int>(db.query("SELECT CDIMPOSTO FROM IMPOSTO").rows.size());
  // Codes "00".."99", then, past 100 taxes, codes with a letter first: the free ones take
  // copies until the count is reached.
  const char symbols[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // n = 100 gives "A0", 135 gives "AZ" and 136 gives "B0". At n = 1036 the first symbol would pass
  // "Z", so the loop ends there even if the count is not reached.
  for (int n = 0; n < 36 * 36 && count < taxes; ++n) {
    const int first = n < 100 ? n / 10 : 10 + (n - 100) / 36;
    const int second = n < 100 ? n % 10 : (n - 100) % 36;
    if (first >= 36) break;
    const ger::sql::Params key = {{"P_CODE", std::string{symbols[first], symbols[second]}}};
    if (!db.query("SELECT 1 FROM IMPOSTO WHERE CDIMPOSTO = :P_CODE", key).empty()) continue;
    db.execute(copy, key);
    ++count;
  }
  transaction.commit();
}

}  // namespace ger::bench
