#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"

namespace {

using Platform::Engine;
using Platform::Object;

// A component that, while being destroyed, makes objects (as a manager asked for in its
// destruction call would be made again).
struct MakesOnDestroy : Platform::ComponentOf<MakesOnDestroy> {
    void OnDestroy() override {
        for (int i = 0; i < 40; ++i) GetEngine().CreateObject("late" + std::to_string(i));
    }
};

TEST(SceneLoad, DestructionCallsThatMakeObjectsDoNotDerailTheLoad) {
    Engine engine({}, nullptr, nullptr);
    engine.LoadScene([](Engine& e) {
        e.CreateObject("maker").AddComponent<MakesOnDestroy>();
        for (int i = 0; i < 5; ++i) e.CreateObject("old" + std::to_string(i));
    });
    engine.LoadScene([](Engine& e) { e.CreateObject("new"); });
    EXPECT_NE(engine.Find("new"), nullptr);
    for (const char* gone : {"maker", "old4", "late0", "late39"}) EXPECT_EQ(engine.Find(gone), nullptr) << gone;
}

}  // namespace
