#pragma once
// GetHistorico: the history of changes of one tax, newest first.

#include <string>

#include "server/packet_query.h"

namespace ger::server {

// IDHISTORICO, DTHISTORICO, NMUSUARIO, NMTABELA, CDIMPOSTO, DSCHAVE, IDOPERACAO, DSALTERACAO.
const PacketLayout& historicoLayout();

// The changes of the tax's own records and the changes that put a tax into, or took it out of,
// the tax's assessment composition.
PacketFetch historicoFetch(const std::string& tax);

}  // namespace ger::server
