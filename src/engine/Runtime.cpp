/*
 * Carries a game through fixed-length frames: it builds scenes, wakes and starts their components,
 * calls the per-frame hooks and removes what was destroyed. Scene objects and those kept across
 * scenes sit in two owning lists, and other code refers to them through raw pointers or Refs. Big
 * changes are requested first and applied later: a scene load at the start of the next frame, a
 * destruction near the end of the current one. Callbacks may therefore ask for either while
 * objects are still being walked. Waking comes before starting, and objects made together exist in
 * full before the first of them wakes.
 */
#include "engine/Runtime.h"

#include "engine/Behaviour.h"
#include "engine/HeadlessDevice.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace engine {

Runtime::Runtime(SceneTable scenes, Platform platform)
    : scenes_(std::move(scenes)),
      audio_(trace_),
      device_(std::make_unique<HeadlessDevice>(trace_, time_, platform)),
      store_(PrefStore::inMemory(&trace_)) {}

Runtime::~Runtime() {
    // Objects first: their onDestroy may still use the services.
    std::vector<GameObject*> all;
    // Starts from roots because collectSubtree adds the descendants; taking children here too
    // would list them twice and run their onDestroy twice.
    for (auto* list : {&sceneObjects_, &persistentObjects_})
        for (auto& o : *list)
            if (!o->parent()) collectSubtree(*o, all);
    destroyNow(std::move(all));
}

void Runtime::setTimeScale(float scale) {
    // Takes effect when frame() next computes deltaTime; the current frame keeps the value it has.
    // Real time is never scaled.
    time_.timeScale = scale;
    if (trace_.enabled()) trace_.emit(fmt::format("timescale {}", scale));
}

// Records the request and leaves the running scene alone. A second call before the load replaces
// the first, while an unknown index throws and leaves an earlier request standing.
void Runtime::loadScene(int buildIndex) {
    const bool known =
        std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneDef& s) { return s.buildIndex == buildIndex; });
    if (!known) throw std::logic_error(fmt::format("no scene with build index {}", buildIndex));
    pendingScene_ = buildIndex;
}

void Runtime::boot(int buildIndex) {
    loadScene(buildIndex);
    applyPendingLoad();
}

void Runtime::applyPendingLoad() {
    if (!pendingScene_) return;
    const int index = *pendingScene_;
    // Cleared before any callback runs, so a loadScene made by an onDestroy, the builder or an
    // awake survives as a request for the next frame.
    pendingScene_.reset();
    // The search result is used unchecked because loadScene admits only indexes found in scenes_.
    const SceneDef& def =
        *std::find_if(scenes_.begin(), scenes_.end(), [&](const SceneDef& s) { return s.buildIndex == index; });

    std::vector<GameObject*> old;
    for (auto& o : sceneObjects_)
        if (!o->parent()) collectSubtree(*o, old);
    destroyNow(std::move(old));
    store_->checkpoint(); // a scene change is where a pause is harmless

    built_.clear();
    // While this is set, createObject records what it makes in built_ and activationChanged wakes
    // nothing.
    building_ = true;
    try {
        def.build(*this);
    } catch (...) {
        building_ = false;
        built_.clear();
        throw;
    }
    building_ = false;
    activeSceneName_ = def.name;
    activeSceneIndex_ = def.buildIndex;

    // Every object of the scene exists before the first of them wakes. Taken from
    // what the builder made, not from the scene's list: the builder may already
    // have kept some across scenes.
    std::vector<Ref<GameObject>> created;
    created.swap(built_);
    wakeAll(created);
    if (trace_.enabled()) trace_.emit(fmt::format("scene {} {}", def.buildIndex, def.name));
}

GameObject& Runtime::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    // Persistence is inherited before listOf picks the owning list, so a child made under a kept
    // parent counts as kept from the start.
    if (parent) {
        ref.persistent_ = parent->persistent_;
        ref.setParent(parent);
    }
    listOf(ref).push_back(std::move(object));
    if (building_) built_.emplace_back(ref);
    return ref;
}

// Copies a single object with its components, not its children: instantiate walks the hierarchy.
// The copy is neither listed nor woken here, and the active flag is written directly, without a
// call to activationChanged.
std::unique_ptr<GameObject> Runtime::cloneTree(const GameObject& original, GameObject* parent) {
    auto copy = std::make_unique<GameObject>(*this, original.name());
    copy->tag_ = original.tag_;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.setLocalPosition(original.transform_.localPosition());
    copy->transform_.setLocalRotation(original.transform_.localRotation());
    copy->transform_.setLocalScale(original.transform_.localScale());
    if (parent) copy->setParent(parent);
    for (const auto& c : original.components()) {
        auto cloned = c->clone();
        cloned->owner_ = copy.get();
        copy->components_.push_back(std::move(cloned));
    }
    return copy;
}

GameObject& Runtime::instantiate(const GameObject& original, Vec3 position, Quat rotation) {
    // Build the whole copy before anything wakes, as a scene load does.
    std::vector<GameObject*> made;
    // A stack of originals, each with the copy that will be its parent. Children are pushed in
    // reverse so they pop in order: for A with children B and C, and D under B, the copies are
    // made as A, B, D, C, the order collectSubtree gives.
    std::vector<std::pair<const GameObject*, GameObject*>> work{{&original, nullptr}};
    GameObject* root = nullptr;
    while (!work.empty()) {
        auto [from, parent] = work.back();
        work.pop_back();
        auto copy = cloneTree(*from, parent);
        GameObject* raw = copy.get();
        // Copies join the scene's list even when the original is kept across scenes, so they go
        // with the next scene change unless kept themselves.
        sceneObjects_.push_back(std::move(copy));
        made.push_back(raw);
        if (!root) root = raw;
        for (auto it = from->children().rbegin(); it != from->children().rend(); ++it) work.emplace_back(*it, raw);
    }
    root->setName(original.name() + " (copy)");
    root->transform_.setLocalPosition(position);
    root->transform_.setLocalRotation(rotation);
    if (trace_.enabled())
        trace_.emit(fmt::format("spawn {} {:.2f} {:.2f} {:.2f}", root->name(), position.x, position.y, position.z));
    // The listener sees the finished copy, named and placed, before any of its components wakes.
    if (copyListener_) copyListener_(original, *root);

    wakeAll(std::vector<Ref<GameObject>>(made.begin(), made.end()));
    return *root;
}

void Runtime::wakeAll(const std::vector<Ref<GameObject>>& created) {
    // By reference: an awake may destroy or deactivate objects further on.
    for (const Ref<GameObject>& ref : created) {
        GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        // Indexed, with the size read again each time, because an awake may add components and so
        // invalidate an iterator.
        for (std::size_t c = 0; c < o->components().size(); ++c) {
            Component& component = *o->components()[c];
            // An earlier awake may have activated this object, in which case activationChanged has
            // already woken and enabled the component.
            if (component.awoken()) continue;
            wake(component);
            component.onEnable();
        }
    }
}

void Runtime::wake(Component& component) {
    // Configuration goes in first so that onAwake and awake see the configured values. The awoken
    // mark precedes both callbacks, so an activation they trigger cannot wake the component again.
    config_.apply(component);
    component.awoken_ = true;
    component.onAwake();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        const unsigned hooks = b->hooks();
        if (hooks & Behaviour::kUpdate) updaters_.add(*b);
        if (hooks & Behaviour::kLateUpdate) lateUpdaters_.add(*b);
        if (hooks & Behaviour::kGui) guiListeners_.add(*b);
        changed();
        queueStart(*b);
        b->awake();
    }
}

void Runtime::queueStart(Behaviour& behaviour) {
    // One entry per behaviour at most: the flag stays set until frame() takes the entry out.
    if (behaviour.startQueued_) return;
    behaviour.startQueued_ = true;
    pendingStart_.emplace_back(behaviour);
}

void Runtime::activationChanged(GameObject& object, bool nowActive) {
    changed();
    if (building_) return; // the load wakes the scene once it is complete
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (nowActive) {
            if (!c.awoken()) wake(c);
            c.onEnable();
            // Needed even for a component woken long ago: frame() drops the entry of an inactive
            // object, so a behaviour deactivated before its start would otherwise never start.
            if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->started_) queueStart(*b);
        } else if (c.awoken()) {
            c.onDisable();
        }
    }
}

// Marks the subtree at once, which hides it from the find functions, but leaves removal to
// flushDestroyed. Destroying a child and then its parent queues both, since the parent was not yet
// marked.
void Runtime::destroy(GameObject& object) {
    if (object.destroying_) return;
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) o->destroying_ = true;
    changed();
    toDestroy_.emplace_back(object);
}

void Runtime::keepAcrossScenes(GameObject& root) {
    if (root.persistent_) return;
    if (root.parent()) root.setParent(nullptr, true); // only roots can survive a load
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    for (GameObject* o : subtree) {
        auto it = std::find_if(sceneObjects_.begin(), sceneObjects_.end(), [o](const auto& p) { return p.get() == o; });
        if (it == sceneObjects_.end()) continue;
        o->persistent_ = true;
        persistentObjects_.push_back(std::move(*it));
        // The emptied slot must go at once, as other loops over the list dereference each pointer.
        // The object itself does not move, so pointers and Refs to it hold.
        sceneObjects_.erase(it);
    }
}

void Runtime::collectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (GameObject* child : root.children()) collectSubtree(*child, out);
}

// Expects whole subtrees without duplicates: a child left out would keep a pointer to a freed
// parent, and one listed twice would get onDestroy twice.
void Runtime::destroyNow(std::vector<GameObject*> objects) {
    // Ends every life first, then frees, so onDestroy sees its neighbours intact
    // and nothing can reach an object once its turn has come.
    changed();
    std::vector<Ref<GameObject>> refs(objects.begin(), objects.end());
    for (const Ref<GameObject>& ref : refs) {
        GameObject* o = ref.get();
        if (!o) continue;
        o->destroying_ = true;
        const bool wasActive = o->activeInHierarchy();
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component& c = *o->components()[i];
            // A component that never woke gets neither onDisable nor onDestroy.
            if (!c.awoken()) continue;
            if (wasActive) c.onDisable();
            c.onDestroy();
        }
    }
    // Lives end after the last onDestroy has returned, so Refs among the dying still resolve
    // inside those callbacks.
    for (GameObject* o : objects) {
        for (auto& c : o->components_) c->endLife();
        o->endLife();
    }
    for (GameObject* o : objects) {
        // Only a surviving parent needs its child list corrected. A parent dying in the same batch
        // already reads dead, yet is still allocated, since memory is released by the erasures
        // below.
        if (o->parent_ && o->parent_->alive()) std::erase(o->parent_->children_, o);
        o->parent_ = nullptr;
        o->children_.clear();
    }
    auto dead = [](const std::unique_ptr<GameObject>& p) { return !p->alive(); };
    std::erase_if(sceneObjects_, dead);
    std::erase_if(persistentObjects_, dead);
}

void Runtime::flushDestroyed() {
    // Repeats because an onDestroy may destroy more objects; the swap leaves the queue empty to
    // collect them for the next round.
    while (!toDestroy_.empty()) {
        std::vector<Ref<GameObject>> roots;
        roots.swap(toDestroy_);
        std::vector<GameObject*> marked;
        for (const Ref<GameObject>& r : roots)
            if (GameObject* root = r.get()) collectSubtree(*root, marked);
        // Once each, in the order they were marked, so onDestroy runs in the same order every run.
        std::vector<GameObject*> all;
        std::unordered_set<const GameObject*> seen;
        for (GameObject* o : marked)
            if (seen.insert(o).second) all.push_back(o);
        destroyNow(std::move(all));
    }
}

// Returns the first match, scene objects before kept ones, and skips inactive objects, which
// findAllNamed and findAllOfType include.
GameObject* Runtime::findWithTag(std::string_view tag) const {
    for (const auto* list : {&sceneObjects_, &persistentObjects_})
        for (const auto& o : *list)
            if (!o->destroying() && o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Runtime::findAllNamed(std::string_view name) const {
    std::vector<GameObject*> found;
    for (const auto* list : {&sceneObjects_, &persistentObjects_})
        for (const auto& o : *list)
            if (!o->destroying() && o->name() == name) found.push_back(o.get());
    return found;
}

std::vector<Component*> Runtime::findAllOfType(std::string_view typeName) const {
    std::vector<Component*> found;
    // Compares the component's own type name, so asking for a base type does not find derived
    // ones.
    for (const auto* list : {&sceneObjects_, &persistentObjects_})
        for (const auto& o : *list)
            if (!o->destroying())
                for (const auto& c : o->components())
                    if (c->type() && c->type()->name == typeName) found.push_back(c.get());
    return found;
}

void Runtime::frame() {
    applyPendingLoad();

    time_.unscaledDeltaTime = static_cast<float>(Time::kFrameStep);
    time_.realTime += Time::kFrameStep;
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += static_cast<double>(time_.deltaTime);

    for (auto& s : systems_) s->beginFrame(time_.realTime);
    queue_.drain();

    // Start: new behaviours, including those started objects create on the way.
    // One disabled on an active object waits for a later frame; one on an
    // inactive object is queued again when the object becomes active.
    std::vector<Ref<Behaviour>> stillDisabled;
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        if (!b) continue;
        // Cleared before the checks, so an entry dropped for an inactive object can be queued
        // again on activation.
        b->startQueued_ = false;
        if (b->started_ || b->gameObject().destroying() || !b->gameObject().activeInHierarchy()) continue;
        if (!b->enabled) {
            b->startQueued_ = true;
            stillDisabled.emplace_back(*b);
            continue;
        }
        b->started_ = true;
        changed();
        b->start();
    }
    pendingStart_.swap(stillDisabled);

    physicsAccumulator_ += static_cast<double>(time_.deltaTime);
    constexpr double kStep = Time::kFixedStep;
    // Runs as many fixed steps as have accumulated and carries the rest: with a step of 0.02 and
    // 0.05 gathered, two run and 0.01 remains. The small tolerance lets a sum that rounding left
    // just short still count as a full step. A time scale of zero adds nothing, so no new steps
    // fall due.
    while (physicsAccumulator_ + 1e-9 >= kStep) {
        physicsAccumulator_ -= kStep;
        for (auto& s : systems_) s->fixedStep(Time::kFixedStep);
    }

    updaters_.run(changes_, [](Behaviour& b) { b.update(); });
    invoker_.run(time_.time);
    lateUpdaters_.run(changes_, [](Behaviour& b) { b.lateUpdate(); });
    // A copy, so handlers that change the input state do not disturb this loop.
    const std::vector<GuiEvent> events = input_.guiEvents();
    for (const GuiEvent& e : events) guiListeners_.run(changes_, [&e](Behaviour& b) { b.onGui(e); });

    // Comes after the hooks, so objects destroyed during them stay allocated until here, and
    // before the store's endFrame, so preferences written by an onDestroy join this frame's
    // commit.
    flushDestroyed();
    for (auto& s : systems_) s->endFrame();
    store_->endFrame();
    input_.endFrame();
    ++time_.frameCount;
}

// Advances real time while game time stands still: systems and queued calls are served, but no
// behaviour hooks or fixed steps run. Pending scene loads and destructions wait for the next
// frame(), and frameCount does not move.
void Runtime::realTimeFrame() {
    time_.unscaledDeltaTime = static_cast<float>(Time::kFrameStep);
    time_.realTime += Time::kFrameStep;
    time_.deltaTime = 0.0f;
    for (auto& s : systems_) s->beginFrame(time_.realTime);
    queue_.drain();
    for (auto& s : systems_) s->endFrame();
    store_->endFrame();
}

} // namespace engine
