#pragma once
// GetHistorico: the history of changes of one tax, newest first.

#include <string>

#include "server/packet_query.h"

namespace ger::server {

// IDHISTORICO, DTHISTORICO, NMUSUARIO, NMTABELA, CDIMPOSTO, DSCHAVE, IDOPERACAO, DSALTERACAO.
const PacketLayout& historicoLayout();

// The rows of sql::historySelect for the tax.
PacketFetch historicoFetch(const std::string& tax);

}  // namespace ger::server
