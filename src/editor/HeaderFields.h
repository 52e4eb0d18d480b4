#pragma once
// The header fields by name, as session scripts and the editor's level page
// change them: `set FIELD VALUE`.
//   goal    Top | RescuePets | Round (or 0, 1, 2)
//   colors  0..6                      colour limit
//   shots   0..9999                   shot limit
//   star1 star2 star3  0..100000000   score for one, two, three stars
//   stars   A/B/C                     all three
//   fire grow water triple  0 | 1     lamps shown
//   lamps   F/G/W/T                   all four
//   mode    an integer                1 "Save the candies", else "Clear all Bubbles"
//   rows    1..120                    the board's height
// Values are checked as the level reader checks them; a bad one changes
// nothing and `error` names the field and the value.
#include <string>

namespace gp {

class LevelEditor;

bool SetHeaderField(LevelEditor& editor, const std::string& field, const std::string& value, std::string& error);

// The field names, for messages.
const char* HeaderFieldNames();

}  // namespace gp
