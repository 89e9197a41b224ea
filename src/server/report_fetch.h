#pragma once
// The data of the printed list of taxes, fetched in one call: the taxes of a code range with
// their joined names, and, when asked, their person-type accounts and calculation base.

#include <string>
#include <vector>

#include "base/data_packet.h"
#include "sql/connection.h"

namespace ger::server {

// The options of GetRelImposto as the client sends them.
struct RelImpostoQuery {
  std::string order;     // "N" orders by name, anything else by code
  std::string codeFrom;  // first code of the range; empty: from the first tax
  std::string codeTo;    // last code of the range; empty: to the last tax
  std::string sections;  // letters of the sections wanted: "C" accounts, "B" calculation base
};

// Three packets: the taxes in the layout of GetImposto, in the order asked; the person-type
// account rows of those taxes (empty unless "C" is asked), by tax and person type; their
// calculation-base rows of both kinds (empty unless "B" is asked), by tax, kind and sequence.
std::vector<DataPacket> getRelImposto(sql::Connection& db, const RelImpostoQuery& query);

}  // namespace ger::server
