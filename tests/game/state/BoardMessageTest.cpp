/*
 * Checks which line the board shows when passing and held lines compete, and how a line reaches a
 * text mesh in the scene. The lines and their show time are static state, so the fixture clears
 * them around each test. Time moves only when a test steps the runtime, which makes expiry exact
 * and quick to reach.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/TextMesh.h"
#include "game/state/BoardMessage.h"

namespace Zentrel {

namespace {

class BoardMessageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Get().Reset();
        BoardMessage::Clear();
        // Two seconds keeps the waits short; the tests' step counts are chosen around this value.
        // It is static, so TearDown has to set it again for whatever runs next.
        BoardMessage::showTime = 2;
    }
    void TearDown() override {
        BoardMessage::Clear();
        BoardMessage::showTime = 5;
        Engine::Runtime::Get().Reset();
    }
    // Runs whole steps of 0.02 s, dropping any fraction: 1.5 gives 75 steps.
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 50); ++i) Engine::Runtime::Get().Step(0.02f);
    }
};

}  // namespace

TEST_F(BoardMessageTest, APassingLineShowsInFrontOfTheHeldOnesForItsTime) {
    EXPECT_FALSE(BoardMessage::Shown());
    BoardMessage::Hold("moves", "Out of moves");
    BoardMessage::Hold("folder", "Another game uses this folder");
    EXPECT_EQ(BoardMessage::Shown(), "Another game uses this folder");  // the newest held line
    BoardMessage::Show("Saved the picture");
    EXPECT_EQ(BoardMessage::Shown(), "Saved the picture");
    Seconds(1.5f);
    EXPECT_EQ(BoardMessage::Shown(), "Saved the picture");
    // Now 2.5 s since Show, past the 2 s limit, so the held lines return.
    Seconds(1);
    EXPECT_EQ(BoardMessage::Shown(), "Another game uses this folder");
    BoardMessage::Release("folder");
    EXPECT_EQ(BoardMessage::Shown(), "Out of moves");
    BoardMessage::Hold("moves", "Out of moves again");  // holding again replaces the owner's line
    BoardMessage::Release("moves");
    EXPECT_FALSE(BoardMessage::Shown());
}

TEST_F(BoardMessageTest, AHeldErrorIsSeenFirstForItsTimeThenTheNewestLine) {
    BoardMessage::Hold("save", "Progress cannot be saved", true);
    BoardMessage::Hold("moves", "Out of moves");
    EXPECT_EQ(BoardMessage::Shown(), "Progress cannot be saved");
    // Only the error's turn in front ends here; it stays held, and shows again once the newer line
    // is released.
    Seconds(2.1f);
    EXPECT_EQ(BoardMessage::Shown(), "Out of moves");
    BoardMessage::Release("moves");
    EXPECT_EQ(BoardMessage::Shown(), "Progress cannot be saved");
}

TEST_F(BoardMessageTest, SettingAnOwnersLineHoldsItOnlyWhenItChangesAndReleasesItWhenEmpty) {
    BoardMessage::Set("moves", "Out of moves");
    BoardMessage::Hold("hint", "No way through");
    BoardMessage::Set("moves", "Out of moves");  // the same line stays behind the newer one
    EXPECT_EQ(BoardMessage::Shown(), "No way through");
    BoardMessage::Set("moves", "Out of moves: undo or restart");  // a changed line comes in front
    EXPECT_EQ(BoardMessage::Shown(), "Out of moves: undo or restart");
    BoardMessage::Set("moves", "");
    EXPECT_EQ(BoardMessage::Shown(), "No way through");
    BoardMessage::Set("hint", "");
    EXPECT_FALSE(BoardMessage::Shown());
}

TEST_F(BoardMessageTest, ALineRaisedBeforeTheBoardExistsIsDrawnOnceItDoes) {
    BoardMessage::Show("Progress cannot be saved", true);
    auto& g = Engine::Runtime::scene().CreateGameObject("message");
    auto& text = g.AddComponent<Engine::TextMesh>();
    // Starts off, so finding it enabled later proves that the message component turned it on.
    text.SetEnabled(false);
    auto& message = g.AddComponent<BoardMessage>();
    message.text = &text;
    Seconds(0.1f);
    EXPECT_TRUE(text.enabled());
    EXPECT_EQ(text.text, "Progress cannot be saved");
    EXPECT_EQ(text.color.r, message.errorColor.r);
    // About 2.1 s stepped in total, so the line has expired and the mesh is switched off again.
    Seconds(2);
    EXPECT_FALSE(text.enabled());
}

}  // namespace Zentrel
