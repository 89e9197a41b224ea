#pragma once
// Designs of forms derived from a base form are loaded while the base part is being built,
// when the object is still of the base class. The top object of such a design is therefore
// loaded as the base class; everything inside it is loaded as written.

#include <string>
#include <string_view>
#include <vector>

// The design with the class of its top object ("inherited frmImposto: TfrmImposto") replaced
// by className. A design without a top object line is returned unchanged (the loader reports
// it).
std::string DesignRootedAs(std::string_view design, std::string_view className);

// Base design first, then the derived ones rooted as className: the texts to hand to
// LoadDesign (which borrows them) while `storage` lives.
std::vector<std::string_view> BaseAndDerivedDesigns(std::string_view base,
                                                    const std::vector<std::string_view>& derived,
                                                    std::string_view className,
                                                    std::vector<std::string>& storage);
