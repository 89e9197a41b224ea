/*
 * Checks a cache of query results held in memory, with no database behind it. Results are stored
 * under their SQL text and parameters, looked up the same way, and dropped when a table named in
 * the text is invalidated. Each test has its own cache, and gives its results different values
 * where it must tell one entry from another.
 */
#include "brv/local_cache.h"

#include <gtest/gtest.h>

namespace {

// One row with one column is enough: the value tells which stored entry a lookup returned.
ger::sql::ResultSet resultOf(const std::string& value) {
  ger::sql::ResultSet result;
  result.columns = {{"X", FieldType::String, 10}};
  result.rows = {{Variant(value)}};
  return result;
}

// A miss gives nullopt, so it cannot be mistaken for a hit that holds an empty text.
std::optional<std::string> found(const LocalCache& cache, const std::string& sql,
                                 const ger::sql::Params& params) {
  auto hit = cache.Find(sql, params);
  if (!hit) return std::nullopt;
  return hit->rows.at(0).at(0).toString();
}

TEST(LocalCacheTest, KeyedBySqlTextAndParameterValues) {
  LocalCache cache;
  const std::string sql = "SELECT NMEMPRESA FROM EMPRESA WHERE CDEMPRESA = :P_CDEMPRESA";
  cache.Store(sql, {{"P_CDEMPRESA", Variant("01")}}, resultOf("Matriz"));
  cache.Store(sql, {{"P_CDEMPRESA", Variant("02")}}, resultOf("Filial"));
  // Parameter names match without regard to letter case or a leading colon.
  EXPECT_EQ(found(cache, sql, {{":p_cdempresa", Variant("01")}}), "Matriz");
  EXPECT_EQ(found(cache, sql, {{"P_CDEMPRESA", Variant("02")}}), "Filial");
  EXPECT_EQ(found(cache, sql, {{"P_CDEMPRESA", Variant("03")}}), std::nullopt);
  // A null, an empty text and a number are different values.
  EXPECT_EQ(found(cache, sql, {{"P_CDEMPRESA", Variant()}}), std::nullopt);
  EXPECT_EQ(found(cache, sql, {{"P_CDEMPRESA", Variant("")}}), std::nullopt);
  EXPECT_EQ(found(cache, sql, {{"P_CDEMPRESA", Variant(1)}}), std::nullopt);
  // The SQL text is compared exactly, so one trailing blank makes it another lookup.
  EXPECT_EQ(found(cache, sql + " ", {{"P_CDEMPRESA", Variant("01")}}), std::nullopt);

  // Parameters given in another order are the same lookup.
  const std::string two = "SELECT 1 FROM IMPOSTO WHERE A = :A AND B = :B";
  cache.Store(two, {{"A", Variant("1")}, {"B", Variant("2")}}, resultOf("ab"));
  EXPECT_EQ(found(cache, two, {{"B", Variant("2")}, {"A", Variant("1")}}), "ab");
  // Order is free, but each value stays tied to its name: A=2, B=1 is not the stored A=1, B=2.
  EXPECT_EQ(found(cache, two, {{"A", Variant("2")}, {"B", Variant("1")}}), std::nullopt);
}

TEST(LocalCacheTest, InvalidatedByTableNameAsAWholeWord) {
  LocalCache cache;
  const std::string onImposto = "SELECT CDIMPOSTO FROM IMPOSTO WHERE CDIMPOSTO = :P";
  const std::string onImposEmpre = "SELECT CDIMPOSTO FROM IMPOSEMPRE";
  const std::string onBoth = "SELECT I.NMIMPOSTO FROM imposto I JOIN BASECALC B ON 1 = 1";
  for (const std::string& sql : {onImposto, onImposEmpre, onBoth}) {
    cache.Store(sql, {}, resultOf(sql));
  }
  // BASECALC stands only in the join of the third text, so a table counts wherever the statement
  // names it, not just after FROM.
  cache.Invalidate({"BASECALC"});
  EXPECT_TRUE(cache.Find(onImposto, {}));
  EXPECT_TRUE(cache.Find(onImposEmpre, {}));
  EXPECT_FALSE(cache.Find(onBoth, {}));

  // "IMPOSTO" is not a part of "CDIMPOSTO" or "IMPOSEMPRE".
  cache.Store(onBoth, {}, resultOf("again"));
  // Letter case is ignored on both sides: "Imposto" matches IMPOSTO in one text and imposto in the
  // other.
  cache.Invalidate({"Imposto"});
  EXPECT_FALSE(cache.Find(onImposto, {}));
  EXPECT_FALSE(cache.Find(onBoth, {}));
  EXPECT_TRUE(cache.Find(onImposEmpre, {}));
}

TEST(LocalCacheTest, BoundedAndSwitchable) {
  // With room for two, storing C drops A, the first one stored.
  LocalCache cache(2);
  cache.Store("A", {}, resultOf("a"));
  cache.Store("B", {}, resultOf("b"));
  cache.Store("C", {}, resultOf("c"));
  EXPECT_FALSE(cache.Find("A", {}));
  EXPECT_EQ(found(cache, "B", {}), "b");
  EXPECT_EQ(found(cache, "C", {}), "c");

  cache.SetEnabled(false);
  EXPECT_FALSE(cache.Find("B", {}));
  cache.Store("D", {}, resultOf("d"));
  EXPECT_FALSE(cache.Find("D", {}));
  cache.SetEnabled(true);
  // B was held before the switch went off, so this miss shows that switching off empties the cache
  // and does not merely hide it.
  EXPECT_FALSE(cache.Find("B", {}));
}

}  // namespace
