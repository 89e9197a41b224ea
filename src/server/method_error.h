#pragma once
// A method that refuses what it was asked (a conflicting save, an unknown field, a value that
// does not fit): the message goes back to the client as the error of the result, and whatever
// the method changed is rolled back.

#include <string>

#include "base/exceptions.h"

namespace ger::server {

class MethodError : public Exception {
 public:
  using Exception::Exception;
  ~MethodError() override;
};

}  // namespace ger::server
