#pragma once
// The events of a person type's list: its account rows, the completion of a row before its
// post, the save after a post or a deletion, the cancel and the state change.

namespace ger::module {

class TfrmImposto;
struct PersonType;

void BindPersonTypeEvents(TfrmImposto& form, const PersonType& type);

}  // namespace ger::module
