// glimmerpop: the game, and the tools that read its data.
#include "app/cli/CommandLine.h"

int main(int argc, char** argv) { return gp::RunCommandLine(argc, argv); }
