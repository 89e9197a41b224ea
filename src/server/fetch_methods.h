#pragma once
// The fetch methods of the remote data module: each reads the database and answers one packet
// (or, for the two sequence methods, the next number as text). Names derived by joins are filled
// in here. Arguments are used as the client sends them (codes are neither trimmed nor padded).

#include <string>

#include "base/data_packet.h"
#include "server/packet_query.h"
#include "sql/connection.h"

namespace ger::server {

// The packet fetches as definitions (SQL text, parameter values, layout), one per method; the
// remote data module streams them straight into the reply (queryPacketReplyFrame), and
// queryPacket answers one as a DataPacket.
PacketFetch impostoFetch();
// The SELECT of the tax record's fields with their joined names, over IMPOSTO as I, ended by
// `tail` (a WHERE and ORDER BY of the caller's).
std::string impostoSelect(const std::string& tail);
// The same for the person-type account rows (CCTBIMPFORN as P) and the calculation-base rows
// (BASECALC as B).
std::string pessoaSelect(const std::string& tail);
std::string baseCalcSelect(const std::string& tail);
PacketFetch imposApurFetch(const std::string& tax);
PacketFetch paramGeralFetch();
PacketFetch baseCalcFetch(const std::string& tax, const std::string& kind);
PacketFetch baseCalTpOpFetch(const std::string& operationType, const std::string& direction,
                             const std::string& tax);
// The tax's row of accounts for a person type ("J", "F", "I" or "O").
PacketFetch pessoaFetch(const std::string& tax, const std::string& personType);
PacketFetch imposEmpreFetch(const std::string& company);
// Mode "T": every adjustment type of the kind; any other mode: the one code. Raises
// MethodError for a kind other than "R" or "P".
PacketFetch tipoAjusteFetch(const std::string& code, const std::string& mode,
                            const std::string& kind);
PacketFetch procEncargoFetch(const std::string& tax, const std::string& charge);
PacketFetch validaRangeFetch(const std::string& tax);

// The condition of a calculation-base row by which duplicates are recognised.
struct BaseCalcCondition {
  std::string otherTax, cfop, cst, fiscalCode, tax, sequence, company;
};
DataPacket getVerifOutrosImpo(sql::Connection& db, const BaseCalcCondition& row);

struct BaseCalcTpOpCondition {
  std::string cst, cfop, fiscalCode, tax, sequence, direction, operationType, otherTax, company;
};
DataPacket getVerifImpTpOp(sql::Connection& db, const BaseCalcTpOpCondition& row);

DataPacket getValidaRange(sql::Connection& db, const std::string& tax);

// The next sequence numbers, zero-filled. Raise MethodError when every number is taken.
std::string prxBaseCalc(sql::Connection& db, const std::string& tax);
// `key` is the direction, operation type and tax joined ("S0101").
std::string getProxCdBaCalTpOp(sql::Connection& db, const std::string& key);

}  // namespace ger::server
