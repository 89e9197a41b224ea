#pragma once
// The save methods of the remote data module. Each applies the whole delta of one client data
// set in one transaction and raises MethodError (after rolling back) when any change is refused.
// Every row a save inserts, changes or deletes is recorded in the history in the same
// transaction, as made by `user` (the name the desktop reports; may be empty).

#include <string>

#include "base/data_packet.h"
#include "sql/connection.h"

namespace ger::server {

// Taxes. Also copies the group settings to the other taxes of the same related-tax code, and
// deletes a tax's dependent rows with it (refused while another tax refers to it).
void setImposto(sql::Connection& db, const Delta& delta, const std::string& user);
void setBaseCalc(sql::Connection& db, const Delta& delta, const std::string& user);
void setBaseCalTpOp(sql::Connection& db, const Delta& delta, const std::string& user);
// Accounts by person type; every row must be of `personType` ("J", "F", "I" or "O").
void setPessoa(sql::Connection& db, const Delta& delta, const std::string& personType,
               const std::string& user);
// Assessment composition: an insert sets the member's CDIMPOSAPUR, a delete clears it.
void setImposApur(sql::Connection& db, const Delta& delta, const std::string& user);
// Company parameters: inserted or updated by tax and company; a pair without a row gets one
// from the first save that assumed there was none, and every other such save conflicts.
void setImposEmpre(sql::Connection& db, const Delta& delta, const std::string& user);

// Raises MethodError unless the tax exists; otherwise it cannot be deleted until the caller's
// transaction ends.
void requireTax(sql::Connection& db, const Variant& tax);

}  // namespace ger::server
