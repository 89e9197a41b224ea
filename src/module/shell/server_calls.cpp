#include "module/shell/server_calls.h"

#include "base/scope_exit.h"
#include "brv/borvane.h"
#include "brv/consiste.h"
#include "brv/net_connection.h"
#include "dataset/client_data_set.h"

namespace ger::module {

void FetchInto(TNetConnection& connection, TClientDataSet& dataSet, const std::string& method,
               const std::vector<ger::rpc::Argument>& args, bool quiet) {
  // The packet is checked before the data set is touched, so a failure leaves it as it was.
  DataPacket packet = CheckResultServ(connection.AppServer().Call(method, args), true, 0);
  if (quiet) {
    dataSet.DisableControls();
    // The controls come back however the load ends.
    const ScopeExit enableControls([&dataSet] { dataSet.EnableControls(); });
    dataSet.SetData(std::move(packet));
  } else {
    dataSet.SetData(std::move(packet));
  }
}

void SaveChanges(TNetConnection& connection, TClientDataSet& dataSet, const std::string& method,
                 const std::string& table) {
  if (dataSet.ChangeCount() <= 0) return;
  try {
    CheckResultServ(connection.AppServer().Call(method, {dataSet.Delta()}), true, 0);
    dataSet.MergeChangeLog();
    AtualizaLocalCache({table});
  } catch (...) {
    dataSet.CancelUpdates();
    throw;
  }
}

}  // namespace ger::module
