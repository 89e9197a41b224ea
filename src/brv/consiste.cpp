/*
 * Holds stateless helpers that forms call around server calls, typing and saving. Both
 * CheckResultServ overloads share checkedPacket, which decides between raising, giving nothing and
 * pointing at a packet. The typing overload for an edit passes its text and selection to the
 * MaxNumber that does the counting, and the blank tests rest on the base library's trimming
 * functions.
 */
#include "brv/consiste.h"

#include <algorithm>

#include "base/exceptions.h"
#include "base/sysutils.h"
#include "dataset/data_set.h"
#include "dataset/field.h"
#include "ui/application.h"
#include "ui/custom_edit.h"
#include "ui/dialog_service.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace {

// The packet `index` of the result, or null where CheckResultServ gives an empty packet.
const DataPacket* checkedPacket(const ger::rpc::MethodResult& result, bool raiseError, int index) {
  // Failure is tested before the kind, so a refused call raises whatever kind of result it
  // carries. A refusal without text gets a general message.
  if (!result.ok()) {
    if (raiseError) {
      throw ESocketError(result.error().empty() ? "O servidor de aplicação recusou a operação."
                                                : result.error());
    }
    return nullptr;
  }
  if (result.kind() != ger::rpc::MethodResult::Kind::Packets) return nullptr;
  const auto& data = result.data();
  // With two packets, index 0 and 1 are valid; -1 and 2 give null, which callers turn into an
  // empty packet.
  if (index < 0 || index >= static_cast<int>(data.size())) return nullptr;
  return &data[static_cast<std::size_t>(index)];
}

}  // namespace

DataPacket CheckResultServ(const ger::rpc::MethodResult& result, bool raiseError, int index) {
  const DataPacket* packet = checkedPacket(result, raiseError, index);
  return packet ? *packet : DataPacket{};
}

DataPacket CheckResultServ(ger::rpc::MethodResult&& result, bool raiseError, int index) {
  const DataPacket* packet = checkedPacket(result, raiseError, index);
  // The checked pointer is to const and could only be copied from, so it serves as the test and
  // the packet is moved through the result itself.
  return packet ? std::move(result.data()[static_cast<std::size_t>(index)]) : DataPacket{};
}

void MensErro(const std::string& text, bool abortAction) {
  MessageRequest request;
  request.type = mtError;
  request.title = Application ? Application->Title : std::string();
  request.text = text;
  request.buttons = {mbOK};
  if (Application) Application->Dialogs().Message(request);
  // Stands outside the Application test: without an application no dialog appears, but the action
  // still ends.
  if (abortAction) Abort();
}

bool EmptyString(std::string_view text) { return IsBlankText(text); }

std::string AllTrim(std::string_view text) { return Trim(text); }

std::string Ajusta(std::string_view text, int width) {
  std::string code = AllTrim(text);
  if (code.empty()) return code;
  // One character that is not a digit keeps the code as trimmed. With width 3, " 7 " becomes
  // "007", while "1A" and "1234" stay as they are.
  for (char c : code) {
    if (!isDigit(c)) return code;
  }
  if (static_cast<int>(code.size()) < width) {
    code.insert(0, static_cast<std::size_t>(width) - code.size(), '0');
  }
  return code;
}

void MaxNumber(char& Key, const std::string& text, int selStart, int selLength, int intDigits,
               int decDigits) {
  // Backspace and other control characters edit the text without adding a digit.
  if (static_cast<unsigned char>(Key) < ' ') return;
  // Only digits and the comma are counted against the limits; other keys leave Key unchanged.
  if (!isDigit(Key) && Key != ',') return;
  // The selection is clamped to the text, because substr throws for a start beyond the end. In a
  // text of 4 characters, start 9 becomes 4 and the length 0.
  const std::size_t start = static_cast<std::size_t>(std::clamp<int>(selStart, 0, static_cast<int>(text.size())));
  const std::size_t length =
      std::min(static_cast<std::size_t>(std::max(selLength, 0)), text.size() - start);
  std::string result = text.substr(0, start);
  result += Key;
  result += text.substr(start + length);

  int integers = 0;
  int decimals = 0;
  int commas = 0;
  for (char c : result) {
    if (c == ',') {
      ++commas;
    } else if (isDigit(c)) {
      (commas == 0 ? integers : decimals)++;
    }
  }
  // A number without decimals has no decimal comma either.
  const bool fits = commas <= (decDigits > 0 ? 1 : 0) && integers <= intDigits &&
                    decimals <= decDigits;
  // With 3 integer and 2 decimal digits, typing 5 after "123,4" gives "123,45" and passes; a
  // further 6 would make three decimals, so Key becomes 0.
  if (!fits) Key = 0;
}

void MaxNumber(const TCustomEdit& edit, char& Key, int intDigits, int decDigits) {
  MaxNumber(Key, edit.Text(), edit.SelStart(), edit.SelLength(), intDigits, decDigits);
}

std::string PictPess(std::string_view personType) {
  if (personType == "J") return "99.999.999/9999-99";
  if (personType == "F") return "999.999.999-99";
  return {};
}

void Seta_Campo_Null(TDataSet& dataSet) {
  if (!IsEditState(dataSet.State())) return;
  for (TField* field : dataSet.Fields()) {
    if (field->DataType() != FieldType::String || field->ReadOnly) continue;
    const Variant value = field->Value();
    // A field already null is skipped, so Clear runs only where the value really changes.
    if (value.isNull()) continue;
    if (EmptyString(value.toString())) field->Clear();
  }
}
