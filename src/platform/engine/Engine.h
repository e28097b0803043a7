#pragma once
// The engine: owns the scene's objects, the clocks, input, physics, particles and the backends,
// and runs one frame at a time (Frame()). One engine is current at a time; game code reaches it
// through Engine::Current(), which stops the process with a log line when no engine runs.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Backend.h"
#include "platform/engine/Component.h"
#include "platform/engine/FrameProfile.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Platform {

class Camera;
class Physics;
class Particles;
class Resources;

// A service timed on a clock (ads that load, a video that plays, reminders that fall due). It is
// advanced once a frame, before the tasks handed back to the frame thread run, so what it hands
// back in Advance is delivered in the same frame.
class ClockedService {
public:
    virtual ~ClockedService() = default;
    virtual void Advance(const Time& time) = 0;
    // Real seconds until it next has work: 0 while it works every frame or counts on the
    // engine's clocks, which move only as frames run; none when nothing is due. A still engine
    // does not wait past it.
    virtual std::optional<double> SecondsToWork(const Time& time) const = 0;
    // The app goes to the background (and may be stopped there): finish what waits for later.
    virtual void Settle() {}
};

struct EngineConfig {
    int width = 540;   // headless screen size, pixels
    int height = 960;
    std::uint64_t seed = 1;
};

class Engine {
public:
    // Without a display the engine is headless: exactly 1/60 s a frame, nothing drawn except the
    // frames of requested screenshots (which still need a display that can draw off screen).
    Engine(EngineConfig config, Display* display, SoundDevice* sound);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // ---- Objects ----
    // A new object, active, under parent (nullptr: the root). During LoadScene its components'
    // creation calls wait for the whole scene; afterwards they run at once.
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // A deep copy of original and its subtree (name, tag, active flag, components), with references
    // inside the tree redirected to the copy. A copy of an inactive template is inactive.
    Object& Instantiate(const Object& original, Object* parent = nullptr);
    // Dead at once (destruction calls run now), freed at the end of the frame.
    void Destroy(Object& object);
    // Destroys every object not marked to survive, then composes the new scene and runs the
    // creation calls of all its objects, then their first-run calls.
    void LoadScene(const std::function<void(Engine&)>& compose);

    // Look-ups see active, live objects only.
    Object* Find(const std::string& name) const;
    Object* FindWithTag(const std::string& tag) const;
    // Components of type T (or derived) on active objects, in creation order.
    template <class T>
    void FindComponents(std::vector<T*>& out) const {
        for (const IndexEntry& e : typeIndexes_[IndexOf<T>()].entries)
            if (e.component->GetObject().ActiveInHierarchy()) out.push_back(static_cast<T*>(e.cast));
    }
    template <class T>
    T* FindComponent() const {
        for (const IndexEntry& e : typeIndexes_[IndexOf<T>()].entries)
            if (e.component->GetObject().ActiveInHierarchy()) return static_cast<T*>(e.cast);
        return nullptr;
    }
    // Changes whenever an object is made, switched, moved to another parent, killed or freed, or
    // a component is attached or created: what is worked out from the scene's structure alone
    // holds while it stays the same. Never 0.
    unsigned SceneVersion() const { return activityVersion_; }
    // Changes whenever a component of type T (or derived) is attached or freed, its object is
    // switched (itself or by a parent), killed or moved to another parent, or a parent of its
    // object is moved: what is worked out from those components' activity and places in the tree
    // holds while it stays the same, however the rest of the scene changes. Never 0.
    template <class T>
    unsigned IndexVersion() const {
        return indexVersions_[VersionSlot(IndexOf<T>())];
    }
    // Changes whenever an object with children is moved to another parent, an object is destroyed
    // or freed, or a component is attached: an object's chain of parents, and what components they
    // hold, stay as they were while it stays the same and the object keeps its own parent.
    // Never 0.
    unsigned TreeVersion() const { return treeVersion_; }
    // How many objects were ever made (pools are checked with it).
    std::uint64_t ObjectsMade() const { return nextOrder_; }
    // Objects held now, active or not (templates and pooled ones too); between frames every one
    // is alive, as the destroyed are freed at the frame's end.
    std::size_t ObjectCount() const { return objects_.size(); }

    // ---- The frame ----
    // Runs one frame. realSeconds is the real time since the last frame (ignored headless);
    // clock is the steady clock's reading as the frame begins (the loop has it at hand).
    void Frame(double realSeconds, std::chrono::steady_clock::time_point clock);
    void Frame(double realSeconds = Time::kStep) { Frame(realSeconds, std::chrono::steady_clock::now()); }
    // Input for the next frame instead of the display's (scripted runs); merged into its frame.
    void InjectInput(const FrameInput& input);
    // Keeps a PNG of the next drawn frame under key in storage, and logs where or why not. `done`
    // hears whether it was kept, on the frame thread, once it is written (or could not be). A key
    // ScreenshotKeyProblem refuses is logged and not kept.
    using ScreenshotDone = std::function<void(bool kept)>;
    void RequestScreenshot(std::string key, ScreenshotDone done = {});
    // The app goes to the background (true) or returns (false): components' OnBackground, then,
    // going, a wait for the storage writer (the app may be ended there without another word).
    void SetBackground(bool background);
    // Quitting: OnQuit of every component, then everything is destroyed. Idempotent.
    void Quit();
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    bool InBackground() const { return background_; }
    // Times of the frame's phases; off until enabled.
    FrameProfile& Profile() { return profile_; }

    // ---- Services ----
    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Input& GetInput() { return input_; }
    Random& GetRandom() { return random_; }
    Physics& GetPhysics() { return *physics_; }
    Particles& GetParticles() { return *particles_; }
    Display* GetDisplay() const { return display_; }
    SoundDevice& GetSound() { return *sound_; }
    // Assets by path, and the cache of loaded clips.
    Resources& GetResources() { return *resources_; }
    // Clipboard, web addresses, locale, machine identifier; nullptr when the platform has none.
    SystemServices* GetServices() const { return services_; }
    void SetServices(SystemServices* services) { services_ = services; }
    // Where screenshots are kept, and the writer that keeps the frame off the disk (told when each
    // frame ends); none: screenshots are not kept.
    void SetStorage(Storage* storage, StorageWriter* writer) {
        storage_ = storage;
        writer_ = writer;
    }
    bool Headless() const { return display_ == nullptr || display_->Headless(); }
    int ScreenWidth() const { return display_ ? display_->Width() : config_.width; }
    int ScreenHeight() const { return display_ ? display_->Height() : config_.height; }
    // The first active camera; asked several times a frame, and it changes only with the objects'
    // activity.
    Camera* MainCamera() const { return cameraAt_ == activityVersion_ ? camera_ : FindMainCamera(); }
    // Filters see input in the order added; a full-screen overlay asks to be first.
    void AddInputFilter(InputFilter* filter, bool first = false) {
        inputFilters_.insert(first ? inputFilters_.begin() : inputFilters_.end(), filter);
    }
    void RemoveInputFilter(InputFilter* filter);
    // Runs a task on the frame thread at the start of the next per-frame phase; callable from any
    // thread (platform operations that finish elsewhere hand their results back through it).
    void RunOnMainThread(std::function<void()> task);
    void AddClockedService(ClockedService* service) { clocked_.push_back(service); }
    void RemoveClockedService(ClockedService* service) { std::erase(clocked_, service); }
    // The soonest a clocked service has work, real seconds; none when none has any due.
    std::optional<double> SecondsToServiceWork() const;

    // Called each frame in the tween phase with (game seconds, real seconds); `moving` answers
    // whether the tweens would change anything (given whether game time runs).
    void SetTweenUpdater(std::function<void(float, float)> updater, std::function<bool(bool)> moving = {}) {
        tweenUpdater_ = std::move(updater);
        tweensMoving_ = std::move(moving);
    }

    // Nothing would change in the next frame but for input: no tween, routine, moving body or
    // particle (those of game time count only while it runs), no task handed back, no screenshot
    // asked for. A windowed app then waits for an event instead of drawing 60 frames a second.
    bool Still() const;
    // Called for each object as it is destroyed, before it is freed (tweens let go of it here).
    void SetDestroyHook(std::function<void(Object&)> hook) { destroyHook_ = std::move(hook); }

    // Routines (Component::StartRoutine uses these).
    void StartRoutine(Component& owner, Routine routine);
    void StopRoutines(Component& owner);

    // The draw list of the current scene (also for tests).
    const DrawList& BuildDrawList();

private:
    friend class Object;
    // Every component of a type asked for by look-ups, in creation order of their objects (then
    // attachment order), active or not: look-ups by type run at every level start over a scene
    // of hundreds of components, of which a handful match.
    struct IndexEntry {
        Component* component;
        void* cast;  // the component as the indexed type
    };
    using CastFunction = void* (*)(Component&);
    template <class T>
    static void* CastTo(Component& c) {
        return ComponentCast<T>(&c);
    }
    struct TypeIndex {
        CastFunction cast;
        std::vector<IndexEntry> entries;
    };
    // The index's place in typeIndexes_, made at the first look-up of its type.
    std::size_t IndexAt(CastFunction cast) const;
    // IndexAt for T, kept per type for the engine that last asked (places never move): a tap and
    // every board ask for types made late in a list of dozens, which IndexAt walks.
    template <class T>
    std::size_t IndexOf() const {
        struct Known {
            std::uint64_t engine = 0;  // its serial_; 0: none
            std::size_t at = 0;
        };
        thread_local Known known;
        if (known.engine != serial_) known = {serial_, IndexAt(&CastTo<T>)};
        return known.at;
    }
    // Never the same for two engines of a process, so that a place kept for one is not read by another.
    const std::uint64_t serial_;
    void IndexComponent(Component& component);
    mutable std::deque<TypeIndex> typeIndexes_;  // a deque: a new index moves no other
    mutable std::vector<CastFunction> indexCasts_;  // theirs, in the same order: found in one run of memory
    // IndexVersion of each index; the 64th and later share the last. Never 0 once the index exists.
    static std::size_t VersionSlot(std::size_t index) { return std::min<std::size_t>(index, 63); }
    static std::uint64_t IndexBit(std::size_t index) { return std::uint64_t{1} << VersionSlot(index); }
    std::uint64_t EveryIndex() const {
        return indexCasts_.size() >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << indexCasts_.size()) - 1;
    }
    mutable unsigned indexVersions_[64] = {};
    void BumpIndexes(std::uint64_t which) {
        for (std::uint64_t rest = which; rest != 0; rest &= rest - 1) {
            unsigned& v = indexVersions_[std::countr_zero(rest)];
            v = v + 1 == 0 ? 1 : v + 1;
        }
    }
    // The index versions an object's change reaches (Object::indexedIn_ says which): most objects
    // are in no index, and a change of one costs them one test.
    void IndexedObjectChanged(const Object& object) {
        if (object.indexedIn_ != 0) BumpIndexes(object.indexedIn_);
    }
    unsigned treeVersion_ = 1;
    void TreeChanged() { treeVersion_ = treeVersion_ + 1 == 0 ? 1 : treeVersion_ + 1; }

    Camera* FindMainCamera() const;
    void RunCreation(Object& object);
    void OnActivityChanged(Object& object, bool nowActive);
    void ComponentAttached(Component& component);
    void DestroyTree(Object& object);
    void ResumeRoutines(bool endOfFrame);
    void FreeDeadObjects();
    void ReadInput();
    void KeepScreenshot(const DrawList& list);

    struct RoutineSlot {
        Routine::Handle handle;
        Component* owner;
        double until;
        long frame;      // the frame a NextFrame wait ends in
        bool running;
        bool stopped;
    };
    void Resume(std::size_t index);
    bool inEndOfFrame_ = false;

    // Lists of (object, was active) that activity changes fill, one per change under way (a
    // change's calls may start another); kept, so that pooled objects switch without allocating.
    using ActivityList = std::vector<std::pair<Object*, bool>>;
    ActivityList& TakeActivityList();
    void GiveBackActivityList() { --activityListsInUse_; }
    std::vector<std::unique_ptr<ActivityList>> activityLists_;
    std::size_t activityListsInUse_ = 0;
    // Bumped whenever an object is made, switched on or off, moved to another parent, killed or
    // freed, and whenever a component is attached or created: the frame knows from it when its
    // list of components is stale. Never 0, which caches start at.
    unsigned activityVersion_ = 1;
    void ActivityChanged() { activityVersion_ = activityVersion_ + 1 == 0 ? 1 : activityVersion_ + 1; }

    EngineConfig config_;
    Display* display_;
    SoundDevice* sound_;
    std::unique_ptr<SoundDevice> silentSound_;
    std::unique_ptr<Resources> resources_;
    SystemServices* services_ = nullptr;
    Storage* storage_ = nullptr;
    StorageWriter* writer_ = nullptr;
    Time time_;
    Input input_;
    Random random_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Particles> particles_;
    std::function<void(float, float)> tweenUpdater_;
    std::function<bool(bool)> tweensMoving_;
    std::function<void(Object&)> destroyHook_;
    std::vector<InputFilter*> inputFilters_, filtersWalked_;
    std::vector<ClockedService*> clocked_;

    std::vector<std::unique_ptr<Object>> objects_;  // creation order; dead ones until freed
    std::vector<RoutineSlot> routines_;
    // Created components that may still want a first-run or per-frame call, in the order the frame
    // calls them (by object, then as attached): the frame's list is taken from these rather than
    // from every component of every object, most of which have no per-frame work.
    struct FrameCandidate {
        Component* component;
        const Object* object;  // its object, whose activity a new snapshot reads without the component
        std::uint64_t order;   // its object's creation order
        std::size_t index;     // its place among its object's components
    };
    std::vector<FrameCandidate> frameCandidates_;
    void MarkCreated(Component& component);
    void PruneFrameCandidates();
    // Components the frame found done for good (first run over, no per-frame work) since the last
    // pruning: only the frame's walk makes one so, so a new snapshot prunes only when there are some.
    std::size_t doneSincePrune_ = 0;
    std::vector<Component*> frameSnapshot_;
    unsigned snapshotAt_ = 0;  // the activity version frameSnapshot_ was taken at (0: never)
    mutable Camera* camera_ = nullptr;
    mutable unsigned cameraAt_ = 0;  // the activity version camera_ was found at (0: never)
    std::uint64_t nextOrder_ = 0;
    bool loading_ = false;
    bool quitRequested_ = false;
    bool quit_ = false;
    bool background_ = false;
    bool haveDeadObjects_ = false;
    bool stillBefore_ = false;  // the last frame ended still
    double physicsClock_ = 0;
    // Tasks handed to the frame thread. Shared with writes that hand their answers back from the
    // writer's thread: one may finish after the engine is gone.
    struct Posted {
        std::mutex mutex;
        std::vector<std::function<void()>> tasks;
    };
    std::shared_ptr<Posted> posted_ = std::make_shared<Posted>();
    std::vector<std::function<void()>> running_;
    FrameInput injected_;
    bool haveInjected_ = false;
    std::string screenshotKey_;
    ScreenshotDone screenshotDone_;
    DrawList drawList_;
    FrameProfile profile_;
};

// Why key cannot take a screenshot, "" when it can. A screenshot is a PNG, so its file name must end
// in ".png": then it never replaces a file of the app's own (its save, backup, logs), whose names
// never do. A name holding a NUL byte would be cut short there.
std::string ScreenshotKeyProblem(std::string_view key);

}  // namespace Platform
