/*
 * Gathers what the level files and their certificates say about the shipped levels and draws it as
 * one PNG chart. ReadLevelFacts walks the level numbers upward, takes limit, goal and stars from
 * each level's text, and adds the solver's result and the family where a certificate parses.
 * DrawLevelsReport turns those records into three panels that share one horizontal scale: shots,
 * scores, and families with slack. SlackBands condenses the same records into per-band figures,
 * which the chart prints at its foot and ToJson can emit.
 */
#include "tools/LevelsReport.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <sstream>

#include "platform/Resources.h"
#include "tools/Certificate.h"
#include "tools/LevelPlan.h"

namespace gp {

// Doubled braces are fmt's escape for literal ones, so the result reads like {"levels": "1-50",
// "count": 50, "slack": {...}}.
std::string BandFigures::ToJson() const {
    return fmt::format(R"({{"levels": "{}-{}", "count": {}, "slack": {{"min": {}, "median": {}, "max": {}}}}})", from,
                       to, levels, minSlack, medianSlack, maxSlack);
}

namespace {

// The numbers of the keyword lines of a level file; false when a line the
// report needs is missing or unreadable.
bool ReadHeader(const std::string& text, LevelFacts& f) {
    // Lines with other keywords are passed over, and when a keyword repeats, the last well-formed
    // line wins. COLOR LIMIT is optional: its absence does not make the result false.
    std::istringstream in(text);
    std::string line;
    bool limit = false, stars = false, mode = false;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF file on the line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // `skip` is the length of the keyword with its trailing space. Slashes become spaces, so
        // "100/200/300" gives three numbers; reading stops at the first thing that is not an int.
        // The callers check the count, so a line with too few or too many numbers leaves its field
        // and flag untouched.
        auto numbers = [&](size_t skip) {
            std::vector<int> out;
            std::string rest = line.substr(skip);
            std::replace(rest.begin(), rest.end(), '/', ' ');
            std::istringstream ns(rest);
            int v;
            while (ns >> v) out.push_back(v);
            return out;
        };
        if (line.rfind("MODE ", 0) == 0) {
            auto v = numbers(5);
            if (v.size() == 1) f.goal = v[0], mode = true;
        } else if (line.rfind("LIMIT ", 0) == 0) {
            auto v = numbers(6);
            // Of the line's two numbers the second is the shot limit.
            if (v.size() == 2) f.limit = v[1], limit = true;
        } else if (line.rfind("COLOR LIMIT ", 0) == 0) {
            auto v = numbers(12);
            if (v.size() == 1) f.colours = v[0];
        } else if (line.rfind("STARS ", 0) == 0) {
            auto v = numbers(6);
            if (v.size() == 3) f.star1 = v[0], f.star2 = v[1], f.star3 = v[2], stars = true;
        }
    }
    return limit && stars && mode;
}

// Channels run from 0 to 1, as cairo takes them.
struct Rgb {
    double r, g, b;
};

// The keys are the family names of LevelPlan.cpp. A name not listed, or the empty one of a level
// without a readable certificate, comes out pale grey, so a new family needs an entry here and in
// the chart's legend.
Rgb FamilyColour(const std::string& family) {
    static const std::map<std::string, Rgb> colours{
        {"hand", {0.35, 0.35, 0.38}},       {"patterns", {0.30, 0.55, 0.90}},  {"pictures", {0.95, 0.55, 0.20}},
        {"cages", {0.30, 0.75, 0.35}},      {"shellWalls", {0.70, 0.45, 0.85}}, {"stoneMazes", {0.55, 0.50, 0.45}},
        {"wheels", {0.95, 0.80, 0.15}},     {"lightRows", {0.40, 0.90, 0.95}}, {"clouds", {0.80, 0.82, 0.90}},
        {"blackHoles", {0.15, 0.15, 0.25}}, {"powerSpots", {0.95, 0.30, 0.35}},
    };
    auto it = colours.find(family);
    return it == colours.end() ? Rgb{0.9, 0.9, 0.9} : it->second;
}

Rgb GoalColour(int goal) {
    switch (goal) {
        case 1: return {0.98, 0.72, 0.30};  // Round
        case 2: return {0.45, 0.82, 0.45};  // RescuePets
        default: return {0.50, 0.70, 0.98};  // Top
    }
}

void Set(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// `y` is the baseline. `align` is the share of the text's advance width that lies left of `x`: 0
// starts there, 0.5 centres, 1 ends there.
void Text(cairo_t* cr, double x, double y, const std::string& s, double size, Rgb c, bool bold = false,
          double align = 0) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    Set(cr, c);
    cairo_move_to(cr, x - e.x_advance * align, y);
    cairo_show_text(cr, s.c_str());
}

}  // namespace

// The first number whose text does not load ends the walk, so levels must be numbered without
// gaps. A level with an unreadable header is reported and left out.
std::vector<LevelFacts> ReadLevelFacts(std::vector<std::string>& problems) {
    std::vector<LevelFacts> out;
    for (int n = 1;; ++n) {
        std::string error;
        std::optional<std::string> text = Resources::LoadText("Levels/" + std::to_string(n), &error);
        if (!text) break;
        LevelFacts f;
        f.level = n;
        if (!ReadHeader(*text, f)) {
            problems.push_back(fmt::format("Levels/{}.txt: no MODE, LIMIT or STARS line to read", n));
            continue;
        }
        // A certificate that does not load is no problem: the level stays in the list as unsolved.
        // One that loads but does not parse is reported, and its level is still kept.
        if (std::optional<std::string> certText = Resources::LoadText(CertificatePath(n), &error)) {
            Certificate cert;
            if (ParseCertificate(*certText, CertificatePath(n), n, cert, error)) {
                if (cert.solved) {
                    f.solved = true;
                    f.solverShots = cert.solved->shots;
                    f.solverScore = cert.solved->score;
                    f.solverStars = cert.solved->stars;
                }
                f.family = cert.madeBy;
            } else {
                problems.push_back(error);
            }
        }
        out.push_back(f);
    }
    return out;
}

// Slack is the limit minus the solver's shots. Unsolved levels have none, so `levels` counts the
// solved ones and a band without any is absent. `band` must be above zero.
std::vector<BandFigures> SlackBands(const std::vector<LevelFacts>& levels, int band) {
    std::map<int, std::vector<int>> slacks;
    for (const LevelFacts& f : levels)
        if (f.solved) slacks[(f.level - 1) / band].push_back(f.limit - f.solverShots);
    std::vector<BandFigures> out;
    for (auto& [b, v] : slacks) {
        std::sort(v.begin(), v.end());
        BandFigures f;
        f.from = b * band + 1;
        f.to = (b + 1) * band;
        f.levels = int(v.size());
        f.minSlack = v.front();
        f.maxSlack = v.back();
        // With an even count this is the upper of the middle two: 2, 3, 5, 9 gives 5.
        f.medianSlack = v[v.size() / 2];
        out.push_back(f);
    }
    return out;
}

bool DrawLevelsReport(const std::vector<LevelFacts>& levels, const std::string& pngPath, std::string& error) {
    // At least 1, so an empty list does not divide by zero in `step`.
    const int n = std::max<int>(1, int(levels.size()));
    // The sheet widens once levels would get less than 5 pixels each: 300 levels make it 1630 wide
    // with a step of 5, while 100 keep the 1400 and get 12.7.
    const double left = 90, right = 40, W = std::max(1400.0, left + right + 5.0 * n), H = 1270;
    const double plotW = W - left - right, step = plotW / n;
    // Cairo hands back an error object rather than null on failure, and drawing on it does
    // nothing. The write at the end therefore reports a failed creation too.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(W), int(H));
    cairo_t* cr = cairo_create(surface);
    const Rgb ink{0.15, 0.15, 0.2}, faint{0.86, 0.87, 0.9}, paper{0.985, 0.98, 0.97};
    Set(cr, paper);
    cairo_paint(cr);
    Text(cr, left, 44, "Glimmerpop: the difficulty curve of the shipped levels", 28, ink, true);
    Text(cr, left, 72,
         fmt::format("{} levels. Every fifth frees pets; every twentieth (marked red) is a harder one.", levels.size()),
         16, ink);
    // The middle of a level's column; level 1 sits half a step right of the margin.
    auto X = [&](int level) { return left + (level - 0.5) * step; };
    // Ticks stand at every tenth level, labels at 10 and at multiples of 50.
    auto axisLevels = [&](double y0) {
        for (int l = 10; l <= n; l += 10) {
            Set(cr, faint);
            cairo_move_to(cr, X(l), y0);
            cairo_line_to(cr, X(l), y0 + 6);
            cairo_stroke(cr);
            if (l % 50 == 0 || l == 10) Text(cr, X(l), y0 + 20, std::to_string(l), 12, ink, false, 0.5);
        }
    };

    // Shots: the limit as a bar in the goal's colour, the solver's shots as a tick.
    int maxLimit = 10;
    for (const LevelFacts& f : levels) maxLimit = std::max(maxLimit, f.limit);
    const double sTop = 130, sH = 330, sBottom = sTop + sH;
    Text(cr, left, sTop - 10, "Shots: the level's limit (bar, coloured by goal) and the solver's win (black tick)", 16,
         ink, true);
    for (int v = 0; v <= maxLimit; v += 10) {
        // Y grows downward, so heights are taken off the bottom. `sH` is a double and comes first,
        // which keeps the division from truncating: a limit of 30 on a scale of 60 lies at 460 -
        // 165 = 295.
        const double y = sBottom - sH * v / maxLimit;
        Set(cr, faint);
        // The width stays set in the context, so the later grid lines and axis ticks use it as
        // well.
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, left, y);
        cairo_line_to(cr, left + plotW, y);
        cairo_stroke(cr);
        Text(cr, left - 8, y + 4, std::to_string(v), 12, ink, false, 1);
    }
    for (const LevelFacts& f : levels) {
        const double x = X(f.level), w = std::max(1.0, step * 0.8);
        Set(cr, GoalColour(f.goal));
        cairo_rectangle(cr, x - w / 2, sBottom - sH * f.limit / maxLimit, w, sH * f.limit / maxLimit);
        cairo_fill(cr);
        if (f.solved) {
            Set(cr, ink);
            const double y = sBottom - sH * f.solverShots / maxLimit;
            cairo_rectangle(cr, x - w / 2 - 0.5, y - 1.5, w + 1, 3);
            cairo_fill(cr);
        }
        if (f.level % 20 == 0) {
            Set(cr, {0.85, 0.15, 0.15});
            // cairo_arc draws a line from the current point if there is one; the fill just before
            // has cleared the path.
            cairo_arc(cr, x, sBottom - sH * f.limit / maxLimit - 6, 3, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    axisLevels(sBottom);
    // Legend of the goals.
    const char* goals[3] = {"clear the top row", "reach the wheel", "free the pets"};
    // `g` runs through the goal codes GoalColour knows, so the order of `goals` must follow them.
    for (int g = 0; g < 3; ++g) {
        const double x = left + plotW - 520 + g * 175;
        Set(cr, GoalColour(g));
        cairo_rectangle(cr, x, sTop - 24, 14, 14);
        cairo_fill(cr);
        Text(cr, x + 20, sTop - 12, goals[g], 13, ink);
    }

    // Scores: the three thresholds and the solver's score at the win screen.
    int maxScore = 1000;
    // Of the thresholds only the third enters the scale, which relies on the stars of a level
    // rising.
    for (const LevelFacts& f : levels) maxScore = std::max({maxScore, f.star3, f.solverScore});
    const double cTop = sBottom + 70, cH = 330, cBottom = cTop + cH;
    Text(cr, left, cTop - 10,
         "Score: one, two and three stars (bronze, silver, gold ticks) and the solver's score (black dot)", 16, ink,
         true);
    // Wider steps on tall scales keep the labels apart: 20000 gets a line per 2500, 30000 one per
    // 5000.
    const int scoreStep = maxScore > 20000 ? 5000 : 2500;
    for (int v = 0; v <= maxScore; v += scoreStep) {
        const double y = cBottom - cH * v / maxScore;
        Set(cr, faint);
        cairo_move_to(cr, left, y);
        cairo_line_to(cr, left + plotW, y);
        cairo_stroke(cr);
        Text(cr, left - 8, y + 4, std::to_string(v), 12, ink, false, 1);
    }
    const Rgb starColours[3] = {{0.72, 0.45, 0.2}, {0.6, 0.62, 0.68}, {0.95, 0.72, 0.05}};
    for (const LevelFacts& f : levels) {
        const double x = X(f.level), w = std::max(2.0, step * 0.9);
        const int stars[3] = {f.star1, f.star2, f.star3};
        for (int k = 0; k < 3; ++k) {
            Set(cr, starColours[k]);
            const double y = cBottom - cH * stars[k] / maxScore;
            cairo_rectangle(cr, x - w / 2, y - 1.5, w, 3);
            cairo_fill(cr);
        }
        if (f.solved) {
            Set(cr, ink);
            cairo_arc(cr, x, cBottom - cH * f.solverScore / maxScore, std::max(1.5, step * 0.3), 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    axisLevels(cBottom);

    // Families and slack.
    const double fTop = cBottom + 60;
    Text(cr, left, fTop - 10, "How each board was made, and the slack: shots given beyond the solver's", 16, ink, true);
    for (const LevelFacts& f : levels) {
        Set(cr, FamilyColour(f.family));
        cairo_rectangle(cr, X(f.level) - step / 2, fTop, std::max(1.0, step - 0.5), 26);
        cairo_fill(cr);
        if (f.solved) {
            const int slack = f.limit - f.solverShots;
            Set(cr, ink, 0.75);
            // Hangs down from below the family strip, 4 pixels a shot, so a slack of 10 is 40
            // pixels long. The legend's swatches begin 64 pixels below the bars' top, which is 16
            // shots.
            cairo_rectangle(cr, X(f.level) - step * 0.35, fTop + 34, std::max(1.0, step * 0.7), 4.0 * slack);
            cairo_fill(cr);
        }
    }
    const char* families[] = {"hand",       "patterns",   "pictures", "cages",  "shellWalls", "stoneMazes",
                              "wheels",     "lightRows",  "clouds",   "blackHoles", "powerSpots"};
    // Six names to a row, so "wheels" starts the second. The 11 is the length of `families` and
    // must change with it.
    for (int i = 0; i < 11; ++i) {
        const double x = left + (i % 6) * 215, y = fTop + 110 + (i / 6) * 22;
        Set(cr, FamilyColour(families[i]));
        cairo_rectangle(cr, x, y - 12, 14, 14);
        cairo_fill(cr);
        Text(cr, x + 20, y, families[i], 13, ink);
    }
    double ty = fTop + 170;
    Text(cr, left, ty, "Slack per band of 50 levels (min / median / max):", 15, ink, true);
    // No band size is passed, so the default of SlackBands has to agree with the 50 in the title
    // above. Lines are 20 pixels apart, and the fixed sheet height holds eight of them, the last
    // at 1250.
    for (const BandFigures& b : SlackBands(levels)) {
        ty += 20;
        Text(cr, left + 10, ty,
             fmt::format("levels {:>3}-{:<3}  {:>2} / {:>2} / {:>2}", b.from, b.to, b.minSlack, b.medianSlack,
                         b.maxSlack),
             14, ink);
    }

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    // The status is kept in a variable because the surface is freed before it is examined, on
    // success and failure alike. `error` is written only on failure.
    const cairo_status_t status = cairo_surface_write_to_png(surface, pngPath.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = pngPath + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace gp
