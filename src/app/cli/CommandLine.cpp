/*
 * Turns the arguments into one option struct per command and then runs a single command.
 * RunCommandLine first declares each option together with the local variable it fills, next
 * parses, and only after that looks at which sub-command was named. The parser writes through
 * references to those locals, so they have to live until the parse is over. Without a sub-command,
 * or with "edit", control reaches RunGame; the others go to their own Run...Command function with
 * standard output and standard error. Whatever the chosen function returns is the exit code of the
 * process.
 */
#include "app/cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdio>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "app/cli/DataCommands.h"
#include "app/cli/GameRun.h"
#include "app/cli/LevelCommands.h"
#include "app/cli/PlayCommands.h"
#include "core/GameIdentity.h"
#include "core/ItemTable.h"
#include "tools/EditorSolver.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace gp {

namespace {

// A seed is a plain decimal number that fits 64 bits: no sign, no
// wrapping, so "-1" and 2^64 are refused instead of quietly becoming
// some other seed.
void AddSeedOption(CLI::App& app, uint64_t& seed, const std::string& help) {
    // The option is taken as text, not as a number, so that the strict check below decides what
    // counts as a seed. The lambda holds a reference to the caller's field and runs during the
    // parse, so that field must still exist then.
    app.add_option_function<std::string>(
        "--seed",
        [&seed](const std::string& text) {
            uint64_t value = 0;
            // from_chars skips no blanks and, for an unsigned type, takes no minus sign. It stops
            // at the first character that does not fit: "12x" gives 12 with end at the "x", which
            // is why the next test also asks that end is the end of the text. A number of 2^64 or
            // more comes back as an error in ec.
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size())
                throw CLI::ValidationError("--seed", "\"" + text + "\" is not a seed: a whole number from 0 to " +
                                                         std::to_string(std::numeric_limits<uint64_t>::max()));
            // Reached only by a text that passed, so the default seed stays in place when the
            // option is absent or refused.
            seed = value;
        },
        help);
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv) {
    game::UseGameNames();
    CLI::App app{"Glimmerpop: a bubble-shooter. Aim with the mouse, a finger, the keys or a gamepad and shoot "
                 "coloured bubbles into the field; three of a colour pop. Escape is the back key.",
                 "glimmerpop"};

    // CLI11 answers this flag by throwing out of the parse, so a call with --version ends in the
    // catch block below and starts no command.
    app.set_version_flag("--version", std::string("glimmerpop ") + GLIMMERPOP_VERSION);

    // Options that are not given leave the struct's own defaults untouched. The "edit" sub-command
    // writes into this struct too, because the editor is started through RunGame as well.
    GameRunOptions run;
    bool verbose = false;
    app.add_flag("--headless", run.headless, "No window and no audio; frames of exactly 1/60 s");
    // Zero and negative counts are refused here, so a count that was given is at least 1.
    app.add_option("--frames", run.frames, "Stop after N frames")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    AddSeedOption(app, run.seed, "Seed of the random source (same seed and input, same game)");
    // The check bounds the number only; it does not ask whether such a level exists. Sub-commands
    // have a --level of their own: "play --level 3" sets play.level and leaves run.level alone.
    app.add_option("--level", run.level, "Open the pre-level screen of level N (with --scene game: straight into it)")
        ->check(CLI::Range(1, 100000));
    app.add_option("--data-dir", run.dataDir, "Folder of the save data (default: $GLIMMERPOP_DATA_DIR, "
                                              "$XDG_DATA_HOME/glimmerpop or ~/.local/share/glimmerpop)");
    app.add_option("--screenshot", run.screenshot, "Write the last frame to this PNG file (works headless)");
    app.add_option("--scene", run.scene,
                   "Scene to open: splash (default), menu, mapNew (the default with --level), game, editor or testbed");
    app.add_flag("--dev", run.dev, "Development keys: W wins, L runs out of shots, C clears, M leaves one shot");
    app.add_flag("--verbose", verbose, "Print the game's log messages");
    app.add_option("--link", run.links, "Open the game through this link (as a phone hands over a deep link); "
                                        "may be given more than once");
    // The bounds are written as doubles so that fractions such as 0.5 pass; 0 is allowed too.
    app.add_option("--ad-load", run.adLoadSeconds, "Seconds the house adverts take to load (default 1)")
        ->check(CLI::Range(0.0, 600.0));
    app.add_option("--ad-fail", run.adFail, "Advert kinds that fail to load: banner,interstitial,rewarded");
    app.add_flag("--autoplay", run.autoplay, "Let the autoplayer play the level, then carry on as usual");
    app.add_option("--script", run.script, "Play a session script (one step a line; see README) and stop at its end");
    app.add_option("--report", run.report, "At exit write the session report (JSON) to FILE, or - for standard output");
    app.add_option("--journal", run.journal,
                   "With --script: write each step's line number to FILE once the step is done, its frames shown "
                   "and what they changed saved (scripts/kill-campaign reads it)");
    app.add_option("--clock", run.clock, "Start the game's local clock at YYYY-MM-DDTHH:MM:SS");
    // Handled by a callback because one text sets three fields. They are assigned only once the
    // whole text has passed, so a refused size never leaves a width without its height.
    app.add_option_function<std::string>(
        "--window",
        [&run](const std::string& text) {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The fourth conversion is there to catch leftovers, so exactly three must succeed:
            // "540x960" fills w, x and h and gives 3, "540x960px" also fills rest and gives 4, and
            // "540" gives 1. Since %d accepts a sign, "-540x960" gets as far as the lower bound of
            // 64 and is refused there.
            if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 64 ||
                h < 64 || w > 16384 || h > 16384)
                throw CLI::ValidationError("--window", "\"" + text +
                                                           "\" is not a window size: WIDTHxHEIGHT in pixels, each "
                                                           "64 to 16384, like 540x960");
            run.width = w;
            run.height = h;
            // Marks the size as asked for. Width and height alone could not tell a typed 540x960
            // from the default of the same size.
            run.sizeGiven = true;
        },
        "Window size in pixels, WIDTHxHEIGHT (default: the size it had last time, first 540x960)");
    // The value must match one of the three words exactly, capitals included; anything else ends
    // the parse with an error.
    app.add_option("--renderer", run.renderer,
                   "auto (default): the graphics card's, or SDL's software renderer where there is none; "
                   "software; accelerated")
        ->check(CLI::IsMember({"auto", "software", "accelerated"}));
    app.add_option("--stats", run.stats,
                   "Write start-up moments and frame counts as JSON lines to FILE (scripts/measure-window reads them)");

    auto* items = app.add_subcommand("items", "Print the item table as JSON");
    std::vector<std::string> levelFiles;
    auto* check = app.add_subcommand("check-level", "Read level files with the game's reader; one JSON line each");
    // A positional argument that takes one or more paths. Being required, it makes "check-level"
    // without a file an error of the parse, so the command below gets at least one.
    check->add_option("files", levelFiles, "Level files")->required();

    // Each sub-command has its own struct and its own call of AddSeedOption, so a seed given after
    // "play" does not touch the seed of the game or of another command.
    PlayCommandOptions play;
    auto* playCmd = app.add_subcommand("play", "Scripted headless shots; one JSON line per shot");
    playCmd->add_option("--level", play.level, "Level number")->check(CLI::Range(1, 100000));
    playCmd->add_option("--file", play.file, "Level file");
    AddSeedOption(*playCmd, play.seed, "Seed of the random source");
    playCmd->add_option("--shots", play.shots,
                        "Steps, separated by blanks: aims (world points x,y or cells @row,col), lamps pressed "
                        "(lamp:RED|BLUE|GREEN|YELLOW), swap, and boosters put in play (boost:extra|color|aim)")
        ->required();
    // Zero is a valid stock, so a run in which the player owns none of these bubbles can be asked
    // for.
    playCmd->add_option("--stock", play.stock, "Water, grow and triple bubbles the player owns at the start")
        ->check(CLI::Range(0, 999));
    playCmd->add_flag("--board", play.board, "After the last shot, print the board's item codes");
    playCmd->add_flag("--hash", play.hash, "Each shot's line carries the level model's hash after it");
    playCmd->add_option("--continue", play.offer, "When the shots run out: decline the offer (no), or continue for gems or a video")
        ->check(CLI::IsMember({"no", "gems", "video"}));

    AutoplayCommandOptions autoplay;
    // Not the same as the --autoplay flag above: that one is set in run and goes to RunGame, while
    // this sub-command has its own options and goes to RunAutoplayCommand.
    auto* autoCmd = app.add_subcommand("autoplay", "The autoplayer: one JSON line per level");
    autoCmd->add_option("--level", autoplay.level, "Level number")->check(CLI::Range(1, 100000));
    autoCmd->add_option("--file", autoplay.file, "Level file");
    autoCmd->add_flag("--all", autoplay.all, "Every shipped level, then a summary line");
    AddSeedOption(*autoCmd, autoplay.seed, "Seed of the random source");
    autoCmd->add_option("--continue", autoplay.offer, "When the shots run out: decline the offer (no), or continue for gems or a video")
        ->check(CLI::IsMember({"no", "gems", "video"}));

    CertifyCommandOptions certify;
    auto* certifyCmd = app.add_subcommand("certify", "Replay the win certificates headless; one JSON line per level");
    certifyCmd->add_option("--level", certify.level, "Level number")->check(CLI::Range(1, 100000));
    certifyCmd->add_flag("--all", certify.all, "Every shipped level, then a summary line");
    certifyCmd->add_option("--from", certify.from, "With --all: the first level")->check(CLI::Range(1, 100000));
    certifyCmd->add_option("--to", certify.to, "With --all: the last level")->check(CLI::Range(1, 100000));
    // The 8 in the help text limits only the default. A count that is given may go up to 256,
    // whatever the number of cores.
    certifyCmd->add_option("--jobs", certify.jobs, "Levels replayed side by side (default: one per core, at most 8)")
        ->check(CLI::Range(1, 256));
    certifyCmd->add_flag("--hashes", certify.hashes, "Each level's line carries the model's hash after each shot");
    certifyCmd->add_option("--hash-table", certify.hashTable,
                           "Check each level's hashes against this table (a level that differs fails)");
    certifyCmd->add_flag("--write-hash-table", certify.writeHashTable,
                         "Write the levels' hashes into the --hash-table file instead of checking them");

    SolveCommandOptions solve;
    auto* solveCmd = app.add_subcommand("solve", "Search a level for a win with as many stars as can be found; one JSON line");
    solveCmd->add_option("--level", solve.level, "Level number")->check(CLI::Range(1, 100000));
    solveCmd->add_option("--file", solve.file, "Level file");
    AddSeedOption(*solveCmd, solve.seed, "Seed of the random source");
    solveCmd->add_option("--beam", solve.beam, "States kept at each shot of the search (default 6)")
        ->check(CLI::Range(1, 64));
    // Both bounds are spelled as int64_t because Range deduces one type from its two arguments;
    // two different types would not compile.
    solveCmd->add_option("--nodes", solve.nodes, "States the search may try, at most (default 400000)")
        ->check(CLI::Range(int64_t(1), int64_t(1000000000)));
    // Fractions of a second are allowed from 0.1 upwards. Zero is refused, so it cannot be used to
    // mean "no time limit".
    solveCmd->add_option("--budget", solve.budget,
                         "Seconds after which the search stops short and says so, exit code 2 (default 300)")
        ->check(CLI::Range(0.1, 36000.0));
    solveCmd->add_option("--jobs", solve.jobs, "Threads trying moves side by side (default: one per core, at most 8); "
                                               "the answer is the same for any number")
        ->check(CLI::Range(1, 256));

    MakeLevelsCommandOptions make;
    auto* makeCmd = app.add_subcommand("make-levels", "The level generator: build, solve and write planned levels "
                                                      "with their certificates; one JSON line per level");
    makeCmd->add_option("--from", make.from, "The first level")->check(CLI::Range(1, 100000));
    makeCmd->add_option("--to", make.to, "The last level (default: the last planned one)")->check(CLI::Range(1, 100000));
    makeCmd->add_option("--assets", make.assets, "Write into this assets folder (default: the game's)");
    makeCmd->add_option("--budget", make.budget, "Seconds of each solve, a safety stop: a level whose search it cuts short "
                                              "fails, saying so (default 20)")
        ->check(CLI::Range(0.1, 3600.0));
    makeCmd->add_option("--variants", make.variants, "Boards tried per level (default 3)")->check(CLI::Range(1, 50));
    makeCmd->add_option("--beam", make.beam, "States the solver keeps at each shot (default 6)")
        ->check(CLI::Range(1, 64));
    makeCmd->add_option("--jobs", make.jobs, "Levels made side by side (default: one per core, at most 8)")
        ->check(CLI::Range(1, 256));
    // Separate from the game's --verbose: after "make-levels" this flag sets make.verbose only,
    // and the log stays as quiet as before. To get the log messages as well, --verbose has to
    // stand before the sub-command's name too.
    makeCmd->add_flag("--verbose", make.verbose, "Say what each board did");
    makeCmd->add_flag("--again", make.again,
                      "Keep each level's board and win; set only its limit and stars anew from a replay");
    makeCmd->add_flag("--resolve", make.resolve,
                      "Keep each level's board; solve it anew and set its limit, stars and certificate from that win");

    std::string reportPng;
    auto* reportCmd = app.add_subcommand("levels-report", "Draw the difficulty curve of the shipped levels into a PNG");
    reportCmd->add_option("png", reportPng, "The picture to write")->required();

    auto* editCmd = app.add_subcommand("edit", "The level editor, in a window (or with the game's options, such as "
                                               "--headless --script FILE)");
    // The path has no check that the file exists, since a missing file is the way to begin a new
    // level. It is stored in run, next to the game's options.
    editCmd->add_option("file", run.editFile,
                        "The level file to open; one that does not exist yet is where the new level is saved");
    // The game's own options may come after the sub-command's name.
    editCmd->fallthrough();

    // After the sub-commands, which would otherwise repeat it.
    app.footer(
        "Keys in a level:\n"
        "  Left, Right, A, D     turn the aim: a tap turns it finely, holding turns it faster\n"
        "  Up, Space, Return     shoot along the aiming line\n"
        "  Tab, S                swap in the next bubble\n"
        "  1, 2, 3, 4            press a power-up lamp\n"
        "  Down                  over to the level's buttons (boosters, lamps, pause); Up comes back\n"
        "  Escape                pause\n"
        "Gamepad buttons in a level:\n"
        "  left stick, d-pad     turn the aim\n"
        "  A                     shoot\n"
        "  X                     swap in the next bubble\n"
        "  shoulder buttons      step through the power-up lamps\n"
        "  d-pad down            over to the level's buttons; d-pad up comes back\n"
        "  Start                 pause (so does unplugging the pad)\n"
        "In the level editor, once the ring has pressed the board:\n"
        "  arrows, d-pad         move over the board's cells\n"
        "  Return, Space, A      paint the cell (or erase, or fill its row, by the tool)\n"
        "  Escape, B, Tab        back to the ring\n"
        "On the screens and the map:\n"
        "  arrows, Tab, d-pad    move the focus ring (so does the left stick)\n"
        "  Return, Space, A      press the button the ring is on\n"
        "  Escape, B             back\n"
        "Anywhere:\n"
        "  F11                   full screen, or back to the window\n"
        "A touch screen plays as on a phone: drag to aim, lift to shoot, tap the buttons.\n"
        "The window opens where and as it was closed; a level pauses when the window loses the focus.");

    try {
        // Range checks, membership checks and the callbacks above all run inside this call, so a
        // bad value is reported before any command has started.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here as exceptions as well. exit prints the matching
        // text and gives 0 for those two and another code for real errors.
        return app.exit(e);
    }
    // Has to wait for the parse, which fills verbose, and has to come before the commands, which
    // may ask the log whether it is verbose.
    Log::SetVerbose(verbose);
    // Goes to standard error so that the JSON some commands print on standard output can still be
    // read by a program.
    if (verbose) std::fprintf(stderr, "assets from %s\n", Resources::AssetsDir().c_str());

    // A sub-command converts to true when it was named on the command line. Each branch returns,
    // so one command runs per call, and the first match in this order decides which.
    if (*items) return RunItemsCommand(Resources::AssetsDir(), std::cout, std::cerr);
    if (*check) return RunCheckLevelCommand(Resources::AssetsDir(), levelFiles, std::cout, std::cerr);
    if (*playCmd) return RunPlayCommand(play, std::cout, std::cerr);
    if (*autoCmd) return RunAutoplayCommand(autoplay, std::cout, std::cerr);
    if (*certifyCmd) return RunCertifyCommand(certify, std::cout, std::cerr);
    if (*solveCmd) return RunSolveCommand(solve, std::cout, std::cerr);
    if (*makeCmd) return RunMakeLevelsCommand(make, std::cout, std::cerr);
    if (*reportCmd) return RunLevelsReportCommand(reportPng, std::cout, std::cerr);
    // Only the game and the editor get this far. The flag is all that tells RunGame the editor was
    // asked for, even when no file was named with it.
    run.edit = bool(*editCmd);
    return RunGame(run);
}

}  // namespace gp
