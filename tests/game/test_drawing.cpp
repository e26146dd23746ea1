// The drawing phase: the twelve layers in their order, the park view made,
// drawn and released within its layer, and the first frame's view for parks
// wider, as wide as and narrower or lower than the screen.
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_kit.h"
#include "park_setup.h"
#include "phases.h"

namespace {

bool StartsWith(const std::string& entry, const std::string& prefix)
{
    return entry.rfind(prefix, 0) == 0;
}

// The size check keeps the start position inside the string, since std::string::compare throws on
// a position past the end.
bool EndsWith(const std::string& entry, const std::string& suffix)
{
    return entry.size() >= suffix.size() &&
           entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Names the layer that drew one log entry of a frame.
std::string LayerOf(const std::string& e, const FrameValues& fv)
{
    // The checks run in order, and the order decides the result. The park view's DrawImage at (0,
    // topbarh) must match before the sprite test. Sprites end in ",1)" while the panel, top bar
    // and card images end in ",0)". The clock's rectangle is picked out by its fixed corners
    // before any other rectangle is taken as the view rectangle.
    const std::string name = e.substr(0, e.find('('));
    const std::string parkView = "DrawImage(0," + std::to_string(fv.topbarh) + ",";
    const std::string panel =
        "DrawImage(0," + std::to_string(fv.paneltop) + "," + std::to_string(fv.comback) + ",0)";
    const std::string topBar = "DrawImage(0,0," + std::to_string(fv.topbar) + ",0)";
    if (name == "ClearDrawTarget") {
        return "clear";
    }
    if (name == "MakeSubImage" || name == "ReleaseImage" || StartsWith(e, parkView)) {
        return "park view";
    }
    if (name == "DrawEllipse") {
        return "selection ellipse";
    }
    if (name == "DrawImage" && EndsWith(e, ",1)")) {
        return "creature sprites";
    }
    if (e == panel) {
        return "bottom panel";
    }
    if (name == "DrawDot") {
        return "mini-map dots";
    }
    if (e == topBar) {
        return "top bar";
    }
    // Text at (300,10) is the points label; any other DrawTextAt falls through to the info card
    // below.
    if (StartsWith(e, "DrawTextAt(300,10,")) {
        return "points label";
    }
    if (name == "DrawImage" || name == "DrawTextAt") {
        return "info card";
    }
    if (name == "ReadMilliseconds" || name == "DrawTextFormatted" ||
        StartsWith(e, "DrawRectangle(20,5,141,24,")) {
        return "clock";
    }
    if (name == "DrawRectangle") {
        return "view rectangle";
    }
    if (name == "PresentFrame") {
        return "present";
    }
    // An unknown entry becomes its own layer name, so it shows up in the mismatch instead of
    // vanishing.
    return "unexpected " + e;
}

// The layers of the logged frame, each run of entries of one layer once.
std::vector<std::string> Layers(const FrameValues& fv)
{
    // Only consecutive entries are merged, so a layer that comes back after another appears twice
    // and fails the comparison.
    std::vector<std::string> layers;
    for (const std::string& e : fake::Log()) {
        const std::string layer = LayerOf(e, fv);
        if (layers.empty() || layers.back() != layer) {
            layers.push_back(layer);
        }
    }
    return layers;
}

// Twelve layers, for a frame with a selected creature in view.
const std::vector<std::string> ALL_LAYERS{
    "clear",        "park view",     "selection ellipse", "creature sprites",
    "bottom panel", "mini-map dots", "info card",         "view rectangle",
    "top bar",      "points label",  "clock",             "present",
};
// Without `sel`, the selection ellipse and the info card drop out.
const std::vector<std::string> UNSELECTED_LAYERS{
    "clear",        "park view",      "creature sprites", "bottom panel", "mini-map dots",
    "view rectangle", "top bar",      "points label",     "clock",        "present",
};

struct LayerCase {
    const char* name;
    ParkSizes sizes;
    std::int32_t viewx;
    bool selected;
    std::vector<std::string> layers;
};

// The creatures all stand at (0, 0) (every random draw is 0), so they pass
// the view test for each view below; a park too narrow for the screen
// leaves its rows black but every other layer is drawn.
TEST_F(StartedGame, LayersComeInOrderEachOnce)
{
    // -280 is 1000 - 1280, the view that the first frame's clamp gives that park.
    const LayerCase cases[] = {
        {"selected", ParkSizes{}, 0, true, ALL_LAYERS},
        {"nothing selected", ParkSizes{}, 0, false, UNSELECTED_LAYERS},
        {"park 1000 wide", ParkSizes{1000, 1500, 200, 30}, -280, false, UNSELECTED_LAYERS},
    };
    for (const LayerCase& c : cases) {
        // A fresh FrameValues keeps one case's creatures and selection out of the next.
        fv = FrameValues{};
        Start(c.sizes);
        fv.viewx = c.viewx;
        fv.viewy = 0;
        if (c.selected) {
            fv.creatures[0].SetSelected(1);
            fv.sel = &fv.creatures[0];
        }
        // Equal counts before and after the frame show that the park sub-image was released within
        // its own layer or never made.
        const std::int32_t images = fake::LiveImages();
        fake::ClearLog();
        DrawFrame(fv);
        EXPECT_EQ(Layers(fv), c.layers) << c.name;
        EXPECT_EQ(fake::LiveImages(), images) << c.name;
    }
}

TEST_F(StartedGame, FixedLayersDrawWhatTheLayoutSays)
{
    Start();
    fv.viewx = 100;
    fv.viewy = 200;
    const std::string green = std::to_string(fv.green);
    DrawFrame(fv);
    const std::vector<std::string> fixed = fake::LogOf(
        "ClearDrawTarget,MakeSubImage,ReleaseImage,DrawTextAt,DrawTextFormatted,PresentFrame");
    // The sub-image is 1280 x 570 at the view corner. 53 is the next handle after the 53 images
    // loaded at start-up, three layout images and two per creature. The counter has not moved
    // since start-up, so the clock still shows the full 24 minutes.
    const std::vector<std::string> expected{
        "ClearDrawTarget()",
        "MakeSubImage(100,200,1280,570,0)",
        "ReleaseImage(53)",
        "DrawTextAt(300,10,Pobbin Points : ," + green + ")",
        "DrawTextFormatted(20,5," + green + ",Time -24:00)",
        "PresentFrame()",
    };
    EXPECT_EQ(fixed, expected);
    const std::vector<std::string> images = fake::LogOf("DrawImage");
    // The park view is at (0,30), below the 30-high top bar; the panel is at y 600 with handle 1;
    // the top bar is at the origin with handle 2.
    const std::vector<std::string> layout{"DrawImage(0,30,53,0)", "DrawImage(0,600,1,0)",
                                          "DrawImage(0,0,2,0)"};
    for (const std::string& e : layout) {
        EXPECT_EQ(std::count(images.begin(), images.end(), e), 1) << e;
    }
    const std::vector<std::string> rectangles = fake::LogOf("DrawRectangle");
    // The clock's outline is drawn after the view rectangle, so it is the last rectangle.
    EXPECT_EQ(rectangles.back(), "DrawRectangle(20,5,141,24," + green + ",0)");
}

// A park size with the view corner and the park-view log entries that the first frame should
// leave.
struct FirstFrameCase {
    ParkSizes sizes;
    std::int32_t viewx;
    std::int32_t viewy;
    std::vector<std::string> parkView;
};

std::ostream& operator<<(std::ostream& out, const FirstFrameCase& c)
{
    return out << "park " << c.sizes.parkw << "x" << c.sizes.parkh;
}

// The fixture supplies Start and `fv`, and the interface supplies the parameter.
class FirstFrame : public StartedGame, public ::testing::WithParamInterface<FirstFrameCase> {};

// With the pointer at rest and no button held, the first frame's clamp
// alone moves the view from the park's centre before anything is drawn.
TEST_P(FirstFrame, ClampedViewIsDrawnOrLeftBlack)
{
    const FirstFrameCase& c = GetParam();
    Start(c.sizes);
    const std::int32_t images = fake::LiveImages();
    // RunFrame runs a whole frame, with the clamp coming before the drawing.
    RunFrame(fv);
    EXPECT_EQ(fv.viewx, c.viewx);
    EXPECT_EQ(fv.viewy, c.viewy);
    std::vector<std::string> parkView;
    for (const std::string& e : fake::Log()) {
        if (LayerOf(e, fv) == "park view") {
            parkView.push_back(e);
        }
    }
    EXPECT_EQ(parkView, c.parkView);
    // The counts stay equal whether the sub-image was made and released or not made at all.
    EXPECT_EQ(fake::LiveImages(), images);
}

// The clamp keeps the view's corner within the park size minus 1280 x 570. A 2000-wide park gives
// x 720 from the centre 1000, while y 750 is below 1500 - 570 = 930 and stays. A park narrower or
// lower than the view gives a negative corner, -280 or -70, and the sub-image then comes back as
// -1, is drawn as such and is not released.
INSTANTIATE_TEST_SUITE_P(
    Parks, FirstFrame,
    ::testing::Values(
        FirstFrameCase{ParkSizes{2000, 1500, 200, 30}, 720, 750,
                       {"MakeSubImage(720,750,1280,570,0)", "DrawImage(0,30,53,0)",
                        "ReleaseImage(53)"}},
        FirstFrameCase{ParkSizes{1280, 570, 200, 30}, 0, 0,
                       {"MakeSubImage(0,0,1280,570,0)", "DrawImage(0,30,53,0)",
                        "ReleaseImage(53)"}},
        FirstFrameCase{ParkSizes{1000, 1500, 200, 30}, -280, 750,
                       {"MakeSubImage(-280,750,1280,570,0)", "DrawImage(0,30,-1,0)"}},
        FirstFrameCase{ParkSizes{2000, 500, 200, 30}, 720, -70,
                       {"MakeSubImage(720,-70,1280,570,0)", "DrawImage(0,30,-1,0)"}}));

} // namespace
