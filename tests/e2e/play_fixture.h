// One game run shared by the tests of a play session, with the data images
// that tell the checks what the screen must show, and the input and
// screenshot steps those tests share.
#pragma once

#include "game_session.h"
#include "picture.h"
#include "screen_reading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A part (in image coordinates) of a data image drawn full width at row y.
struct ImagePart {
    const char* what;
    const Picture* image;
    int y;
    Box part;
};

// The data images that tell the checks what the screen must show, and the
// layout the game derives from their sizes.
struct GameImages {
    Picture park;
    Picture topbar;
    Picture comback;
    Picture sprite;
    Picture card;
    Layout layout;
    // False with *error saying which image could not be read.
    bool Load(std::string* error);
    // The parts of the top bar and the panel that the game draws nothing
    // over: away from the clock and the points label, the mini-map and the card.
    std::vector<ImagePart> UncoveredParts() const;
};

// The input and screenshot steps of a test that plays one game run.
class SessionSteps : public ::testing::Test {
protected:
    virtual GameSession& Session() = 0;

    // Each fails the test (fatally) when the tool or the game gives out.
    void RequireRunning();
    // A screenshot taken once the game has made two presents since the
    // last input step, the second of which shows what that step did.
    void TakeShot(const std::string& label, Picture* shot);
    // Presses the left button at (x, y), holds it until the game has made
    // two presents, so that a frame has seen it held, and lets go.
    void Click(int x, int y);
    void MoveTo(int x, int y);
    // Holds Escape until the game has seen it and expects the game to end
    // with status 0.
    void EndWithEscape();
    // Waits until the game has made `more` presents beyond those made so far.
    void AwaitPresents(int more);
    // Counts the presents for the next shot from now, as input steps do.
    void MarkInput() { inputMark_ = Session().Presents(); }

    // Screenshot, game log and the game's output for a failure message.
    std::string Keep(const Picture& shot) { return Session().Keep(shot); }

private:
    // The presents made when the last input step was done.
    std::int64_t inputMark_ = 0;
};

class PlayRun : public SessionSteps {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    GameSession& Session() override { return *session_; }

    // The view rectangle of a screenshot, failing the test if there is none.
    void RequireViewRectangle(const Picture& shot, Box* rectangle);

    static std::unique_ptr<GameSession> session_;
    static std::string setUpError_;
    static GameImages images_;
};

// Where the pointer rests between steps: in the park view, in no edge band.
constexpr int kRestX = 640;
constexpr int kRestY = 400;
