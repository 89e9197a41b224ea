/*
 * Words a call as its method followed by each argument, space separated.
 */
#include "script/call_log.h"

namespace ger::script {

std::string ObservedCall::describe() const {
  std::string out = method;
  for (const ScriptValue& arg : args) out += " " + arg.describe();
  return out;
}

}  // namespace ger::script
