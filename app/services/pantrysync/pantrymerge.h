#pragma once

#include "app/utils/jsonfwd.h"

// The pantry document's agreement between devices: pure functions over pantry documents
// ({"items": [{"name", "added", "frozen"}], "basics": [names]}), any of which may be null.
//
// Every comparison reads a document in one normal form: items are the objects whose "name" is text,
// named as the pantry keeps names (lower-cased and trimmed; an empty name is passed over), with "added"
// the number as whole milliseconds (0 when it is not a number) and frozen only when "frozen" is exactly
// true; a later item of the same name replaces an earlier one. Basics are the text entries that are not
// blank, named the same way. A null document, or anything that is not an object, is an empty pantry.
namespace bw::pantrysync {

// The three-way merge of this device's pantry (mine) and the server's (theirs) against the last
// document both agreed on (base; null when there is none, which unites both sides).
//
// Per item name: on both sides, the larger "added" wins, and a tie keeps mine whole (its frozen flag
// included). On one side only: when the base holds the same item (same "added", same frozen flag), the
// other side removed it and it goes; otherwise it is new or was changed while the other side removed
// it, and it stays. Per basic: on both sides it stays; on one side it goes when the base has it and
// stays otherwise. A merged basic is no item. The result lists the items, then the basics, each sorted
// by name in UTF-16 code-unit order, in the pantry's own document form.
[[nodiscard]] Json merge(const Json &base, const Json &mine, const Json &theirs);

// The two documents hold the same items (same names, "added" and frozen flags) and the same basics,
// in normal form.
[[nodiscard]] bool sameDoc(const Json &a, const Json &b);

} // namespace bw::pantrysync
