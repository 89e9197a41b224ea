#pragma once
// Texts of a beneficiary's inscription number: the number without its formatting characters,
// and the stored number shown with its person type's picture.

#include <string>
#include <string_view>

namespace ger::module {

// The text without "/", "-", ".", "(", ")" and ",".
std::string RemoveMascara(std::string_view text);

// The stored number formatted with the picture of PictPess(personType) ("04567812000191" with
// "J" gives "04.567.812/0001-91"). A number that does not fill the picture's positions with
// digits exactly (typed with its own formatting, or of another length) and a person type
// without a picture give the number as stored.
std::string InscricaoFormatada(std::string_view number, std::string_view personType);

}  // namespace ger::module
