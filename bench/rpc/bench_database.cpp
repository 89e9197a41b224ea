#include "bench_database.h"

#include <cstdio>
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
  // Codes "00".."99": the free ones take copies until the count is reached.
  for (int n = 0; n < 100 && count < taxes; ++n) {
    char code[8];
    std::snprintf(code, sizeof code, "%02d", n);
    const ger::sql::Params key = {{"P_CODE", std::string(code)}};
    if (!db.query("SELECT 1 FROM IMPOSTO WHERE CDIMPOSTO = :P_CODE", key).empty()) continue;
    db.execute(copy, key);
    ++count;
  }
  transaction.commit();
}

}  // namespace ger::bench
