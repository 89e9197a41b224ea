#pragma once
// The events of a person type's list: its account rows, the completion of a row before its
// post, the save after a post or a deletion, the cancel and the state change.

namespace ger::module {

class TfrmImposto;
struct PersonType;

void BindPersonTypeEvents(TfrmImposto& form, const PersonType& type);
// Completes the kind's row before its post: the tax and the kind's code, then every null field
// (blank texts included) holds the kind's filler, so that no stored field is null.
void CompletaLinhaPessoa(TfrmImposto& form, const PersonType& type);

}  // namespace ger::module
