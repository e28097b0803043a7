/*
 * Runs one engine: it creates, copies and destroys objects, makes their components' calls, resumes
 * their routines and moves everything on in Frame. Frame goes through its phases in a fixed order,
 * and later phases rely on what earlier ones settled, such as the number of physics steps. A
 * destroyed object is only marked dead; its memory stays until FreeDeadObjects, so the lists
 * walked during a frame can hold plain pointers. Lists that calls may lengthen are walked by
 * index. The lists derived from objects_, namely the type indexes and the frame candidates, keep
 * creation order.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <atomic>
#include <cctype>

#include "platform/engine/Camera.h"
#include "platform/engine/Drawable.h"
#include "platform/engine/Log.h"
#include "platform/engine/Particles.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SessionValue.h"
#include "platform/engine/SilentSound.h"

namespace Platform {

namespace {
// The engine constructed last. A destructor clears it only when it still names that engine, so a
// newer engine stays current when an older one goes.
SessionValue<Engine*> g_current;
// Slack for comparing summed times: a routine due at 2.5 s is resumed when rounding has left the
// clock at 2.4999999999 instead of waiting another step.
constexpr double kEpsilon = 1e-9;

// An exception_ptr can only be looked into by throwing it again. The pointer must not be null;
// Resume checks that before calling.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "not a standard exception";
    }
}
}  // namespace

namespace {
// The first number given is 1. The counter is atomic, so engines made on different threads still
// get different serials.
std::uint64_t NextSerial() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}
}  // namespace

// The silent device has to stand in before Resources is made, because Resources is given the
// device by reference. The engine becomes current last, once its parts exist.
Engine::Engine(EngineConfig config, Display* display, SoundDevice* sound)
    : serial_(NextSerial()), config_(config), display_(display), sound_(sound), random_(config.seed) {
    if (!sound_) {
        silentSound_ = std::make_unique<SilentSound>();
        sound_ = silentSound_.get();
    }
    resources_ = std::make_unique<Resources>(*sound_);
    physics_ = std::make_unique<Physics>(*this);
    particles_ = std::make_unique<Particles>(*this);
    g_current = this;
}

// Quit makes its calls while the engine is still whole and current; the objects it marked dead are
// freed after that.
Engine::~Engine() {
    Quit();
    FreeDeadObjects();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    if (!g_current) Log::Fatal("Engine::Current() with no engine running: the session makes one first");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// Stores the activity version beside the answer, so that it can be seen later whether the answer,
// null included, is still up to date.
Camera* Engine::FindMainCamera() const {
    camera_ = FindComponent<Camera>();
    cameraAt_ = activityVersion_;
    return camera_;
}

// Finds a type's index by its cast function, or builds it from every existing component.
// indexCasts_ and typeIndexes_ grow together, so one position serves both. Walking objects_ in
// creation order leaves the new entries sorted, which the binary search in IndexComponent needs.
std::size_t Engine::IndexAt(CastFunction cast) const {
    for (std::size_t i = 0; i < indexCasts_.size(); ++i)
        if (indexCasts_[i] == cast) return i;
    const std::size_t at = typeIndexes_.size();
    const std::uint64_t bit = IndexBit(at);
    TypeIndex& index = typeIndexes_.emplace_back(TypeIndex{cast, {}});
    indexCasts_.push_back(cast);
    if (indexVersions_[VersionSlot(at)] == 0) indexVersions_[VersionSlot(at)] = 1;
    for (const auto& o : objects_)
        for (const auto& c : o->components_)
            if (void* t = cast(*c)) {
                index.entries.push_back({c.get(), t});
                o->indexedIn_ |= bit;
            }
    return at;
}

// Adds a new component to each index whose type it matches. The component must already know its
// object, since the creation order is read from there. With entries of objects 3, 5, 5 and 8, a
// new component of object 5 goes in just before the 8.
void Engine::IndexComponent(Component& component) {
    Object& object = component.GetObject();
    const std::uint64_t order = object.CreationOrder();
    for (std::size_t i = 0; i < typeIndexes_.size(); ++i) {
        TypeIndex& index = typeIndexes_[i];
        void* t = index.cast(component);
        if (!t) continue;
        // After every component of the same or an earlier object: the newest of its object.
        auto at = std::upper_bound(index.entries.begin(), index.entries.end(), order,
                                   [](std::uint64_t o, const IndexEntry& e) { return o < e.component->GetObject().CreationOrder(); });
        index.entries.insert(at, {&component, t});
        object.indexedIn_ |= IndexBit(i);
        BumpIndexes(IndexBit(i));
    }
}

void Engine::RemoveInputFilter(InputFilter* filter) { std::erase(inputFilters_, filter); }

// The shortest wait that a service reports, or nothing when none has work ahead: answers of none,
// 5 and 2 give 2.
std::optional<double> Engine::SecondsToServiceWork() const {
    std::optional<double> soonest;
    for (const ClockedService* service : clocked_)
        if (const std::optional<double> due = service->SecondsToWork(time_); due && (!soonest || *due < *soonest))
            soonest = due;
    return soonest;
}

// Tells whether nothing known here is pending or moving. Frame uses it to leave out drawing a
// picture it has already shown, so a new source of visible change has to be asked about here too.
bool Engine::Still() const {
    if (!screenshotKey_.empty() || haveInjected_) return false;
    if (const std::optional<double> service = SecondsToServiceWork(); service && *service <= 0) return false;
    {
        std::lock_guard<std::mutex> lock(posted_->mutex);
        if (!posted_->tasks.empty()) return false;
    }
    const bool gameTimeRuns = time_.timeScale > 0;
    if (tweensMoving_ && tweensMoving_(gameTimeRuns)) return false;
    if (!gameTimeRuns) return true;  // routines, bodies and particles stand still with game time
    // A routine counts however long its wait still is, because what it does on resuming cannot be
    // foreseen.
    const bool routinesWait =
        std::any_of(routines_.begin(), routines_.end(), [](const RoutineSlot& s) { return s.handle && !s.stopped; });
    return !routinesWait && !physics_->AnyAwake() && particles_->Playing() == 0;
}

// ---- Objects and their calls ---------------------------------------------------------------

Object& Engine::CreateObject(std::string name, Object* parent) {
    // Orders only rise and objects are only appended, so objects_ is sorted by creation order; the
    // searches, the indexes and the drawing order build on that.
    objects_.push_back(std::unique_ptr<Object>(new Object(*this, std::move(name), nextOrder_++)));
    ActivityChanged();
    Object& object = *objects_.back();
    if (parent) object.SetParent(parent, false);
    return object;
}

// The component is indexed before its calls run, so a search made inside OnCreate can already find
// it. On an inactive object the creation calls wait for OnActivityChanged.
void Engine::ComponentAttached(Component& component) {
    ActivityChanged();  // the frame's list of components changes
    TreeChanged();
    IndexComponent(component);
    // During a scene load the creation calls wait until the whole scene exists.
    if (loading_ || !component.GetObject().ActiveInHierarchy()) return;
    MarkCreated(component);
    component.OnCreate();
    // OnCreate may have deactivated or destroyed its own object, in which case there is no
    // activation to report.
    if (component.IsActive()) component.OnActivate();
}

// Hands out a cleared list, reusing old ones. A nested call takes the next list: with 2 made and 2
// in use, a third is added. Lists are held by pointer, so references handed out earlier survive
// that growth.
Engine::ActivityList& Engine::TakeActivityList() {
    if (activityListsInUse_ == activityLists_.size()) activityLists_.push_back(std::make_unique<ActivityList>());
    ActivityList& list = *activityLists_[activityListsInUse_++];
    list.clear();
    return list;
}

// Drops components that need no more visits from Frame. Both marks are required: one whose first
// run is still to come has to stay in the list to receive it.
void Engine::PruneFrameCandidates() {
    doneSincePrune_ = 0;
    std::erase_if(frameCandidates_, [](const FrameCandidate& f) {
        return f.component->firstRunDone_ && f.component->noFrameCalls_;
    });
}

// Must come before OnCreate: with created_ set, an activity change caused by that call does not
// create the component a second time. It also enters the component among the frame candidates, for
// which it must already be in its object's list, since its position there is part of the sort key.
void Engine::MarkCreated(Component& component) {
    component.created_ = true;
    Object& object = component.GetObject();
    const FrameCandidate candidate{&component, &object, object.CreationOrder(),
                                   static_cast<std::size_t>(std::find_if(object.components_.begin(), object.components_.end(),
                                                                         [&](const auto& c) { return c.get() == &component; }) -
                                                            object.components_.begin())};
    // Those done for good leave before the list would grow: it keeps the room it has.
    if (frameCandidates_.size() == frameCandidates_.capacity()) PruneFrameCandidates();
    // Sorted by object, then by place within the object: (4, 1) goes after (4, 0) and before (5,
    // 0), even when object 5's component was created earlier. Per-frame calls therefore do not
    // depend on the order of activation.
    auto at = std::upper_bound(frameCandidates_.begin(), frameCandidates_.end(), candidate,
                               [](const FrameCandidate& a, const FrameCandidate& b) {
                                   return a.order != b.order ? a.order < b.order : a.index < b.index;
                               });
    frameCandidates_.insert(at, candidate);
}

// Makes the calls for one object whose activity has changed; components not created so far are
// created at this point. During a scene load only the index is told, and LoadScene makes the calls
// afterwards.
void Engine::OnActivityChanged(Object& object, bool nowActive) {
    IndexedObjectChanged(object);
    if (loading_) return;
    // Index loop: a call may add components to this object.
    if (nowActive) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            if (!object.ActiveInHierarchy()) return;  // a call deactivated or destroyed it
            // The reference holds even if a call lengthens the list, because the list owns its
            // components through pointers.
            Component& c = *object.components_[i];
            if (!c.created_) {
                MarkCreated(c);
                ActivityChanged();
                c.OnCreate();
                if (!object.ActiveInHierarchy()) return;
            }
            c.OnActivate();
        }
        return;
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // Pooled dots have no routines: the usual case makes no call.
        if (c.routines_ != 0) StopRoutines(c);
        if (c.created_) c.OnDeactivate();
    }
}

// Creation for one object of a freshly composed scene. If a call makes the object inactive, the
// remaining components are left for its next activation.
void Engine::RunCreation(Object& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.ActiveInHierarchy()) return;
        Component& c = *object.components_[i];
        // An earlier object's OnCreate may have switched this object off and on, which already
        // created its components.
        if (c.created_) continue;
        MarkCreated(c);
        ActivityChanged();
        c.OnCreate();
        if (c.IsActive()) c.OnActivate();
    }
}

// Copies a tree in three passes. Parent links and activity are written directly instead of through
// SetParent, and component calls wait for the last pass, so they see a complete tree with
// redirected references. Dead children are left out; inactive ones are copied and stay inactive.
Object& Engine::Instantiate(const Object& original, Object* parent) {
    CopyMap map;
    std::vector<std::pair<const Object*, Object*>> copies;
    // Build the whole tree with no calls, then redirect references, then run the calls.
    std::function<Object&(const Object&, Object*)> copyTree = [&](const Object& from, Object* into) -> Object& {
        objects_.push_back(std::unique_ptr<Object>(new Object(*this, from.name, nextOrder_++)));
        Object& to = *objects_.back();
        to.tag = from.tag;
        to.activeSelf_ = from.activeSelf_;
        ActivityChanged();
        to.transform_.localPosition_ = from.transform_.localPosition_;
        to.transform_.localRotation_ = from.transform_.localRotation_;
        to.transform_.localScale_ = from.transform_.localScale_;
        to.parent_ = into;
        if (into) into->children_.push_back(&to);
        // Worked out from the parent, which is copied first: a copy that is itself active under an
        // inactive parent is inactive, and its components are created when the parent becomes
        // active.
        to.activeInHierarchy_ = to.activeSelf_ && (!into || into->activeInHierarchy_);
        // Components may point to an object, a transform or another component, so the addresses of
        // all three are entered. A pointer out of the tree is not in the map, and Remap leaves it
        // as it is.
        map.Add(&from, &to);
        map.Add(&from.transform_, &to.transform_);
        copies.emplace_back(&from, &to);
        for (const auto& c : from.components_) {
            auto clone = c->Clone();
            // Set before IndexComponent, which reads the creation order through the component's
            // object.
            clone->object_ = &to;
            map.Add(c.get(), clone.get());
            to.components_.push_back(std::move(clone));
            IndexComponent(*to.components_.back());
        }
        for (const Object* child : from.children_)
            if (child->alive_) copyTree(*child, &to);
        return to;
    };
    Object& root = copyTree(original, parent);
    // Needs the finished map: a component of the root may refer to a child that was copied after
    // it.
    for (auto& [from, to] : copies)
        for (auto& c : to->components_) c->RemapReferences(map);
    if (root.ActiveInHierarchy()) {
        // Parents come before their children here. Both tests are repeated for each object because
        // the calls of an earlier one may have destroyed or deactivated it. During a scene load
        // these calls do nothing, and LoadScene's own pass creates the copies.
        for (auto& [from, to] : copies)
            if (to->alive_ && to->ActiveInHierarchy()) OnActivityChanged(*to, true);
    }
    return root;
}

// Marks the whole subtree dead before the first call, so a component's last calls find IsActive
// false throughout it. Each component has its routines stopped, then gets OnDeactivate if its
// object was active, then OnDestroy; one that was never created gets neither call.
void Engine::DestroyTree(Object& object) {
    // Read every object's activity before any is marked dead.
    std::vector<std::pair<Object*, bool>> subtree;
    object.CollectActivity(subtree);
    for (auto& [o, wasActive] : subtree) {
        o->alive_ = o->activeInHierarchy_ = false;
        IndexedObjectChanged(*o);
    }
    ActivityChanged();
    for (auto& [o, wasActive] : subtree) {
        if (destroyHook_) destroyHook_(*o);
        for (auto& c : o->components_) {
            StopRoutines(*c);
            if (wasActive && c->created_) c->OnDeactivate();
            if (c->created_) c->OnDestroy();
        }
    }
}

// Detaches the object and marks it and its children dead. A second call for the same object
// returns at once. The memory stays until FreeDeadObjects, so a component may destroy its own
// object from inside a call.
void Engine::Destroy(Object& object) {
    if (!object.alive_) return;
    if (object.parent_) std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
    object.RefreshActivity();
    object.transform_.Touch(Transform::kAll);  // its world placement is its own now
    ActivityChanged();
    TreeChanged();
    DestroyTree(object);
    haveDeadObjects_ = true;
}

// Replaces the scene. Only parentless objects are tested for survival, so a child shares the fate
// of its root. The old objects are freed right here, and frameSnapshot_ and a running routine's
// slot hold plain pointers to components; call this from outside the component calls and routines,
// for instance from a posted task.
void Engine::LoadScene(const std::function<void(Engine&)>& compose) {
    // By index: a destruction call may create objects (and so grow the list).
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        if (o.alive_ && !o.parent_ && !o.survivesLoad_) Destroy(o);
    }
    FreeDeadObjects();

    const std::size_t first = objects_.size();
    // While this is set, attaching and activating make no component calls, so the first OnCreate
    // finds the whole scene in place.
    loading_ = true;
    compose(*this);
    loading_ = false;
    // All creation calls, in composition order, then all first-run calls.
    const std::size_t end = objects_.size();
    // With 2 survivors and a scene of 10, this covers positions 2 to 11. Objects made by the
    // creation calls land from 12 on; loading is over, so they are created as their components are
    // attached, and Frame gives them their first run.
    for (std::size_t i = first; i < end; ++i)
        if (objects_[i]->ActiveInHierarchy()) RunCreation(*objects_[i]);
    for (std::size_t i = first; i < end && i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            // Components of inactive objects are passed over and get their first run from Frame
            // once they are active.
            if (!c.created_ || c.firstRunDone_ || !o.ActiveInHierarchy()) continue;
            c.firstRunDone_ = true;
            c.OnFirstRun();
        }
    }
}

// The earliest created match wins when names repeat. Inactive and destroyed objects are not found,
// and the answer is then null.
Object* Engine::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (o->name == name && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

Object* Engine::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (o->tag == tag && o->ActiveInHierarchy()) return o.get();
    return nullptr;
}

// Objects go last: the tests on the indexes and the frame candidates still read the memory of the
// dead ones. ActivityChanged at the end makes the camera and the frame snapshot, which may point
// at freed components, be looked up anew.
void Engine::FreeDeadObjects() {
    if (!haveDeadObjects_) return;
    haveDeadObjects_ = false;
    for (std::size_t i = 0; i < typeIndexes_.size(); ++i)
        if (std::erase_if(typeIndexes_[i].entries, [](const IndexEntry& e) { return !e.component->GetObject().alive_; }))
            BumpIndexes(IndexBit(i));
    TreeChanged();
    std::erase_if(frameCandidates_, [](const FrameCandidate& f) { return !f.object->alive_; });
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return !o->alive_; });
    ActivityChanged();
}

// A repeated report of the same state is ignored. On the way to the background, components are
// called first, then the services settle, and the writer is waited for last, so that writes
// submitted by either are covered.
void Engine::SetBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        if (!o.ActiveInHierarchy()) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k)
            if (o.components_[k]->created_) o.components_[k]->OnBackground(background);
    }
    if (background)
        for (ClockedService* service : clocked_) service->Settle();
    if (background && writer_) writer_->Wait();
}

void Engine::Quit() {
    if (quit_) return;
    // Set before the calls, so an OnQuit that quits again changes nothing. Every OnQuit, including
    // those on inactive objects, runs before the first destruction; freeing is left to the end of
    // the frame or the destructor.
    quit_ = true;
    quitRequested_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        if (!o.alive_) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k)
            if (o.components_[k]->created_) o.components_[k]->OnQuit();
    }
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i]->alive_ && !objects_[i]->parent_) Destroy(*objects_[i]);
}

// ---- Routines ------------------------------------------------------------------------------

void Engine::StartRoutine(Component& owner, Routine routine) {
    // From here this method owns the coroutine, which has to be destroyed explicitly: on refusal
    // below, otherwise by Resume or StopRoutines.
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    if (!owner.IsActive()) {
        Log::Line("a routine was not started: its object is inactive");
        handle.destroy();
        return;
    }
    routines_.push_back({handle, &owner, 0, 0, false, false});
    ++owner.routines_;
    // Runs the routine up to its first wait before StartRoutine returns.
    Resume(routines_.size() - 1);
}

// Runs one routine to its next wait or its end. A finished slot is emptied but not erased, because
// Resume calls can nest and the outer ones still rely on their positions.
void Engine::Resume(std::size_t index) {
    routines_[index].running = true;
    Routine::Handle handle = routines_[index].handle;
    handle.resume();
    // Starting routines inside may have moved the slots: look this one up again.
    RoutineSlot& slot = routines_[index];
    slot.running = false;
    if (handle.done() || slot.stopped) {
        // The error is stored in the coroutine's promise, so it has to be read before destroy
        // frees it.
        if (handle.done() && handle.promise().error)
            Log::Line("a routine of " + slot.owner->GetObject().name + " ended with an error: " +
                      Describe(handle.promise().error));
        handle.destroy();
        slot.handle = {};
        --slot.owner->routines_;
        return;
    }
    Routine::promise_type& p = handle.promise();
    switch (p.wait) {
        // A wait of 0.5 begun at game time 2.0 is due at 2.5. A wait of zero or less is turned
        // into a wait for the next frame, so the routine cannot resume again within this one.
        case WaitKind::Seconds:
            if (p.seconds > 0) {
                slot.until = time_.time + p.seconds;
                slot.frame = 0;
            } else {
                p.wait = WaitKind::NextFrame;
                slot.frame = time_.frameCount + 1;
            }
            break;
        case WaitKind::NextFrame: slot.frame = time_.frameCount + 1; break;
        // Asked for during frame 7, the wait ends at the close of frame 7; asked for while the
        // end-of-frame routines run, it ends at the close of frame 8, so such a loop runs once a
        // frame.
        case WaitKind::EndOfFrame: slot.frame = inEndOfFrame_ ? time_.frameCount + 1 : time_.frameCount; break;
        // ResumeRoutines has no case for None, so without the rewrite the routine would never be
        // resumed.
        case WaitKind::None: slot.frame = time_.frameCount + 1; p.wait = WaitKind::NextFrame; break;
    }
}

// Destroys the owner's suspended routines. One that is running, as when a routine deactivates its
// own object, cannot be destroyed yet: it is marked, and Resume destroys it and lowers the count.
void Engine::StopRoutines(Component& owner) {
    if (owner.routines_ == 0) return;
    for (RoutineSlot& slot : routines_) {
        if (slot.owner != &owner || !slot.handle) continue;
        if (slot.running) {
            slot.stopped = true;  // destroyed when it next suspends
        } else {
            slot.handle.destroy();
            slot.handle = {};
            --owner.routines_;
        }
    }
}

void Engine::ResumeRoutines(bool endOfFrame) {
    inEndOfFrame_ = endOfFrame;
    // Only the routines that exist now; those started meanwhile wait for their own turn.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineSlot& slot = routines_[i];
        if (!slot.handle || slot.stopped) continue;
        const WaitKind wait = slot.handle.promise().wait;
        // Frames are compared with <= because frames are counted while time is stopped, though no
        // routine is resumed: one waiting for frame 8 is still due if time starts again at frame
        // 20.
        bool due = false;
        if (endOfFrame)
            due = wait == WaitKind::EndOfFrame && slot.frame <= time_.frameCount;
        else if (wait == WaitKind::Seconds)
            due = time_.time + kEpsilon >= slot.until;
        else if (wait == WaitKind::NextFrame)
            due = slot.frame <= time_.frameCount;
        if (due) Resume(i);
    }
    inEndOfFrame_ = false;
    // Emptied slots are removed only after the walk, since erasing earlier would shift the
    // positions that Resume uses.
    std::erase_if(routines_, [](const RoutineSlot& s) { return !s.handle; });
}

void Engine::RunOnMainThread(std::function<void()> task) {
    // Other threads may post too, hence the lock. The task runs in the next Frame to reach its
    // services phase, after the services have advanced.
    std::lock_guard<std::mutex> lock(posted_->mutex);
    posted_->tasks.push_back(std::move(task));
}

// ---- The frame -----------------------------------------------------------------------------

void Engine::InjectInput(const FrameInput& input) {
    // Holds one frame's worth of input: a second call before the next ReadInput replaces the
    // first.
    injected_ = input;
    haveInjected_ = true;
}

std::string ScreenshotKeyProblem(std::string_view key) {
    if (key.find('\0') != std::string_view::npos) return "a file name must not hold a NUL byte";
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole key is the name.
    const std::string_view name = key.substr(key.rfind('/') + 1);
    // A bare ".png" is refused, as the name must be longer than 4 characters: "shots/A.PNG"
    // passes, "shots/.png" does not.
    std::string suffix(name.size() > 4 ? name.substr(name.size() - 4) : "");
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (suffix != ".png") return "'" + std::string(key) + "' is not a file name ending in .png";
    return "";
}

// Only notes the request; Frame takes the picture in its drawing phase. For a refused key, done is
// called with false before this returns.
void Engine::RequestScreenshot(std::string key, ScreenshotDone done) {
    if (const std::string problem = ScreenshotKeyProblem(key); !problem.empty()) {
        Log::Line("screenshot not saved: " + problem);
        if (done) done(false);
        return;
    }
    screenshotKey_ = std::move(key);
    screenshotDone_ = std::move(done);
}

void Engine::KeepScreenshot(const DrawList& list) {
    ScreenshotDone done = std::move(screenshotDone_);
    // Moving from a std::function leaves its state unspecified, so it is emptied explicitly.
    screenshotDone_ = {};
    if (!storage_ || !writer_) {
        Log::Line("screenshot not saved (no storage): " + screenshotKey_);
        if (done) done(false);
        return;
    }
    std::string png;
    if (!display_->CaptureScreenshot(list, &png)) {
        Log::Line("screenshot not saved: " + storage_->Where(screenshotKey_));
        if (done) done(false);
        return;
    }
    // The job may run on the writer's thread, so it carries what it needs and does not touch the
    // engine. The result goes back as a posted task, which makes done run on the frame thread.
    writer_->Submit(storage_->Where(screenshotKey_), [posted = posted_, storage = storage_, key = screenshotKey_,
                                                      png = std::move(png), done = std::move(done)] {
        std::string error;
        const bool kept = storage->Replace(key, png, &error);
        if (kept)
            Log::Line("screenshot saved: " + storage->Where(key));
        else
            Log::Line("screenshot not saved: " + storage->Where(key) + " (" + error + ")");
        if (!done) return;
        std::lock_guard<std::mutex> lock(posted->mutex);
        posted->tasks.push_back([done, kept] { done(kept); });
    });
}

// Gathers one frame's input. Without a display it consists only of what was injected. The quit and
// background reports are acted on before the filters see the presses.
void Engine::ReadInput() {
    FrameInput frame;
    if (display_) display_->Poll(frame);
    if (haveInjected_) {
        // Scripted input adds to the display's.
        frame.quit = frame.quit || injected_.quit;
        if (injected_.background) frame.background = injected_.background;
        // An injected press replaces the pointer state as a whole, so position and buttons come
        // from the same source; keys are added to the display's.
        if (injected_.primaryPressed || injected_.primaryReleased || injected_.primaryDown) {
            frame.primaryPressed = injected_.primaryPressed;
            frame.primaryReleased = injected_.primaryReleased;
            frame.primaryDown = injected_.primaryDown;
            frame.touchBegan = injected_.touchBegan;
            frame.pointer = injected_.pointer;
        }
        frame.keysPressed.insert(frame.keysPressed.end(), injected_.keysPressed.begin(), injected_.keysPressed.end());
        frame.anyEvent = true;
        injected_ = FrameInput{};
        haveInjected_ = false;
    }
    input_.frame_ = std::move(frame);
    input_.consumed_ = false;
    if (input_.frame_.quit) quitRequested_ = true;
    if (input_.frame_.background) SetBackground(*input_.frame_.background);
    // The UI sees presses first and may take them.
    // A copy: a press may make or remove a canvas. One removed meanwhile is skipped.
    filtersWalked_.assign(inputFilters_.begin(), inputFilters_.end());
    for (InputFilter* filter : filtersWalked_)
        if (std::find(inputFilters_.begin(), inputFilters_.end(), filter) != inputFilters_.end())
            filter->FilterInput(input_);
}

// The result is the engine's own list, overwritten by the next build. Without a main camera the
// camera fields stay as Clear left them.
const DrawList& Engine::BuildDrawList() {
    drawList_.Clear();
    if (Camera* camera = MainCamera()) {
        drawList_.camera.position = camera->GetTransform().Position().XY();
        drawList_.camera.orthographicSize = camera->orthographicSize;
        drawList_.camera.background = camera->background;
    }
    for (const auto& o : objects_) {
        if (!o->ActiveInHierarchy()) continue;
        for (const auto& c : o->components_)
            if (const auto* d = ComponentCast<const Drawable>(c.get())) d->Draw(drawList_);
    }
    // Nearer (lower z) is drawn later; equal z keeps creation order.
    auto byDepth = [](const DrawItem& a, const DrawItem& b) {
        // An item at z 5 sorts before one at z 1 and is painted over by it. Screen items below go
        // by order alone.
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    };
    std::stable_sort(drawList_.world.begin(), drawList_.world.end(), byDepth);
    std::stable_sort(drawList_.screen.begin(), drawList_.screen.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
    return drawList_;
}

void Engine::Frame(double realSeconds, std::chrono::steady_clock::time_point clock) {
    profile_.BeginFrame();

    // ---- Clocks: headless frames are exactly one step; a stall counts as at most 0.1 s. Game
    // time moves in whole physics steps, so tweens and routines keep the clock the bodies keep.
    const double real = Headless() ? Time::kStep : std::clamp(realSeconds, 0.0, Time::kLongFrame);
    physicsClock_ += real * time_.timeScale;
    int steps = 0;
    // Whole steps are taken out and the rest is kept: 2.5 steps of time give 2 steps now and leave
    // half a step for the next frame. A short frame may have no step at all, and its deltaTime is
    // then 0.
    while (physicsClock_ + kEpsilon >= Time::kStep) {
        physicsClock_ -= Time::kStep;
        ++steps;
    }
    // The slack in the loop can take a step that was a hair short, leaving a tiny negative
    // remainder.
    if (physicsClock_ < 0) physicsClock_ = 0;
    const double game = steps * Time::kStep;
    time_.unscaledDeltaTime = static_cast<float>(real);
    time_.deltaTime = static_cast<float>(game);
    time_.unscaledTime += real;
    time_.time += game;
    ++time_.frameCount;
    time_.clock = clock;

    // ---- Input: window events, then presses (the UI takes its own first).
    ReadInput();
    profile_.EndPhase(FramePhase::Input);

    // ---- Clocked services, then the tasks handed back to the frame thread (theirs too).
    for (ClockedService* service : clocked_) service->Advance(time_);
    {
        std::lock_guard<std::mutex> lock(posted_->mutex);
        // Swapped out so that the tasks run without the lock. A task may post another, which then
        // waits for the next frame.
        running_.swap(posted_->tasks);
    }
    const bool ranTasks = !running_.empty();
    for (auto& task : running_) task();
    running_.clear();
    profile_.EndPhase(FramePhase::Services);

    // ---- Per-frame calls, each preceded once by its first-run call. A snapshot, so that
    // objects activated during this phase start next frame.
    if (snapshotAt_ != activityVersion_) {
        frameSnapshot_.clear();
        if (doneSincePrune_ != 0) PruneFrameCandidates();
        for (const FrameCandidate& f : frameCandidates_)
            if (f.object->ActiveInHierarchy()) frameSnapshot_.push_back(f.component);
        snapshotAt_ = activityVersion_;
    }
    // Components found to have no per-frame work leave the list as it is walked.
    std::size_t kept = 0;
    // Keeps the remaining components in order by moving them forward: if B of A, B, C is done, the
    // list becomes A, C. A component that doesn't override OnFrame is found out by its first call,
    // which sets noFrameCalls_.
    for (std::size_t i = 0; i < frameSnapshot_.size(); ++i) {
        Component* c = frameSnapshot_[i];
        if (c->IsActive()) {
            if (!c->firstRunDone_) {
                c->firstRunDone_ = true;
                c->OnFirstRun();
            }
            // Asked again because OnFirstRun may have deactivated or destroyed the object.
            if (c->IsActive()) c->OnFrame();
        }
        if (!c->firstRunDone_ || !c->noFrameCalls_)
            frameSnapshot_[kept++] = c;
        else
            ++doneSincePrune_;
    }
    frameSnapshot_.resize(kept);
    profile_.EndPhase(FramePhase::FrameCalls);

    // ---- Routines (all stand still while time is stopped).
    if (time_.timeScale > 0) ResumeRoutines(false);
    profile_.EndPhase(FramePhase::Routines);

    // ---- Tweens: scaled ones with game time, real-time ones with real time.
    if (tweenUpdater_) tweenUpdater_(time_.deltaTime, time_.unscaledDeltaTime);
    profile_.EndPhase(FramePhase::Tweens);

    // ---- Physics, once this frame's moves are made: bodies sweep to the poses about to be
    // drawn, so what is drawn is what was judged. Contacts are delivered after each step.
    for (int i = 0; i < steps; ++i) physics_->Step(static_cast<float>(Time::kStep));
    profile_.EndPhase(FramePhase::Physics);

    // ---- Particles.
    particles_->Update(time_.deltaTime);
    profile_.EndPhase(FramePhase::Particles);

    // ---- Drawing: only when something will see it.
    const bool wantScreenshot = !screenshotKey_.empty() && display_;
    if (!Headless() || wantScreenshot) {
        const DrawList& list = BuildDrawList();
        // A still frame after a still frame, with no event or task to change it, would draw the
        // same picture again.
        const bool unchanged = stillBefore_ && !input_.frame_.anyEvent && !ranTasks && Still();
        if (!Headless() && !unchanged) display_->Present(list);
        if (wantScreenshot) KeepScreenshot(list);
    } else if (!screenshotKey_.empty()) {
        Log::Line("screenshot not saved (nothing to draw with): " + screenshotKey_);
        if (screenshotDone_) screenshotDone_(false);
    }
    // A request lasts for one frame, whether or not the picture could be taken.
    screenshotKey_.clear();
    screenshotDone_ = {};
    profile_.EndPhase(FramePhase::Drawing);

    // ---- End-of-frame routines.
    if (time_.timeScale > 0) ResumeRoutines(true);
    profile_.EndPhase(FramePhase::EndOfFrame);

    // Taken after the end-of-frame routines, so what they set moving makes the next frame draw.
    stillBefore_ = !Headless() && Still();

    // ---- Deferred frees: nothing of this frame may still point at them.
    FreeDeadObjects();
    profile_.EndPhase(FramePhase::Frees);

    // ---- Storage writes, for a writer without a thread of its own; the log's held lines.
    if (writer_) writer_->EndOfFrame();
    Log::FlushIfDue(time_.clock);
    profile_.EndPhase(FramePhase::StorageWrites);
}

}  // namespace Platform
