#pragma once
// The query of a tax's history of changes (table HISTORICO), shared by the server's
// GetHistorico and ger-db --history: the changes of the tax's own records and those that put
// a tax into, or took it out of, the tax's assessment composition, newest first.

#include <string>

#include "sql/connection.h"

namespace ger::sql {

// SELECT IDHISTORICO, DTHISTORICO, NMUSUARIO, NMTABELA, CDIMPOSTO, DSCHAVE, IDOPERACAO,
// DSALTERACAO ... ORDER BY IDHISTORICO DESC.
const std::string& historySelect();
Params historyParams(const std::string& tax);

}  // namespace ger::sql
