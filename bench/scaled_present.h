// The present's CPU cost at screen sizes other than 1280 x 800: the kit's
// own present against SDL's nearest-pixel stretch, the present before
// filtering, on the same virtual X server of each size.
#pragma once

#include <vector>

namespace bench {

struct PresentCost {
    int width = 0;
    int height = 0;
    // CPU microseconds of one present, medians over alternating rounds.
    double keptUs = 0.0;
    double nearestUs = 0.0;
    // The median of the rounds' ratios kept / nearest.
    double ratio = 0.0;
};

// The screen sizes measured.
inline constexpr int kPresentSizes[][2] = {{1920, 1080}, {1366, 768}, {1024, 768}, {2560, 1600}};

// Runs the kit on an Xvfb of each size; false (with a line on stderr) when
// a server or the kit does not start.
bool MeasurePresentCosts(const char* xvfb, std::vector<PresentCost>* costs);

} // namespace bench
