#pragma once
// Check digits of Brazilian taxpayer numbers: CNPJ (legal persons, 14 digits) and CPF (natural
// persons, 11 digits), both stored as digits only.

#include <string>

namespace ger::sql {

// The two check digits for the first 12 digits of a CNPJ / the first 9 digits of a CPF. The
// argument must hold exactly that many digits (std::invalid_argument otherwise).
std::string cnpjCheckDigits(const std::string& first12);
std::string cpfCheckDigits(const std::string& first9);

// Whether a text of digits only is a CNPJ / CPF with correct check digits. Numbers made of one
// repeated digit pass the arithmetic but are not issued, so they are refused.
bool isValidCnpj(const std::string& digits);
bool isValidCpf(const std::string& digits);

}  // namespace ger::sql
