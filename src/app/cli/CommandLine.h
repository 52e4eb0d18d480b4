#pragma once
// The command line of `glimmerpop`: its options and sub-commands, checked
// strictly (a value out of range or malformed is refused with a message
// naming the option), then the game or the tool asked for.
namespace gp {

// Parses argv and runs what it asks for; returns the process exit code.
// Help, version and errors of the command line go to standard output and
// standard error.
int RunCommandLine(int argc, const char* const* argv);

}  // namespace gp
