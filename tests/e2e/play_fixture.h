// One game run shared by the tests of a play session, with the data images
// that tell the checks what the screen must show, and the input and
// screenshot steps those tests share.
#pragma once

#include "game_session.h"
#include "picture.h"
#include "screen_reading.h"

#include <gtest/gtest.h>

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
    void TakeShot(const std::string& label, Picture* shot);
    void Click(int x, int y, int holdMs);
    void MoveTo(int x, int y);
    // Holds Escape and expects the game to end with status 0.
    void EndWithEscape();
    static void Pause(int ms);

    // Screenshot, game log and the game's output for a failure message.
    std::string Keep(const Picture& shot) { return Session().Keep(shot); }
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
// A short press: a few frames at 60 a second.
constexpr int kClickHoldMs = 50;
