/*
 * Computes and verifies the two trailing check digits of CNPJ and CPF numbers. Both kinds share
 * one path and differ only in length and weight tables. Validation recomputes the digits from the
 * leading part and compares them with the last two characters, so generating and checking cannot
 * disagree.
 */
#include "sql/document_number.h"

#include <algorithm>
#include <stdexcept>

namespace ger::sql {

namespace {

bool allDigits(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Modulo-11 check digit over `digits` with the weights given from the left.
char checkDigit(const std::string& digits, const int* weights) {
  // `weights` must hold at least as many entries as `digits` has characters; nothing here checks
  // it. For 123456789 with the first CPF weights the sum is 210, the remainder 1, so the digit is
  // 0.
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * weights[i];
  const int rest = sum % 11;
  return static_cast<char>('0' + (rest < 2 ? 0 : 11 - rest));
}

std::string twoDigits(const std::string& base, std::size_t length, const int* firstWeights,
                      const int* secondWeights) {
  if (base.size() != length || !allDigits(base))
    throw std::invalid_argument("expected " + std::to_string(length) + " digits");
  const char first = checkDigit(base, firstWeights);
  // The second digit also covers the first, hence the second weight tables are one entry longer.
  const char second = checkDigit(base + first, secondWeights);
  return std::string{first, second};
}

constexpr int kCnpjFirst[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr int kCnpjSecond[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr int kCpfFirst[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr int kCpfSecond[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};

bool validNumber(const std::string& digits, std::size_t length, const int* first,
                 const int* second) {
  // Checked first because twoDigits would throw on such input, whereas validation answers false.
  if (digits.size() != length || !allDigits(digits)) return false;
  if (std::all_of(digits.begin(), digits.end(), [&](char c) { return c == digits[0]; }))
    return false;
  return twoDigits(digits.substr(0, length - 2), length - 2, first, second) ==
         digits.substr(length - 2);
}

}  // namespace

std::string cnpjCheckDigits(const std::string& first12) {
  return twoDigits(first12, 12, kCnpjFirst, kCnpjSecond);
}

std::string cpfCheckDigits(const std::string& first9) {
  return twoDigits(first9, 9, kCpfFirst, kCpfSecond);
}

bool isValidCnpj(const std::string& digits) {
  return validNumber(digits, 14, kCnpjFirst, kCnpjSecond);
}

bool isValidCpf(const std::string& digits) { return validNumber(digits, 11, kCpfFirst, kCpfSecond); }

}  // namespace ger::sql
