#pragma once
// The events of the assessment composition: the grid's lookup, column checks and key filter,
// and the list's new row, code change, checks before a post, saves and cancel.

namespace ger::module {

class TfrmImposto;

void BindAssessmentHandlers(TfrmImposto& form);

}  // namespace ger::module
