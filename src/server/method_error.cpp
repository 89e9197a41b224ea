/*
 * The out-of-line destructor gives MethodError's vtable a single home.
 */
#include "server/method_error.h"

namespace ger::server {

MethodError::~MethodError() = default;

}  // namespace ger::server
