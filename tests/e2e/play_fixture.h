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

class PlayRun : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Each fails the test (fatally) when the tool or the game gives out.
    void TakeShot(const std::string& label, Picture* shot);
    void Click(int x, int y, int holdMs);
    void MoveTo(int x, int y);
    // The view rectangle of a screenshot, failing the test if there is none.
    void RequireViewRectangle(const Picture& shot, Box* rectangle);

    // Screenshot, game log and the game's output for a failure message.
    static std::string Keep(const Picture& shot) { return session_->Keep(shot); }
    static void Pause(int ms);

    static std::unique_ptr<GameSession> session_;
    static std::string setUpError_;
    static Layout layout_;
    static Picture park_;
    static Picture topbar_;
    static Picture comback_;
    static Picture sprite_;
    static Picture card_;
};

// Where the pointer rests between steps: in the park view, in no edge band.
constexpr int kRestX = 640;
constexpr int kRestY = 400;
// A short press: a few frames at 60 a second.
constexpr int kClickHoldMs = 50;
