// The mini-map and the view's movement: clicks and drags on the map, the
// edge bands, the creature dots and the view outline.
#include "creature_fixture.h"

namespace {

// A pointer over the panel and the view corner it should leave.
struct MapClick {
    std::int32_t x;
    std::int32_t rowInPanel;
    std::int32_t viewx;
    std::int32_t viewy;
};

// Park 2560 x 1600, top bar 40, panel from row 640: the view is 600 high.
class MiniMapTest : public ParkTest {
protected:
    void SetUp() override
    {
        ParkTest::SetUp();
        SetLayout(40, 160);
    }

    void SetView(std::int32_t x, std::int32_t y)
    {
        fv.viewx = x;
        fv.viewy = y;
    }
};

TEST_F(MiniMapTest, ClickPutsTheViewCornerAtTheClickedPoint)
{
    const MapClick cases[] = {
        {850, 60, 1050, 212},
        {733, 60, 0, 212},
        {732, 60, 123, 456},
        {1018, 60, 2560, 212},
        {1019, 60, 123, 456},
        {850, 39, 1050, 0},
        {850, 38, 123, 456},
        {850, 197, 1050, 1600},
        {850, 198, 123, 456},
        // Truncation both ways: view column 1000 maps to 844, which maps back to 997.
        {844, 60, 997, 212},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.x) + ", paneltop + " + std::to_string(tc.rowInPanel));
        SetView(123, 456);
        fv.mousex = tc.x;
        fv.mousey = fv.paneltop + tc.rowInPanel;
        MiniMapClick(fv);
        EXPECT_EQ(fv.viewx, tc.viewx);
        EXPECT_EQ(fv.viewy, tc.viewy);
    }
}

TEST_F(MiniMapTest, HeldButtonDragsTheViewUntilThePointerLeavesTheMap)
{
    fake::SetButtons(KIT_LEFT_BUTTON);
    const MapClick frames[] = {{850, 60, 1050, 212}, {733, 39, 0, 0}, {700, 39, 0, 0}, {850, 60, 1050, 212}};
    SetView(123, 456);
    for (const auto& f : frames) {
        fake::SetMouse(f.x, fv.paneltop + f.rowInPanel);
        PointerPhase(fv);
        EXPECT_EQ(fv.viewx, f.viewx);
        EXPECT_EQ(fv.viewy, f.viewy);
    }
}

TEST_F(MiniMapTest, EdgeBandsMoveTheViewFifteenEach)
{
    const struct {
        std::int32_t x;
        std::int32_t y;
        std::int32_t dx;
        std::int32_t dy;
    } cases[] = {
        {10, 300, -15, 0},   {11, 300, 0, 0},     {0, 300, -15, 0},    {-1, 300, 0, 0},
        {1269, 300, 0, 0},   {1270, 300, 15, 0},  {1280, 300, 15, 0},  {1281, 300, 0, 0},
        {640, 39, 0, 0},     {640, 40, 0, -15},   {640, 50, 0, -15},   {640, 51, 0, 0},
        {640, 629, 0, 0},    {640, 630, 0, 15},   {640, 640, 0, 15},   {640, 641, 0, 0},
        {640, -1, 0, 0},     {640, 801, 0, 0},
        // Side bands act in the top bar and the panel; vertical ones beyond the screen.
        {5, 10, -15, 0},     {5, 700, -15, 0},    {2000, 45, 0, -15},  {1275, 43, 15, -15},
        {3, 635, -15, 15},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::to_string(tc.x) + "," + std::to_string(tc.y));
        SetView(500, 500);
        fv.mousex = tc.x;
        fv.mousey = tc.y;
        EdgeScrolling(fv);
        EXPECT_EQ(fv.viewx, 500 + tc.dx);
        EXPECT_EQ(fv.viewy, 500 + tc.dy);
    }
}

TEST_F(MiniMapTest, EveryCreatureGetsADotAtItsMappedCorner)
{
    // No creature is in this view; the dots do not care.
    SetView(0, 0);
    PlaceAt(C(0), 0, 0);
    PlaceAt(C(1), 2529, 1560);
    fake::ClearLog();
    DrawMiniMapDots(fv);
    const std::string g = std::to_string(fv.green);
    std::vector<std::string> expected = {"DrawDot(733,679," + g + ")", "DrawDot(1014,833," + g + ")"};
    expected.resize(CREATURE_COUNT, "DrawDot(1011,827," + g + ")");
    EXPECT_EQ(fake::Log(), expected);
}

TEST_F(MiniMapTest, ViewOutlineMapsEachCornerByItself)
{
    const struct {
        std::int32_t viewx;
        std::int32_t viewy;
        const char* rectangle;
    } cases[] = {
        {0, 0, "733,679,875,738"},
        {1280, 0, "875,679,1018,738"},
        {0, 1000, "733,777,875,837"},
        {1000, 0, "844,679,986,738"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.rectangle);
        SetView(tc.viewx, tc.viewy);
        fake::ClearLog();
        DrawViewRectangle(fv);
        EXPECT_EQ(fake::Log(), std::vector<std::string>{std::string("DrawRectangle(") + tc.rectangle +
                                                        "," + std::to_string(fv.green) + ",0)"});
    }
}

} // namespace
