/*
 * Exercises two ways of keeping one manager alive. The singleton form looks its instance up on
 * request, makes a named object when the scene has none, and answers null once one of its type has
 * been destroyed. The keep-first form decides at creation: the first copy takes a shared slot,
 * later ones remove themselves, and the slot is free again when the first goes. Small probe types
 * record what happened, and the tests drive them through scene loads, destruction and frames of an
 * engine.
 */
#include "core/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The quitting flag of each type lasts for the whole run, so every test has types of its own.
namespace Trelvik::Pindrift {

// Passes itself as the template argument, which gives each probe type its own static state in the
// base.
class SingletonMadeProbe : public Singleton<SingletonMadeProbe> {
public:
    static inline int creations = 0;
    static inline SingletonMadeProbe* seenInCreation = nullptr;
    void OnCreate() override {
        ++creations;
        // Runs while the first Instance() call is still making the object. The answer has to be
        // this very component; making another would raise creations above 1.
        seenInCreation = Instance();  // a manager's creation may ask for itself
    }
};
class SingletonDestroyedProbe : public Singleton<SingletonDestroyedProbe> {};
class SingletonPairProbe : public Singleton<SingletonPairProbe> {
public:
    int value = 0;
};

// The keep-first form, as a music manager uses it.
class KeepFirstProbe : public Platform::ComponentOf<KeepFirstProbe> {
public:
    // Shared by the copies of this type: KeepFirst compares against it to decide which copy stays.
    static inline Platform::SessionValue<KeepFirstProbe*> instance;
    static inline int started = 0;
    void OnCreate() override {
        // A refused copy leaves here, so started counts only the copies that took the slot.
        if (!KeepFirst(instance, *this)) return;
        ++started;
    }
    // Without this the slot would go on naming the first copy after its destruction, and no later
    // copy could take its place.
    void OnDestroy() override { ForgetFirst(instance, *this); }
};

}  // namespace Trelvik::Pindrift

namespace {

using namespace Trelvik::Pindrift;
using Platform::Engine;
using Platform::Object;

// Counts components, not objects: an object of that name with two components would count twice.
// The expected 1 therefore also means a single component on it.
int ObjectsNamed(Engine& engine, const std::string& name) {
    std::vector<Platform::Component*> all;
    engine.FindComponents(all);
    int n = 0;
    for (auto* c : all) n += c->GetObject().name == name;
    return n;
}

TEST(Singleton, AskingWithNoneInTheSceneMakesExactlyOneNamedSurvivor) {
    Engine engine({}, nullptr, nullptr);
    SingletonMadeProbe* first = SingletonMadeProbe::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SingletonMadeProbe::Instance(), first);
    const std::string name = "(singleton) Trelvik.Pindrift.SingletonMadeProbe";
    EXPECT_EQ(first->GetObject().name, name);
    EXPECT_EQ(ObjectsNamed(engine, name), 1);
    EXPECT_EQ(SingletonMadeProbe::creations, 1);
    EXPECT_EQ(SingletonMadeProbe::seenInCreation, first);
    // Loads an empty scene, which an ordinary object would not outlive; the made one has to be
    // still alive and still be the answer.
    engine.LoadScene([](Engine&) {});
    EXPECT_TRUE(first->GetObject().Alive());
    EXPECT_EQ(SingletonMadeProbe::Instance(), first);
    EXPECT_EQ(ObjectsNamed(engine, name), 1);
}

TEST(Singleton, AfterOneIsDestroyedTheAnswerIsNoneEvenWithAnotherAlive) {
    Engine engine({}, nullptr, nullptr);
    Object& a = engine.CreateObject("a");
    a.AddComponent<SingletonDestroyedProbe>();
    Object& b = engine.CreateObject("b");
    b.AddComponent<SingletonDestroyedProbe>();
    EXPECT_EQ(SingletonDestroyedProbe::Instance(), a.GetComponent<SingletonDestroyedProbe>());
    // The destroyed object is b, not the one being answered. The quitting flag belongs to the
    // type, so it still silences a.
    engine.Destroy(b);
    EXPECT_TRUE(SingletonDestroyedProbe::applicationIsQuitting);
    const auto made = engine.ObjectsMade();
    EXPECT_EQ(SingletonDestroyedProbe::Instance(), nullptr);
    // Asked again after a frame, since removal is finished there and the answer must not change
    // with it.
    engine.Frame();
    EXPECT_EQ(SingletonDestroyedProbe::Instance(), nullptr);
    EXPECT_EQ(engine.ObjectsMade(), made);  // nothing was made instead
    EXPECT_TRUE(a.Alive());
}

TEST(Singleton, WithTwoInTheSceneOneIsAnsweredAndNothingIsDestroyed) {
    Engine engine({}, nullptr, nullptr);
    Object* a = nullptr;
    Object* b = nullptr;
    engine.LoadScene([&](Engine& e) {
        a = &e.CreateObject("a");
        a->AddComponent<SingletonPairProbe>().value = 1;
        b = &e.CreateObject("b");
        b->AddComponent<SingletonPairProbe>().value = 2;
    });
    const auto made = engine.ObjectsMade();
    SingletonPairProbe* answer = SingletonPairProbe::Instance();
    // Either one is acceptable; what counts is that the choice stays the same after a frame.
    ASSERT_TRUE(answer == a->GetComponent<SingletonPairProbe>() || answer == b->GetComponent<SingletonPairProbe>());
    engine.Frame();
    EXPECT_EQ(SingletonPairProbe::Instance(), answer);
    EXPECT_TRUE(a->Alive());
    EXPECT_TRUE(b->Alive());
    EXPECT_EQ(engine.ObjectsMade(), made);

    // Copies of a manager's object copy the manager as its own type.
    Object& copy = engine.Instantiate(*a);
    auto* copied = copy.GetComponent<SingletonPairProbe>();
    ASSERT_NE(copied, nullptr);
    // A different component with the value 1 of a, so the copy has its own instance and the data
    // came along.
    EXPECT_NE(copied, a->GetComponent<SingletonPairProbe>());
    EXPECT_EQ(copied->value, 1);
}

// Notes whether its creation ran (it sits after the keep-first manager on the same object).
struct CreationMark : Platform::ComponentOf<CreationMark> {
    bool created = false;
    void OnCreate() override { created = true; }
};

TEST(KeepFirst, ASecondCopyBroughtByASceneLoadRemovesItselfAtCreation) {
    Engine engine({}, nullptr, nullptr);
    Object* first = nullptr;
    auto compose = [](Object*& made) {
        // Captures the caller's pointer, not the parameter of compose, so it stays valid after
        // compose returns and the load can fill it in.
        return [&made](Engine& e) {
            made = &e.CreateObject("Music");
            made->AddComponent<KeepFirstProbe>();
            made->AddComponent<CreationMark>();
        };
    };
    engine.LoadScene(compose(first));
    ASSERT_EQ(KeepFirstProbe::instance, first->GetComponent<KeepFirstProbe>());
    EXPECT_TRUE(first->SurvivesSceneLoad());

    Object* second = nullptr;
    engine.LoadScene(compose(second));
    EXPECT_FALSE(second->Alive());
    // The mark comes after the manager on the object, so it shows that a copy removed during
    // creation gets no further creation calls. Reading it works only until the next frame frees
    // the object.
    EXPECT_FALSE(second->GetComponent<CreationMark>()->created);
    EXPECT_TRUE(first->Alive());
    EXPECT_EQ(KeepFirstProbe::instance, first->GetComponent<KeepFirstProbe>());
    EXPECT_EQ(KeepFirstProbe::started, 1);
    EXPECT_EQ(engine.Find("Music"), first);
    engine.Frame();  // the removed copy is freed

    // Once the first is gone, a new one takes its place.
    engine.Destroy(*first);
    EXPECT_EQ(KeepFirstProbe::instance, nullptr);
    Object* third = nullptr;
    engine.LoadScene(compose(third));
    EXPECT_TRUE(third->Alive());
    // The first and the third; the second was refused before it could count.
    EXPECT_EQ(KeepFirstProbe::started, 2);
}

}  // namespace
