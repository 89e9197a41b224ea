/*
 * Turns requests and replies into JSON text or framed messages, and back. The encoders hand a
 * lambda to writeMessage, which owns the buffer, the room for the header and the size check, while
 * the write functions only emit JSON in order. Decoding tries a streaming reader first; when that
 * returns false, the text is parsed into a document whose members are checked one at a time, each
 * failed check raising a DecodeError with its own words.
 */
#include "rpc/message_codec.h"

#include <stdexcept>

#include "rpc/codec_error.h"
#include "rpc/frame.h"
#include "rpc/json_values_p.h"
#include "rpc/reply_reader_p.h"
#include "rpc/request_reader_p.h"

namespace ger::rpc {

namespace {

using detail::JsonWriter;

void writeString(JsonWriter& w, const std::string& s) {
  w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
}

void writeId(JsonWriter& w, const std::optional<std::int64_t>& id) {
  w.Key("id");
  if (id) {
    w.Int64(*id);
  } else {
    // The member is written even without an id; readId takes null and absent alike, so both come
    // back as no id.
    w.Null();
  }
}

// Takes the parts by reference, so a frame can be written from them without first building a
// Request. Each Key must be followed by exactly one value: the writer picks the separator from the
// parity of its count, nothing before "id" (0), a colon before its value (1), a comma before
// "server" (2).
void writeRequest(JsonWriter& w, const std::optional<std::int64_t>& id, const std::string& server,
                  const std::string& method, const std::vector<Argument>& args,
                  const std::optional<std::string>& key, const std::optional<std::string>& user) {
  w.StartObject();
  writeId(w, id);
  w.Key("server");
  writeString(w, server);
  w.Key("method");
  writeString(w, method);
  w.Key("args");
  w.StartArray();
  for (const Argument& arg : args) {
    if (const auto* s = std::get_if<std::string>(&arg)) {
      writeString(w, *s);
    } else if (const auto* b = std::get_if<bool>(&arg)) {
      w.Bool(*b);
    } else {
      // Delta is the one alternative left after string and bool. A fourth type added to Argument
      // needs its own branch, or std::get throws here.
      detail::writeDelta(w, std::get<Delta>(arg));
    }
  }
  w.EndArray();
  // An absent key or user is left out, not written as null. An empty string counts as present and
  // is written as "".
  if (key) {
    w.Key("key");
    writeString(w, *key);
  }
  if (user) {
    w.Key("user");
    writeString(w, *user);
  }
  w.EndObject();
}

void writeRequest(JsonWriter& w, const Request& r) {
  writeRequest(w, r.id, r.server, r.method, r.args, r.key, r.user);
}

// {"id":ID,"result":R} around the result that `writeResult` writes.
template <class WriteResult>
void writeReplyEnvelope(JsonWriter& w, const std::optional<std::int64_t>& id,
                        WriteResult writeResult) {
  w.StartObject();
  writeId(w, id);
  w.Key("result");
  // Must write exactly one value, or the separators that follow come out wrong.
  writeResult();
  w.EndObject();
}

// {"ok":true,"data":[...]} around the packets that `writePackets` writes.
template <class WritePackets>
void writePacketsResult(JsonWriter& w, WritePackets writePackets) {
  w.StartObject();
  w.Key("ok");
  w.Bool(true);
  w.Key("data");
  w.StartArray();
  // May write nothing: the result is then "data":[], the answer of a save.
  writePackets();
  w.EndArray();
  w.EndObject();
}

void writeReply(JsonWriter& w, const Reply& reply) {
  writeReplyEnvelope(w, reply.id, [&] {
    const MethodResult& r = reply.result;
    // The reader tells the kinds apart by shape: a bare string is Text, an object is Error or
    // Packets according to "ok".
    switch (r.kind()) {
      case MethodResult::Kind::Text:
        writeString(w, r.string());
        break;
      case MethodResult::Kind::Error:
        w.StartObject();
        w.Key("ok");
        w.Bool(false);
        w.Key("error");
        writeString(w, r.error());
        w.EndObject();
        break;
      case MethodResult::Kind::Packets:
        writePacketsResult(w, [&] {
          for (const DataPacket& p : r.data()) detail::writePacket(w, p);
        });
        break;
    }
  });
}

// Writes a message into `out` (its capacity reused), with room for the frame header in front
// when `framed`. On an exception `out` is left empty.
template <class Write>
void writeMessage(bool framed, Write write, std::string& out) {
  // The text is written behind the room for the header, so that the frame is never copied
  // to be sent in one write.
  JsonWriter writer(framed ? kFrameHeaderSize : 0, std::move(out));
  // A moved-from string holds unspecified content. Clearing it is what leaves `out` empty when
  // write() or the size check throws; the old capacity is then lost with the local buffer.
  out.clear();
  write(writer);
  std::string text = writer.take();
  if (framed) {
    // The text includes the header room, which does not count towards the limit: a body of exactly
    // kMaxFrameSize passes. The check stands before the cast to 32 bits, which would silently cut
    // a longer length. Unframed messages have no limit here.
    const std::size_t body = text.size() - kFrameHeaderSize;
    if (body > kMaxFrameSize) {
      throw EncodeError("A mensagem tem " + std::to_string(body) +
                        " bytes e excede o limite de 16 MiB do protocolo.");
    }
    // The header goes in last, over the zeroed room, because the body's length is known only now.
    putFrameHeader(text.data(), static_cast<std::uint32_t>(body));
  }
  // Gives the buffer back to the caller, whose next call with the same string reuses its capacity.
  out = std::move(text);
}

template <class Write>
std::string writeMessage(bool framed, Write write) {
  std::string out;
  writeMessage(framed, write, out);
  return out;
}

// Null when the member is absent, so callers test presence and type in one condition. The pointer
// leads into the document and is valid only as long as that is.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
  auto it = object.FindMember(name);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// The text of a member's string value, refused when it is not clean.
std::string memberText(const rapidjson::Value& v, const char* name) {
  // The subject is a lambda because cleanText calls it only on a fault; a clean text costs no
  // message building.
  return detail::cleanText(v, [&] { return std::string("O valor de \"") + name + "\""; });
}

// The id of a message: an integer, null or absent.
std::optional<std::int64_t> readId(const rapidjson::Value& object, bool& valid) {
  // `valid` is separate because an empty result already means null or absent. 5 is accepted; 5.0,
  // "5" and 9223372036854775808 (one past the largest int64) set it to false.
  valid = true;
  const rapidjson::Value* id = member(object, "id");
  if (!id || id->IsNull()) return std::nullopt;
  if (id->IsInt64()) return id->GetInt64();
  valid = false;
  return std::nullopt;
}

// The members of a request after its id, into `request`.
void readRequestMembers(const rapidjson::Value& doc, Request& request) {
  // Comes before the members are read: member() returns a single match, so a second "method" or
  // "key" would otherwise go unnoticed.
  detail::refuseRepeatedMembers(doc, [] { return std::string("A requisição"); });
  const rapidjson::Value* server = member(doc, "server");
  if (!server || !server->IsString()) throw DecodeError("A requisição não informa o servidor (\"server\").");
  request.server = memberText(*server, "server");
  const rapidjson::Value* method = member(doc, "method");
  if (!method || !method->IsString()) throw DecodeError("A requisição não informa o método (\"method\").");
  request.method = memberText(*method, "method");
  // Null counts as absent for "key" and "user", while "server", "method" and "args" are required
  // and refuse it.
  if (const rapidjson::Value* key = member(doc, "key"); key && !key->IsNull()) {
    if (!key->IsString()) throw DecodeError("A chave de acesso (\"key\") deve ser um texto.");
    request.key = memberText(*key, "key");
  }
  if (const rapidjson::Value* user = member(doc, "user"); user && !user->IsNull()) {
    if (!user->IsString()) throw DecodeError("O nome do usuário (\"user\") deve ser um texto.");
    request.user = memberText(*user, "user");
  }
  const rapidjson::Value* args = member(doc, "args");
  if (!args || !args->IsArray()) throw DecodeError("A requisição não traz a lista de argumentos (\"args\").");
  request.args.reserve(args->Size());
  for (rapidjson::SizeType i = 0; i < args->Size(); ++i) {
    const rapidjson::Value& a = (*args)[i];
    // Messages count arguments from 1: i = 1 is reported as "Argumento 2".
    const auto where = [&] { return "Argumento " + std::to_string(i + 1); };
    if (a.IsString()) {
      request.args.emplace_back(
          detail::cleanText(a, [&] { return "O valor do argumento " + std::to_string(i + 1); }));
    } else if (a.IsBool()) {
      request.args.emplace_back(a.GetBool());
    } else if (a.IsObject()) {
      request.args.emplace_back(detail::readDelta(a, where() + ": delta inválido"));
    } else {
      // Reached by numbers, null and arrays.
      throw DecodeError(where() + ": tipo inválido (são aceitos texto, booleano ou delta).");
    }
  }
}

}  // namespace

namespace detail {

Request decodeRequestDocument(std::string_view json) {
  rapidjson::Document doc;
  // The document's strings point into this buffer, so neither leaves the function; the request
  // gets its own copies of the texts.
  std::string buffer;
  detail::parseDocument(doc, json, buffer);
  if (!doc.IsObject()) throw DecodeError("A requisição não é um objeto JSON.");
  bool idValid = true;
  Request request;
  // Read before the other members, so that the errors they raise can carry it.
  request.id = readId(doc, idValid);
  if (!idValid) throw DecodeError("O \"id\" da requisição deve ser um número inteiro.");
  try {
    readRequestMembers(doc, request);
  } catch (const DecodeError& e) {
    // Raises the same message again with the id attached, so the failure can be matched to its
    // call: a request with id 7 and no "method" fails with id 7.
    throw DecodeError(e.Message(), request.id);
  }
  return request;
}

}  // namespace detail

std::string encodeRequest(const Request& request) {
  return writeMessage(false, [&](JsonWriter& w) { writeRequest(w, request); });
}

std::string encodeReply(const Reply& reply) {
  return writeMessage(false, [&](JsonWriter& w) { writeReply(w, reply); });
}

std::string encodeRequestFrame(const Request& request) {
  return writeMessage(true, [&](JsonWriter& w) { writeRequest(w, request); });
}

std::string encodeRequestFrame(std::int64_t id, const std::string& server, const std::string& method,
                               const std::vector<Argument>& args,
                               const std::optional<std::string>& key,
                               const std::optional<std::string>& user) {
  std::string frame;
  encodeRequestFrame(id, server, method, args, key, user, frame);
  return frame;
}

// `frame` is emptied before the other arguments are read, so none of them may refer to it. It ends
// up empty if encoding fails.
void encodeRequestFrame(std::int64_t id, const std::string& server, const std::string& method,
                        const std::vector<Argument>& args, const std::optional<std::string>& key,
                        const std::optional<std::string>& user, std::string& frame) {
  writeMessage(true, [&](JsonWriter& w) { writeRequest(w, id, server, method, args, key, user); },
               frame);
}

std::string encodeReplyFrame(const Reply& reply) {
  std::string frame;
  encodeReplyFrame(reply, frame);
  return frame;
}

void encodeReplyFrame(const Reply& reply, std::string& frame) {
  writeMessage(true, [&](JsonWriter& w) { writeReply(w, reply); }, frame);
}

std::string encodePacketReplyFrame(const std::optional<std::int64_t>& id,
                                   const std::vector<FieldDef>& fields,
                                   const std::function<void(PacketRowWriter&)>& writeRows) {
  std::string frame;
  encodePacketReplyFrame(id, fields, writeRows, frame);
  return frame;
}

void encodePacketReplyFrame(const std::optional<std::int64_t>& id,
                            const std::vector<FieldDef>& fields,
                            const std::function<void(PacketRowWriter&)>& writeRows,
                            std::string& frame) {
  // The nested lambdas follow the JSON from the outside in: envelope, result, packet. writeRows
  // runs while the packet's row list is open, so its rows go straight into the frame without a
  // DataPacket being built.
  writeMessage(true, [&](JsonWriter& w) {
    writeReplyEnvelope(w, id, [&] {
      writePacketsResult(w, [&] {
        detail::writePacketStart(w, fields);
        PacketRowWriter rows(w, fields);
        writeRows(rows);
        // Closing the packet now would put its end inside the open row. This is a mistake of the
        // calling code, not of the data, hence logic_error; `frame` is left empty.
        if (rows.inRow()) throw std::logic_error("encodePacketReplyFrame: a row was not ended");
        detail::writePacketEnd(w);
      });
    });
  }, frame);
}

Request decodeRequest(std::string_view json) {
  Request request;
  decodeRequest(json, request);
  return request;
}

void decodeRequest(std::string_view json, Request& into) {
  // Requests of the usual shape are read as they stream; the document below reads every other
  // valid one and words the error of an invalid one.
  if (detail::streamRequest(json, into)) return;
  // Replaces the whole request, including anything the streaming attempt left in it. If this
  // throws, the assignment does not happen and `into` must not be used.
  into = detail::decodeRequestDocument(json);
}

Reply decodeReply(std::string_view json) {
  // Replies of the usual shape are read as they stream; the document below reads every other
  // valid one and words the error of an invalid one.
  if (Reply fast; detail::streamReply(json, fast)) return fast;
  rapidjson::Document doc;
  std::string buffer;
  detail::parseDocument(doc, json, buffer);
  if (!doc.IsObject()) throw DecodeError("A resposta do servidor não é um objeto JSON.");
  bool idValid = true;
  Reply reply;
  reply.id = readId(doc, idValid);
  if (!idValid) throw DecodeError("O \"id\" da resposta deve ser um número inteiro.");
  const rapidjson::Value* result = member(doc, "result");
  if (!result) throw DecodeError("A resposta do servidor não traz o resultado (\"result\").");
  // {"id":3,"result":"42"} gives the text 42, while {"id":3,"result":{"ok":true,"data":[]}} gives
  // a successful result without packets.
  if (result->IsString()) {
    reply.result = MethodResult::text(memberText(*result, "result"));
    return reply;
  }
  if (!result->IsObject()) throw DecodeError("O resultado do servidor não é um objeto nem um texto.");
  const rapidjson::Value* ok = member(*result, "ok");
  if (!ok || !ok->IsBool()) throw DecodeError("O resultado do servidor não informa \"ok\".");
  // "ok" decides which member is required: "error" when false, "data" when true. The other one is
  // not looked at.
  if (!ok->GetBool()) {
    const rapidjson::Value* error = member(*result, "error");
    if (!error || !error->IsString()) {
      throw DecodeError("O servidor informou uma falha sem mensagem (\"error\").");
    }
    reply.result = MethodResult::failure(memberText(*error, "error"));
    return reply;
  }
  const rapidjson::Value* data = member(*result, "data");
  if (!data || !data->IsArray()) throw DecodeError("O resultado do servidor não traz \"data\".");
  std::vector<DataPacket> packets;
  packets.reserve(data->Size());
  for (rapidjson::SizeType i = 0; i < data->Size(); ++i) {
    // Packets are numbered from 1 in messages. One bad packet refuses the whole reply, since the
    // exception leaves before the result is set.
    packets.push_back(detail::readPacket((*data)[i], "Pacote de dados " + std::to_string(i + 1) +
                                                         " da resposta inválido"));
  }
  reply.result = MethodResult::packets(std::move(packets));
  return reply;
}

}  // namespace ger::rpc
