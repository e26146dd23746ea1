// The scaled picture read off a screenshot; see letterbox.h.
#include "letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// Every third screen pixel each way is plenty to tell one place from another.
constexpr int kSampleStep = 3;
// Not black: more than the dark of a screen that shows nothing.
constexpr int kLitSum = 24;

// A pixel counts as lit when its red, green and blue add up to more than 24, whatever its alpha:
// (10, 10, 5) sums to 25 and is lit, while (8, 8, 8) sums to 24 and is not.
bool Lit(Rgba c)
{
    return c.r + c.g + c.b > kLitSum;
}

// The range of each channel over the image pixels within a pixel of
// (u, v), kept inside `part`.
struct Envelope {
    // Low starts at the top of the range and high at the bottom, so the first pixel read sets both
    // bounds.
    Rgba low{255, 255, 255, 255};
    Rgba high{0, 0, 0, 255};
    bool Holds(Rgba c, int tolerance) const
    {
        // The tolerance widens both ends of each channel's range: with low.r 100, high.r 120 and
        // tolerance 4, red values from 96 to 124 pass.
        const auto within = [tolerance](int value, int lo, int hi) {
            return value >= lo - tolerance && value <= hi + tolerance;
        };
        return within(c.r, low.r, high.r) && within(c.g, low.g, high.g) &&
               within(c.b, low.b, high.b);
    }
};

Envelope Around(const Picture& image, const Box& part, double u, double v)
{
    Envelope e;
    // The window runs from floor(u - 1) to ceil(u + 1), so u = 10.3 takes columns 9 to 12 and u =
    // 10 takes 9 to 11. It is clamped to `part`, so pixels outside the part never widen the range.
    const int x1 = std::max(part.x1, static_cast<int>(std::floor(u - 1.0)));
    const int x2 = std::min(part.x2, static_cast<int>(std::ceil(u + 1.0)));
    const int y1 = std::max(part.y1, static_cast<int>(std::floor(v - 1.0)));
    const int y2 = std::min(part.y2, static_cast<int>(std::ceil(v + 1.0)));
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const Rgba c = image.At(x, y);
            e.low =
                Rgba{std::min(e.low.r, c.r), std::min(e.low.g, c.g), std::min(e.low.b, c.b), 255};
            e.high = Rgba{std::max(e.high.r, c.r), std::max(e.high.g, c.g), std::max(e.high.b, c.b),
                          255};
        }
    }
    return e;
}

// The first and last index whose count passes `enough`, or nothing.
template <typename Count> std::optional<std::pair<int, int>> SpanOf(int n, Count count, int enough)
{
    // Only the outermost passing indices matter, so weak indices between them do not split the
    // span: counts {0, 5, 0, 7} with enough 4 give (1, 3).
    int first = -1;
    int last = -1;
    for (int i = 0; i < n; ++i) {
        if (count(i) > enough) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    if (first < 0) {
        return std::nullopt;
    }
    return std::make_pair(first, last);
}

} // namespace

// For a 1280 x 800 picture on a 1920 x 1080 screen, the scale is min(1.5, 1.35) = 1.35, giving pw
// 1728 and ph 1080, x1 96 and y1 0. The place is (96, 0)-(1823, 1079).
Letterbox Letterbox::Expected(int w, int h)
{
    const double scale =
        std::min(static_cast<double>(w) / kScreenW, static_cast<double>(h) / kScreenH);
    const int pw = static_cast<int>(std::lround(kScreenW * scale));
    const int ph = static_cast<int>(std::lround(kScreenH * scale));
    // Integer division puts an odd leftover pixel into the right or bottom bar.
    const int x1 = (w - pw) / 2;
    const int y1 = (h - ph) / 2;
    return Letterbox(Box{x1, y1, x1 + pw - 1, y1 + ph - 1});
}

Point Letterbox::ToScreen(int x, int y) const
{
    // A picture pixel's centre (x + 0.5) is scaled and floored. At scale 1.35, picture column 0
    // maps to place_.x1 + floor(0.675) = x1, and column 1 maps to x1 + floor(2.025) = x1 + 2.
    const double sx = static_cast<double>(place_.Width()) / kScreenW;
    const double sy = static_cast<double>(place_.Height()) / kScreenH;
    return Point{place_.x1 + static_cast<int>(std::floor((x + 0.5) * sx)),
                 place_.y1 + static_cast<int>(std::floor((y + 0.5) * sy))};
}

// Rounds PictureX/PictureY to the nearest whole number, since pixel centres sit at whole numbers.
Point Letterbox::ToPicture(int x, int y) const
{
    return Point{static_cast<int>(std::floor(PictureX(x) + 0.5)),
                 static_cast<int>(std::floor(PictureY(y) + 0.5))};
}

double Letterbox::PictureX(int x) const
{
    return (x - place_.x1 + 0.5) * kScreenW / place_.Width() - 0.5;
}

double Letterbox::PictureY(int y) const
{
    return (y - place_.y1 + 0.5) * kScreenH / place_.Height() - 0.5;
}

std::optional<Box> FindPicture(const Picture& shot)
{
    // A column belongs to the picture when more than half its pixels are lit, and a row when more
    // than half of its width is. The box spans the first to the last such column and row, so dark
    // stretches inside the picture do not split it.
    const auto litInColumn = [&shot](int x) {
        return shot.Count(Box{x, 0, x, shot.Height() - 1}, Lit);
    };
    const auto litInRow = [&shot](int y) {
        return shot.Count(Box{0, y, shot.Width() - 1, y}, Lit);
    };
    const auto columns = SpanOf(shot.Width(), litInColumn, shot.Height() / 2);
    const auto rows = SpanOf(shot.Height(), litInRow, shot.Width() / 2);
    if (!columns || !rows) {
        return std::nullopt;
    }
    return Box{columns->first, rows->first, columns->second, rows->second};
}

int LitOutside(const Picture& shot, const Box& picture)
{
    // Count skips pixels outside the shot, so this subtraction counts only the lit pixels of the
    // shot that lie outside the part of `picture` on screen.
    return shot.Count(shot.Bounds(), Lit) - shot.Count(picture, Lit);
}

double ScaledImageMatch(const Picture& shot, const Letterbox& box, int x, int y,
                        const Picture& image, const Box& part)
{
    // These are the screen pixels under the part's first and last pixels as drawn at (x, y). Every
    // third screen pixel between them is sampled.
    const Point from = box.ToScreen(x + part.x1, y + part.y1);
    const Point to = box.ToScreen(x + part.x2, y + part.y2);
    int same = 0;
    int seen = 0;
    for (int sy = from.y; sy <= to.y; sy += kSampleStep) {
        // v is the sample's position in image coordinates. Points within one image pixel of the
        // part's edge are skipped, because Around clamps to the part, while the screen there may
        // blend in image pixels beyond it.
        const double v = box.PictureY(sy) - y;
        if (v < part.y1 + 1 || v > part.y2 - 1) {
            continue;
        }
        for (int sx = from.x; sx <= to.x; sx += kSampleStep) {
            const double u = box.PictureX(sx) - x;
            if (u < part.x1 + 1 || u > part.x2 - 1) {
                continue;
            }
            ++seen;
            if (Around(image, part, u, v).Holds(shot.At(sx, sy), kShownTolerance)) {
                ++same;
            }
        }
    }
    // With no sample inside the part's margins, the result is 0 rather than a division by zero.
    return seen == 0 ? 0.0 : static_cast<double>(same) / seen;
}

double ScaledParkViewMatch(const Picture& shot, const Letterbox& box, const Picture& park, View v,
                           const Layout& layout)
{
    // The park's view rectangle, its corner at the park view's top-left.
    const Box view{v.x, v.y, v.x + kScreenW - 1, v.y + layout.viewh - 1};
    // Drawing at x = -v.x puts park column v.x at picture column 0. Drawing at y = topbarh - v.y
    // puts park row v.y on the first row below the top bar.
    return ScaledImageMatch(shot, box, -v.x, layout.topbarh - v.y, park, view);
}

View BestView(const Picture& shot, const Letterbox& box, const Picture& park,
              const std::vector<View>& candidates, const Layout& layout, double* match)
{
    // The match starts at -1, so the first candidate wins even with a match of 0, and ties keep
    // the earlier candidate. With no candidates, a default View is returned with *match at -1.
    View best;
    *match = -1.0;
    for (const View& v : candidates) {
        const double m = ScaledParkViewMatch(shot, box, park, v, layout);
        if (m > *match) {
            *match = m;
            best = v;
        }
    }
    return best;
}

Point FindScaledViewCorner(const Picture& shot, const Letterbox& box, const Picture& panel,
                           int panelTop, const Box& near, int reach)
{
    // How much greener the screen shows picture point (x, y) than any
    // panel pixel around it could be; filtering only blends neighbours.
    const auto greenBeyond = [&](int x, int y) {
        // Subtracting panelTop turns the picture row into a panel-image row. The lead starts at
        // -255, the lowest GreenLead can give.
        const Box around{x - 1, y - 1 - panelTop, x + 1, y + 1 - panelTop};
        int panelLead = -255;
        for (int py = around.y1; py <= around.y2; ++py) {
            for (int px = around.x1; px <= around.x2; ++px) {
                panelLead = std::max(panelLead, GreenLead(panel.At(px, py)));
            }
        }
        const Point on = box.ToScreen(x, y);
        // The result is clamped at 0, so places where the panel itself is as green as the screen
        // add nothing.
        return std::max(0, GreenLead(shot.At(on.x, on.y)) - panelLead);
    };
    // Along each edge, away from the corners, where the other edge crosses
    // every candidate line alike. The median over the edge, not the sum: a
    // pobbin's dot beside the outline is as green as the outline, and on a
    // short edge the dot's few pixels could outweigh the faint, filtered
    // line.
    const auto best = [&](bool column, int middle, int from, int to) {
        // If the edge leaves no span between its corner margins (from > to), the line stays at
        // `middle`, the edge of `near`.
        int found = middle;
        int most = -1;
        if (from > to) {
            return found;
        }
        std::vector<int> leads;
        // Tries the 2 * reach + 1 lines around `middle`. The strict > keeps the lowest line among
        // equal medians.
        for (int line = middle - reach; line <= middle + reach; ++line) {
            leads.clear();
            for (int i = from; i <= to; ++i) {
                leads.push_back(column ? greenBeyond(line, i) : greenBeyond(i, line));
            }
            // For an even count, index size / 2 is the upper of the two middle values. nth_element
            // only places that element and reorders the rest.
            const auto mid = leads.begin() + static_cast<std::ptrdiff_t>(leads.size() / 2);
            std::nth_element(leads.begin(), mid, leads.end());
            if (*mid > most) {
                most = *mid;
                found = line;
            }
        }
        return found;
    };
    // The column is judged along rows y1 + reach + 1 to y2 - reach - 1, and the row along columns
    // likewise. The ends are left out, where the crossing edge could lie anywhere within reach.
    return Point{best(true, near.x1, near.y1 + reach + 1, near.y2 - reach - 1),
                 best(false, near.y1, near.x1 + reach + 1, near.x2 - reach - 1)};
}

std::vector<InkRun> InkRuns(const Picture& shot, const Box& box)
{
    std::vector<InkRun> runs;
    const auto scan = [&](bool across, int line, int from, int to) {
        int start = -1;
        // The loop runs one past `to` with ink false there, so a run reaching the box's last pixel
        // is still closed: green at 5 to 7 with `to` 7 is stored at i = 8 as 5-7.
        for (int i = from; i <= to + 1; ++i) {
            const bool ink = i <= to && IsGreen(across ? shot.At(i, line) : shot.At(line, i));
            if (ink && start < 0) {
                start = i;
            }
            if (!ink && start >= 0) {
                runs.push_back(InkRun{across, line, start, i - 1});
                start = -1;
            }
        }
    };
    for (int y = box.y1; y <= box.y2; ++y) {
        scan(true, y, box.x1, box.x2);
    }
    // Each green pixel lies in one row run and one column run, so a lone green pixel gives two
    // runs of length one.
    for (int x = box.x1; x <= box.x2; ++x) {
        scan(false, x, box.y1, box.y2);
    }
    return runs;
}

int GreenLead(Rgba c)
{
    // The result ranges from -255 to 255. (40, 200, 60) gives 140, and any pixel whose red or blue
    // is at least its green gives 0 or less.
    return static_cast<int>(c.g) - std::max(static_cast<int>(c.r), static_cast<int>(c.b));
}

int RunInk(const Picture& shot, const Letterbox& box, const InkRun& run)
{
    const Point from =
        run.across ? box.ToScreen(run.from, run.line) : box.ToScreen(run.line, run.from);
    const Point to = run.across ? box.ToScreen(run.to, run.line) : box.ToScreen(run.line, run.to);
    // The scanned rectangle runs between the screen pixels under the centres of the run's first
    // and last pixels.
    int strongest = -255;
    for (int y = from.y; y <= to.y; ++y) {
        for (int x = from.x; x <= to.x; ++x) {
            strongest = std::max(strongest, GreenLead(shot.At(x, y)));
        }
    }
    return strongest;
}

std::string Describe(const InkRun& run)
{
    const std::string span = std::to_string(run.from) + "-" + std::to_string(run.to);
    return run.across ? "row " + std::to_string(run.line) + ", columns " + span
                      : "column " + std::to_string(run.line) + ", rows " + span;
}
