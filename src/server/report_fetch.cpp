/*
 * Fetches the three packets of the tax report by adding a code range and an ORDER BY to SELECTs
 * shared with the layouts they fill. rangeCondition() and rangeParams() apply the same emptiness
 * tests, so that each parameter named in the SQL is bound and no other; they must change together.
 * The client's codes reach the database only as bound values, and its order only picks between
 * fixed texts.
 */
#include "server/report_fetch.h"

#include "server/fetch_methods.h"
#include "server/packet_fields.h"
#include "server/packet_query.h"

namespace ger::server {

namespace {

// The condition on `column` that keeps the codes of the range; an open side adds nothing, so
// that no bound value has to stand for "every code".
std::string rangeCondition(const std::string& column, const RelImpostoQuery& query) {
  std::string condition;
  if (!query.codeFrom.empty()) condition += column + " >= :P_DE";
  if (!query.codeTo.empty()) condition += (condition.empty() ? "" : " AND ") + column + " <= :P_ATE";
  // The text stands between a SELECT and its ORDER BY, hence the spaces at both ends. With only
  // codeFrom given, the result is " WHERE I.CDIMPOSTO >= :P_DE "; with neither side, a single
  // space.
  return condition.empty() ? " " : " WHERE " + condition + " ";
}

sql::Params rangeParams(const RelImpostoQuery& query) {
  sql::Params params;
  if (!query.codeFrom.empty()) params.push_back({"P_DE", query.codeFrom});
  if (!query.codeTo.empty()) params.push_back({"P_ATE", query.codeTo});
  return params;
}

// A letter counts wherever it stands, in upper case only: "CB" and "BC" ask for the same sections.
bool wants(const RelImpostoQuery& query, char section) {
  return query.sections.find(section) != std::string::npos;
}

DataPacket emptyPacket(const PacketLayout& layout) {
  DataPacket packet;
  packet.fields = layout.fields;
  return packet;
}

DataPacket taxes(sql::Connection& db, const RelImpostoQuery& query) {
  // The code breaks ties between taxes of equal name, so their order is settled.
  const std::string order = query.order == "N" ? "ORDER BY I.NMIMPOSTO, I.CDIMPOSTO"
                                              : "ORDER BY I.CDIMPOSTO";
  return queryPacket(db, impostoSelect(rangeCondition("I.CDIMPOSTO", query) + order),
                     rangeParams(query), impostoLayout());
}

DataPacket personTypeAccounts(sql::Connection& db, const RelImpostoQuery& query) {
  return queryPacket(db,
                     pessoaSelect(rangeCondition("P.CDIMPOSTO", query) +
                                  "ORDER BY P.CDIMPOSTO, P.IDTPIJURIMPO"),
                     rangeParams(query), pessoaLayout());
}

DataPacket calculationBase(sql::Connection& db, const RelImpostoQuery& query) {
  return queryPacket(db,
                     baseCalcSelect(rangeCondition("B.CDIMPOSTO", query) +
                                    "ORDER BY B.CDIMPOSTO, B.IDTIPOBCALC, B.NRSEQUBCALC"),
                     rangeParams(query), baseCalcLayout());
}

}  // namespace

std::vector<DataPacket> getRelImposto(sql::Connection& db, const RelImpostoQuery& query) {
  std::vector<DataPacket> packets;
  packets.push_back(taxes(db, query));
  // A section not asked for still takes its place, with its fields and no rows, so that the
  // calculation base is the third packet in every answer.
  packets.push_back(wants(query, 'C') ? personTypeAccounts(db, query)
                                      : emptyPacket(pessoaLayout()));
  packets.push_back(wants(query, 'B') ? calculationBase(db, query)
                                      : emptyPacket(baseCalcLayout()));
  return packets;
}

}  // namespace ger::server
