#pragma once
// The references from one tax to another stored in the tax record.

#include <span>

namespace ger::check {

struct TaxReference {
  const char* column;  // the code field of the tax record
  const char* label;   // the register's caption of the reference
  bool selfIsError;    // whether naming the tax itself is a contradiction
  const char* page;    // the page of the register that shows it
};

// The five references of the record page, where a tax may name itself, and the assessment
// composition (a member names the tax it is assessed under), where it may not.
std::span<const TaxReference> taxReferences();

}  // namespace ger::check
