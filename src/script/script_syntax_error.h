#pragma once
// ScriptSyntaxError: a line of a script that cannot be read; its message says what is wrong.

#include <stdexcept>
#include <string>

namespace ger::script {

class ScriptSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ger::script
