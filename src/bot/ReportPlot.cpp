/*
 * Turns a list of per-level figures into an SVG chart and a plain text summary. For the chart one
 * canvas is made, the two time scales are taken from the data, and four panels are drawn into it
 * one below the other; markup is appended in call order, so what is drawn later lies on top. Both
 * results read the first and last entries as the level range, so the list has to come sorted by
 * rising level. An empty list is answered with a short message before any entry is read.
 */
#include "bot/ReportPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

namespace Trelvik::Pindrift {

namespace {

// Fixed notation with the given decimals; the default keeps coordinates to a tenth of a pixel,
// which keeps the markup short.
std::string Num(double v, int digits = 1) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// A small SVG writer: what the plot needs and no more.
class Svg {
public:
    Svg(int width, int height) {
        out_ << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
             << "\" viewBox=\"0 0 " << width << " " << height << "\" font-family=\"DejaVu Sans, sans-serif\">\n";
        Rect(0, 0, width, height, "#ffffff");
    }
    void Rect(double x, double y, double w, double h, const std::string& fill) {
        out_ << "<rect x=\"" << Num(x) << "\" y=\"" << Num(y) << "\" width=\"" << Num(w) << "\" height=\"" << Num(h)
             << "\" fill=\"" << fill << "\"/>\n";
    }
    void Line(double x1, double y1, double x2, double y2, const std::string& stroke, double width = 1) {
        out_ << "<line x1=\"" << Num(x1) << "\" y1=\"" << Num(y1) << "\" x2=\"" << Num(x2) << "\" y2=\"" << Num(y2)
             << "\" stroke=\"" << stroke << "\" stroke-width=\"" << Num(width) << "\"/>\n";
    }
    void Polyline(const std::vector<std::pair<double, double>>& points, const std::string& stroke, double width) {
        out_ << "<polyline fill=\"none\" stroke=\"" << stroke << "\" stroke-width=\"" << Num(width) << "\" points=\"";
        for (const auto& [x, y] : points) out_ << Num(x) << "," << Num(y) << " ";
        out_ << "\"/>\n";
    }
    void Dot(double x, double y, double r, const std::string& fill) {
        out_ << "<circle cx=\"" << Num(x) << "\" cy=\"" << Num(y) << "\" r=\"" << Num(r) << "\" fill=\"" << fill << "\"/>\n";
    }
    // y is the baseline, not the top of the letters. The text goes into the markup as it is, so
    // callers pass strings without angle brackets or ampersands.
    void Text(double x, double y, const std::string& text, int size, const std::string& anchor = "start",
              const std::string& fill = "#222222") {
        out_ << "<text x=\"" << Num(x) << "\" y=\"" << Num(y) << "\" font-size=\"" << size << "\" text-anchor=\""
             << anchor << "\" fill=\"" << fill << "\">" << text << "</text>\n";
    }
    // Closes the root element, so it is called once, after the last drawing call.
    std::string Finish() {
        out_ << "</svg>\n";
        return out_.str();
    }

private:
    std::ostringstream out_;
};

// In pixels. The plot area is 1200 - 70 - 20 = 1110 wide, and panels start every 190 + 50 = 240,
// at 75, 315, 555 and 795. The gap has to hold one panel's level numbers and the next one's title.
constexpr int kWidth = 1200, kLeft = 70, kRight = 20, kPanel = 190, kGap = 50, kTop = 75;

// The mean of each value's neighbourhood, `half` on either side: the trend under the scatter.
std::vector<double> Smoothed(const std::vector<double>& v, int half) {
    std::vector<double> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Compared before subtracting, because the index is unsigned and would wrap below zero.
        // The window is cut at both ends of the list: with half = 12 it normally holds 25 values,
        // but 13 at i = 0. It includes i itself, so the divisor is at least 1.
        const std::size_t a = i >= static_cast<std::size_t>(half) ? i - static_cast<std::size_t>(half) : 0;
        const std::size_t b = std::min(v.size(), i + static_cast<std::size_t>(half) + 1);
        double sum = 0;
        for (std::size_t k = a; k < b; ++k) sum += v[k];
        out[i] = sum / static_cast<double>(b - a);
    }
    return out;
}

// Draws back to front: background, grid, ticks, dots, trend. Needs a non-empty list and a top
// above zero, since values are divided by it.
void Panel(Svg& svg, int index, const std::string& title, const std::vector<LevelFigures>& levels,
           const std::function<double(const LevelFigures&)>& value, double top, const std::string& unit,
           const std::string& colour, bool trend) {
    const double y0 = kTop + index * (kPanel + kGap);
    const double plotWidth = kWidth - kLeft - kRight;
    const int first = levels.front().level, last = levels.back().level;
    // A single level would divide by zero, so it goes in the middle. For levels 1 to 101, level 51
    // lands at 70 + 0.5 * 1110 = 625.
    auto X = [&](int level) { return kLeft + (last == first ? 0.5 : double(level - first) / (last - first)) * plotWidth; };
    // SVG's y grows downwards, so the value is taken off the panel's bottom edge: 5 on a scale to
    // 20 is 47.5 above it. Values outside the scale are held at the panel's edge.
    auto Y = [&](double v) { return y0 + kPanel - std::clamp(v / top, 0.0, 1.0) * kPanel; };

    svg.Rect(kLeft, y0, plotWidth, kPanel, "#f6f7f9");
    svg.Text(kLeft, y0 - 10, title, 15);
    for (int k = 0; k <= 4; ++k) {
        const double v = top * k / 4;
        svg.Line(kLeft, Y(v), kLeft + plotWidth, Y(v), "#dde1e6");
        // Scales below 2 need two decimals to show quarters such as 0.25. On larger ones whole
        // values go without decimals and others get one: a top of 10 gives 0, 2.5, 5, 7.5, 10.
        svg.Text(kLeft - 6, Y(v) + 4, Num(v, top < 2 ? 2 : v == std::floor(v) ? 0 : 1) + unit, 11, "end");
    }
    const int span = last - first;
    const int tick = span > 600 ? 100 : span > 120 ? 20 : span > 30 ? 5 : 1;
    // Rounds the first level up to a multiple of the tick, so the labels are round numbers: levels
    // 1 to 100 have a span of 99, hence a tick of 5 and labels 5, 10, up to 100.
    for (int level = ((first + tick - 1) / tick) * tick; level <= last; level += tick) {
        svg.Line(X(level), y0 + kPanel, X(level), y0 + kPanel + 4, "#888888");
        svg.Text(X(level), y0 + kPanel + 16, std::to_string(level), 11, "middle");
    }
    // Kept in list order, index for index with the levels, as both the dots and the trend use
    // them.
    std::vector<double> values;
    for (const LevelFigures& f : levels) values.push_back(value(f));
    const double r = levels.size() > 400 ? 1.3 : 2.5;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const bool unwinnable = levels[i].verdict == "unwinnable";
        svg.Dot(X(levels[i].level), Y(values[i]), unwinnable ? r * 2 : r, unwinnable ? "#d62728" : colour);
    }
    // With 20 levels or fewer a window of 25 would flatten nearly everything into one mean. The
    // window counts list entries, not level numbers, so skipped levels do not leave holes in it.
    if (trend && levels.size() > 20) {
        const std::vector<double> mean = Smoothed(values, 12);
        std::vector<std::pair<double, double>> points;
        for (std::size_t i = 0; i < levels.size(); ++i) points.emplace_back(X(levels[i].level), Y(mean[i]));
        svg.Polyline(points, "#1b2a41", 1.6);
    }
}

}  // namespace

std::string DifficultyPlotSvg(const std::vector<LevelFigures>& levels) {
    // 75 + 4 * 240 + 10 = 1045; a fifth panel would need the 4 raised.
    const int height = kTop + 4 * (kPanel + kGap) + 10;
    Svg svg(kWidth, height);
    if (levels.empty()) {
        svg.Text(kWidth / 2.0, height / 2.0, "no levels measured", 16, "middle");
        return svg.Finish();
    }
    svg.Text(kLeft, 24,
             "Difficulty by level " + std::to_string(levels.front().level) + "-" + std::to_string(levels.back().level) +
                 " (dots: levels; line: mean of 25 neighbours; red: unwinnable)",
             17);
    // Starting at 1 keeps the scales above zero even when every figure is 0, as when the bot won
    // nothing.
    double longest = 1, slowest = 1;
    for (const LevelFigures& f : levels) {
        longest = std::max(longest, f.longestWait);
        slowest = std::max(slowest, f.meanWinSeconds);
    }
    // Up to the next multiple of 5: 12.3 gives 15, and 15 stays 15.
    auto roundUp = [](double v) { return std::ceil(v / 5) * 5; };
    Panel(svg, 0, "Share of moments at which a shot would pass", levels, [](const LevelFigures& f) { return f.clearShare; },
          1.0, "", "#4c8df6", true);
    Panel(svg, 1, "Longest wait for a clear shot (seconds)", levels, [](const LevelFigures& f) { return f.longestWait; },
          roundUp(longest), " s", "#f5a623", true);
    Panel(svg, 2, "Bot's win rate over its attempts", levels, [](const LevelFigures& f) { return f.WinRate(); }, 1.0, "",
          "#2ec4a0", false);
    Panel(svg, 3, "Bot's mean time to win (seconds)", levels, [](const LevelFigures& f) { return f.meanWinSeconds; },
          roundUp(slowest), " s", "#9e3f80", true);
    return svg.Finish();
}

std::string ReportSummary(const std::vector<LevelFigures>& levels, double seconds, int cores) {
    std::ostringstream out;
    // The code below reads front() and back(), which an empty list does not have.
    if (levels.empty()) return "no levels measured\n";
    long attempts = 0, wins = 0, attemptsTo100 = 0, winsTo100 = 0;
    for (const LevelFigures& f : levels) {
        attempts += f.attempts;
        wins += f.wins;
        if (f.level <= 100) attemptsTo100 += f.attempts, winsTo100 += f.wins;
    }
    // The attempts per level are read from the first entry, so the line holds when every level was
    // given the same number.
    out << "levels " << levels.front().level << "-" << levels.back().level << ": " << levels.size() << " measured in "
        << Num(seconds, 1) << " s on " << cores << " cores, " << levels.front().attempts << " attempts each\n";
    // The divisor is at least 1, so a run without attempts prints 0.0 rather than dividing by
    // zero.
    out << "bot wins " << Num(100.0 * wins / std::max(attempts, 1L), 1) << "% of attempts";
    if (attemptsTo100 > 0) out << ", " << Num(100.0 * winsTo100 / attemptsTo100, 1) << "% over levels 1-100";
    out << "\n";
    if (levels.front().level == 1)
        out << "level 1: " << levels.front().wins << " of " << levels.front().attempts << " won\n";

    // Pointers are sorted instead of the figures, which leaves the caller's list in level order
    // for the lines further down.
    std::vector<const LevelFigures*> order;
    for (const LevelFigures& f : levels) order.push_back(&f);
    // Lowest share first; on equal shares the longer wait counts as harder. Levels equal in both
    // keep their level order, so the same figures give the same text.
    std::stable_sort(order.begin(), order.end(), [](const LevelFigures* a, const LevelFigures* b) {
        if (a->clearShare != b->clearShare) return a->clearShare < b->clearShare;
        return a->longestWait > b->longestWait;
    });
    out << "hardest (fewest moments at which a shot would pass):\n";
    for (std::size_t i = 0; i < std::min<std::size_t>(8, order.size()); ++i) {
        const LevelFigures& f = *order[i];
        out << "  level " << f.level << ": share " << Num(f.clearShare, 3) << ", longest wait " << Num(f.longestWait, 1)
            << " s, won " << f.wins << "/" << f.attempts << ", " << f.rimDots << " rim dots" << (f.breathes ? " breathing" : "")
            << ", " << f.ease << " over " << Num(f.turnSeconds, 0) << " s\n";
    }
    // Every verdict other than "played" gets a line with its reason, but only "unwinnable" is
    // counted, so the total can be smaller than the number of lines.
    int unwinnable = 0;
    for (const LevelFigures& f : levels)
        if (f.verdict != "played") {
            out << "  level " << f.level << " (never won by the bot): " << f.verdict << ": " << f.why << "\n";
            unwinnable += f.verdict == "unwinnable";
        }
    out << "unwinnable: " << unwinnable << "\n";
    return out.str();
}

}  // namespace Trelvik::Pindrift
