// Makes the files a desktop install needs that are not written by hand,
// at build time: the icon at each size of the desktop's icon theme, drawn
// by the game's own art code, and the manual page, made from the game's
// own --help (and that of each sub-command), so it never disagrees with it.
//
//   glimmerpop_install_files icons DIR          DIR/hicolor/NxN/apps/glimmerpop.png
//   glimmerpop_install_files man GLIMMERPOP FILE
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "content/Art.h"

namespace {

constexpr int kIconSizes[] = {48, 64, 128, 256, 512};

int MakeIcons(const std::filesystem::path& dir) {
    for (int size : kIconSizes) {
        const std::string n = std::to_string(size);
        std::filesystem::path folder = dir / "hicolor" / (n + "x" + n) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
        cairo_t* cr = cairo_create(s);
        gp::art::PaintIcon(cr, size);
        cairo_destroy(cr);
        const std::string file = (folder / "glimmerpop.png").string();
        const cairo_status_t written = cairo_surface_write_to_png(s, file.c_str());
        cairo_surface_destroy(s);
        if (written != CAIRO_STATUS_SUCCESS) {
            std::cerr << "glimmerpop_install_files: cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}

bool Run(const std::string& command, std::string& out) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) return false;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    return pclose(p) == 0;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \n"), b = s.find_last_not_of(" \n");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Text for roff: backslashes and hyphens written out, no line starting with a control character.
std::string Roff(const std::string& s, bool literalHyphens = false) {
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-' && literalHyphens)
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
    return out;
}

// An entry of a help listing: "  --frames INT   Stop after N frames", its
// description on the same line after two blanks or on the lines under it.
struct Entry {
    std::string name, text;
};

// The entries, paragraphs and headings of a block of help text, as roff.
struct Page {
    std::ostringstream out;
    void Entries(const std::vector<Entry>& entries, bool names) {
        for (const Entry& e : entries) {
            out << ".TP\n" << (names ? ".B " : "") << Roff(e.name, names) << "\n" << Roff(e.text) << "\n";
        }
    }
};

// Reads "Options:" or "Subcommands:" style listings starting after line `i`.
std::vector<Entry> Listing(const std::vector<std::string>& lines, size_t& i) {
    std::vector<Entry> entries;
    for (; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.empty() || l[0] != ' ') break;
        const std::string body = Trim(l);
        if (l.size() > 20 && l.compare(0, 20, std::string(20, ' ')) == 0 && !entries.empty()) {
            entries.back().text += (entries.back().text.empty() ? "" : " ") + body;  // a description under its entry
            continue;
        }
        size_t gap = body.find("  ");
        Entry e;
        e.name = gap == std::string::npos ? body : body.substr(0, gap);
        e.text = gap == std::string::npos ? "" : Trim(body.substr(gap));
        entries.push_back(e);
    }
    return entries;
}

// "Glimmerpop: a bubble-shooter. ..." reads "Glimmerpop is a bubble-shooter. ...".
std::string DescriptionSentence(const std::string& line) {
    size_t colon = line.find(": ");
    return colon == std::string::npos ? line : line.substr(0, colon) + " is " + line.substr(colon + 2);
}

int MakeManPage(const std::string& binary, const std::string& file) {
    std::string help;
    if (!Run("'" + binary + "' --help", help)) {
        std::cerr << "glimmerpop_install_files: " << binary << " --help failed\n";
        return 1;
    }
    std::string version;
    Run("'" + binary + "' --version", version);
    std::vector<std::string> lines = Lines(help);
    if (lines.empty()) return 1;

    Page page;
    const std::string& description = lines[0];
    std::string summary = description;
    if (size_t colon = summary.find(": "); colon != std::string::npos) summary = summary.substr(colon + 2);
    if (size_t stop = summary.find('.'); stop != std::string::npos) summary = summary.substr(0, stop);
    page.out << ".TH GLIMMERPOP 6 \"\" \"" << Roff(Trim(version)) << "\" \"Games\"\n"
             << ".SH NAME\nglimmerpop \\- " << Roff(summary) << "\n";
    std::vector<std::string> subcommands;
    std::vector<std::string> footer;
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.rfind("Usage: ", 0) == 0) {
            page.out << ".SH SYNOPSIS\n" << Roff(l.substr(7), true) << "\n.SH DESCRIPTION\n"
                     << Roff(DescriptionSentence(description)) << "\n";
        } else if (l == "Options:") {
            page.out << ".SH OPTIONS\n";
            ++i;
            page.Entries(Listing(lines, i), true);
            --i;
        } else if (l == "Subcommands:") {
            page.out << ".SH COMMANDS\n";
            ++i;
            std::vector<Entry> entries = Listing(lines, i);
            --i;
            for (const Entry& e : entries) {
                subcommands.push_back(e.name);
                std::string sub;
                Run("'" + binary + "' " + e.name + " --help", sub);
                std::vector<std::string> subLines = Lines(sub);
                page.out << ".SS \"glimmerpop " << Roff(e.name) << "\"\n";
                for (size_t j = 0; j < subLines.size(); ++j) {
                    if (subLines[j].rfind("Usage: ", 0) == 0)
                        page.out << ".B " << Roff(subLines[j].substr(7), true) << "\n.br\n" << Roff(e.text) << "\n";
                    if (subLines[j] != "Options:" && subLines[j] != "Positionals:") continue;
                    ++j;
                    std::vector<Entry> options = Listing(subLines, j);
                    std::erase_if(options, [](const Entry& o) { return o.name == "-h,--help"; });
                    page.Entries(options, true);
                }
            }
        } else if (!l.empty()) {
            footer.push_back(l);
        }
    }
    // What --help says after its listings: headings ("...:") and lines of
    // "thing   what it does", or plain sentences.
    for (size_t i = 0; i < footer.size(); ++i) {
        const std::string& l = footer[i];
        if (l[0] != ' ' && l.back() == ':') {
            std::string heading = l.substr(0, l.size() - 1);
            for (char& c : heading) c = char(std::toupper(static_cast<unsigned char>(c)));
            page.out << ".SH \"" << Roff(heading) << "\"\n";
        } else if (l[0] == ' ') {
            std::vector<std::string> one{l};
            size_t k = 0;
            page.Entries(Listing(one, k), false);
        } else {
            page.out << ".PP\n" << Roff(l) << "\n";
        }
    }
    std::ofstream f(file, std::ios::binary);
    f << page.out.str();
    if (!f) {
        std::cerr << "glimmerpop_install_files: cannot write " << file << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "icons") return MakeIcons(args[1]);
    if (args.size() == 3 && args[0] == "man") return MakeManPage(args[1], args[2]);
    std::cerr << "usage: glimmerpop_install_files icons DIR | man GLIMMERPOP FILE\n";
    return 2;
}
