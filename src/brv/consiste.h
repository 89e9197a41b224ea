#pragma once
// Validation and text helpers shared by every form of the suite: the result check of server
// calls, the error dialog that ends an action, emptiness and trimming, code widths, number
// bounds while typing, document pictures and the record's nulls before a post.

#include <string>
#include <string_view>

#include "base/data_packet.h"
#include "rpc/message.h"

class TCustomEdit;
class TDataSet;

// The data packet `index` of a server result. A result that reports a failure raises
// ESocketError with the server's text when `raiseError` is true (an empty packet otherwise).
// Save results (no packet) and text results give an empty packet.
DataPacket CheckResultServ(const ger::rpc::MethodResult& result, bool raiseError, int index);
// The same for a result that is no longer needed: the packet is moved out of it.
DataPacket CheckResultServ(ger::rpc::MethodResult&& result, bool raiseError, int index);

// Shows text as an error dialog; with abortAction the current user action then ends (EAbort).
void MensErro(const std::string& text, bool abortAction);

// True for an empty text or one made of blanks only.
bool EmptyString(std::string_view text);
// The text without leading and trailing blanks.
std::string AllTrim(std::string_view text);

// A code brought to its field's width: trimmed; a code of digits only is zero-filled on the
// left ("1" -> "01"); any other code stays as trimmed; a longer code is never cut.
std::string Ajusta(std::string_view text, int width);

// Bounds a number being typed. The text that would result from putting Key in place of the
// selection may hold at most intDigits digits before the decimal comma and decDigits after
// it; a refused key becomes 0. Backspace and other control characters always pass.
void MaxNumber(char& Key, const std::string& text, int selStart, int selLength, int intDigits,
               int decDigits);
// The same for a key typed into an edit (its text and selection).
void MaxNumber(const TCustomEdit& edit, char& Key, int intDigits, int decDigits);

// The picture of a document number for a person type: "J" the legal-person number
// "99.999.999/9999-99", "F" the natural-person number "999.999.999-99", anything else none.
std::string PictPess(std::string_view personType);

// Every string field of the current record whose text is empty (or blank) becomes null. The
// data set must be in edit or insert; otherwise nothing changes.
void Seta_Campo_Null(TDataSet& dataSet);

class TDBGrid;
class TForm;

// Index of the grid column showing that field (letter case ignored), or -1.
int IndiceCol(const TDBGrid& grid, const std::string& fieldName);
// The text of that field's column: the in-place editor's text while the editor is open on that
// column, otherwise the text the cell shows for the current row. The flag is the callers' own
// and does not change the answer.
std::string GridText(const TDBGrid& grid, const std::string& fieldName, bool flag);
// Every grid of the form with an open in-place editor writes the editor's text into its field,
// as leaving the cell would.
void RefreshGrid(TForm& form);
