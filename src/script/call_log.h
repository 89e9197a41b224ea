#pragma once
// CallLog: the server calls the module made, in order, as its connection component reports
// them, for `expect call` and `expect no-call`.

#include <string>
#include <vector>

#include "script/script_value.h"

namespace ger::script {

struct ObservedCall {
  std::string method;
  // The arguments as values: texts, flags; a delta shows as the name `delta`.
  std::vector<ScriptValue> args;

  // METHOD ARG... as a script writes it.
  std::string describe() const;
};

class CallLog {
 public:
  void record(ObservedCall call) { m_calls.push_back(std::move(call)); }
  const std::vector<ObservedCall>& calls() const { return m_calls; }

 private:
  std::vector<ObservedCall> m_calls;
};

}  // namespace ger::script
