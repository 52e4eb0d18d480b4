#pragma once
// What every start of the application resets: the values that count within
// one run (levels won for the adverts and the share page, finished levels
// for the analytics, the rating invitation, the banner flag), and stocks
// that went below zero. The splash scene runs it when it exists; until
// then the program does at start.
namespace gp {

void StartOfRun();

}  // namespace gp
