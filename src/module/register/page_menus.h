#pragma once
// The pages of the register that have a menu entry, each with its entry: the main pages, the
// calculation base's sub-pages and the accounting sub-pages. Every rule that enables or checks
// the entries by their pages reads the pairs from here.

#include <array>

class TMenuItem;
class TTabSheet;

namespace ger::module {

class TfrmImposto;

struct PageMenu {
  TTabSheet* page = nullptr;
  TMenuItem* menu = nullptr;
};

// List, record, accounting, calculation base, assessment and company parameters.
std::array<PageMenu, 6> MainPageMenus(const TfrmImposto& form);
// Charges ("Encargos") and other taxes ("Outros Impostos").
std::array<PageMenu, 2> CalcBasePageMenus(const TfrmImposto& form);
// The default page "Padrão", then each person type's page.
std::array<PageMenu, 5> AccountingPageMenus(const TfrmImposto& form);

}  // namespace ger::module
