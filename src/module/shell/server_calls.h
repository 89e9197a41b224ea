#pragma once
// The two patterns every server call of the register follows: a fetch whose checked packet
// replaces a client data set's content, and the save of a list's pending changes.

#include <string>
#include <vector>

#include "rpc/message.h"

class TClientDataSet;
class TNetConnection;

namespace ger::module {

// Calls a fetch method through the connection, passes the result through the result check and
// loads the packet into dataSet. With quiet, the data set's controls are disabled around the
// load. A failure raises and leaves the data set as it was.
void FetchInto(TNetConnection& connection, TClientDataSet& dataSet, const std::string& method,
               const std::vector<ger::rpc::Argument>& args = {}, bool quiet = false);

// Saves dataSet's pending changes: only when it has any, sends the delta with method, checks
// the result, merges the change log and tells the local cache that table changed. If any step
// raises, the pending changes are cancelled and the error goes on.
void SaveChanges(TNetConnection& connection, TClientDataSet& dataSet, const std::string& method,
                 const std::string& table);

}  // namespace ger::module
