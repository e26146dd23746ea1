// Reading the game's 1280 x 800 picture on a screen of another size, where
// it shows scaled to fit with black bars on two sides: the picture's place,
// the mapping between screen and picture pixels, image matches through the
// scale, and the strokes of green text.
#pragma once

#include "picture.h"
#include "screen_reading.h"

#include <optional>
#include <vector>

class Letterbox {
public:
    // The place that the picture should take on a screen of w x h: the
    // largest scale at which it fits, centred.
    static Letterbox Expected(int w, int h);
    // The picture standing at `place` on the screen.
    explicit Letterbox(const Box& place) : place_(place) {}

    const Box& Place() const { return place_; }
    // The screen pixel under the centre of picture pixel (x, y).
    Point ToScreen(int x, int y) const;
    // The picture pixel under the centre of screen pixel (x, y).
    Point ToPicture(int x, int y) const;
    // The picture position (in pixels, pixel centres at whole numbers)
    // under the centre of screen column x or row y.
    double PictureX(int x) const;
    double PictureY(int y) const;

private:
    Box place_;
};

// The picture's place on the screen: the columns and rows that are mostly
// not black. Nothing if the screen shows no picture.
std::optional<Box> FindPicture(const Picture& shot);
// The screen's pixels outside `picture` that are not black.
int LitOutside(const Picture& shot, const Box& picture);

// Share of the screen pixels over `part` of `image` that show the image,
// drawn with its top-left at picture point (x, y): every sampled screen
// pixel must lie within the colours of the image pixels around the point it
// shows, since filtering blends neighbours. Screen pixels within a picture
// pixel of the part's edge are left out.
double ScaledImageMatch(const Picture& shot, const Letterbox& box, int x, int y,
                        const Picture& image, const Box& part);
// The same for the park view showing `park` at view v.
double ScaledParkViewMatch(const Picture& shot, const Letterbox& box, const Picture& park, View v,
                           const Layout& layout);
// Of `candidates`, the view that the park view shows best, with its match.
View BestView(const Picture& shot, const Letterbox& box, const Picture& park,
              const std::vector<View>& candidates, const Layout& layout, double* match);

// The view rectangle's top-left corner on the scaled mini-map, in picture
// pixels: of the columns (rows) within `reach` of the left (top) edge of
// `near`, the one along which the screen mostly shows the most green
// beyond what the panel image (drawn at row `panelTop`) has there.
Point FindScaledViewCorner(const Picture& shot, const Letterbox& box, const Picture& panel,
                           int panelTop, const Box& near, int reach);

// A stroke of text ink: a run of green pixels along one row (across) or
// one column of a picture at 1 x, both ends included.
struct InkRun {
    bool across = true;
    int line = 0;
    int from = 0;
    int to = 0;
};
// Every row run and every column run of green ink in `box` of a 1 x shot.
std::vector<InkRun> InkRuns(const Picture& shot, const Box& box);
// How clearly a screen pixel shows the text's green over the dark top bar.
int GreenLead(Rgba c);
// The strongest green lead on the screen pixels under the run's pixels.
int RunInk(const Picture& shot, const Letterbox& box, const InkRun& run);
// "row 12, columns 30-34" or "column 30, rows 8-20", for failure messages.
std::string Describe(const InkRun& run);
