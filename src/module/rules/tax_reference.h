#pragma once
// A reference of a tax to another tax of the register that shows the referenced tax's name:
// the code edit, the name edit beside it and the lookup button that lists every tax.

class TBtnPesquisa;
class TDBEdit;

namespace ger::module {

struct TaxReference {
  TDBEdit* code = nullptr;
  TDBEdit* name = nullptr;
  TBtnPesquisa* button = nullptr;
  // The tax-substitution reference: the tax it names may not use its own value in its base.
  bool substitution = false;
};

}  // namespace ger::module
