/*
 * Gives each thread one parser, built on its first call.
 */
#include "rpc/in_place_parse_p.h"

namespace ger::rpc::detail {

InPlaceParser& threadParser() {
  thread_local InPlaceParser parser;
  return parser;
}

}  // namespace ger::rpc::detail
