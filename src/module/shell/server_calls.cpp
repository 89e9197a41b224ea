#include "module/shell/server_calls.h"

#include "brv/borvane.h"
#include "brv/consiste.h"
#include "brv/net_connection.h"
#include "data/client_data_set.h"

namespace ger::module {

namespace {

// Re-enables a data set's controls however the load ends.
class ControlsDisabled {
 public:
  explicit ControlsDisabled(TClientDataSet& dataSet) : m_dataSet(dataSet) {
    m_dataSet.DisableControls();
  }
  ~ControlsDisabled() { m_dataSet.EnableControls(); }
  ControlsDisabled(const ControlsDisabled&) = delete;
  ControlsDisabled& operator=(const ControlsDisabled&) = delete;

 private:
  TClientDataSet& m_dataSet;
};

}  // namespace

void FetchInto(TNetConnection& connection, TClientDataSet& dataSet, const std::string& method,
               const std::vector<ger::rpc::Argument>& args, bool quiet) {
  // The packet is checked before the data set is touched, so a failure leaves it as it was.
  DataPacket packet = CheckResultServ(connection.AppServer().Call(method, args), true, 0);
  if (quiet) {
    ControlsDisabled guard(dataSet);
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
