#include "module/accounting/inscription_text.h"

#include <algorithm>
#include <cctype>

#include "base/utf8.h"
#include "brv/consiste.h"
#include "ui/edit_mask.h"

namespace ger::module {

std::string RemoveMascara(std::string_view text) {
  std::string result(text);
  for (const char formatting : {'/', '-', '.', '(', ')', ','}) {
    result.erase(std::remove(result.begin(), result.end(), formatting), result.end());
  }
  return result;
}

std::string InscricaoFormatada(std::string_view number, std::string_view personType) {
  const bool digitsOnly = std::all_of(number.begin(), number.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
  // Checked first: most taxes have no beneficiary, and a blank number needs no picture.
  if (!digitsOnly) return std::string(number);
  const std::string picture = PictPess(personType);
  if (picture.empty()) return std::string(number);
  // The picture's literals are shown, never stored. Every shown tax asks for one of the same
  // few pictures, so the last one read is kept.
  thread_local std::string lastPicture;
  thread_local TEditMask lastMask;
  if (picture != lastPicture) {
    lastMask = TEditMask(picture + ";0;_");
    lastPicture = picture;
  }
  const TEditMask& mask = lastMask;
  const auto& positions = mask.Positions();
  const auto inputs = std::count_if(positions.begin(), positions.end(), [](const auto& p) {
    return p.slot != TEditMask::Slot::Literal;
  });
  if (static_cast<std::ptrdiff_t>(number.size()) != inputs) return std::string(number);
  return U32ToUtf8(mask.EditTextFor(Utf8ToU32(number)));
}

}  // namespace ger::module
