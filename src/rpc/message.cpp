/*
 * Named factories set the kind of a result and move their argument into the member that kind uses;
 * error and plain texts share one string, so only the kind tells them apart.
 */
#include "rpc/message.h"

namespace ger::rpc {

MethodResult MethodResult::packets(std::vector<DataPacket> data) {
  MethodResult r;
  r.m_kind = Kind::Packets;
  r.m_data = std::move(data);
  return r;
}

MethodResult MethodResult::packet(DataPacket data) {
  std::vector<DataPacket> list;
  list.push_back(std::move(data));
  return packets(std::move(list));
}

MethodResult MethodResult::failure(std::string message) {
  MethodResult r;
  r.m_kind = Kind::Error;
  r.m_text = std::move(message);
  return r;
}

MethodResult MethodResult::text(std::string value) {
  MethodResult r;
  r.m_kind = Kind::Text;
  r.m_text = std::move(value);
  return r;
}

}  // namespace ger::rpc
