/*
 * Steps a new session 600 times, then prints its log and active scene without checking either.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "startup/GameSession.h"
#include "flow/PhaserObj.h"
TEST(BootProbe, Runs) {
    engine::Engine engine;
    // Declared before the session so messages from its construction are captured too.
    engine::LogCapture log;
    startup::GameSession session(engine, {true, {}});
    session.Step(600);
    std::printf("%s\nACTIVE %s\n", log.AllText().c_str(), session.ActiveScene().c_str());
}
