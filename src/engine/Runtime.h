#pragma once
// The engine runtime: owns the scene objects, the services and the frame.
// One Runtime per run; game code reaches it through its components.
#include "engine/Audio.h"
#include "engine/ConfigOverrides.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Invoker.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/PrefStore.h"
#include "engine/SceneTable.h"
#include "engine/SessionData.h"
#include "engine/SessionValues.h"
#include "engine/System.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/TypeInfo.h"
#include "engine/UpdateList.h"

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {

class Behaviour;

class Runtime {
public:
    explicit Runtime(SceneTable scenes, Platform platform = Platform::Android);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Services.
    Log& log() { return log_; }
    Trace& trace() { return trace_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    AudioSystem& audio() { return audio_; }
    DeviceServices& device() { return *device_; }
    PrefStore& store() { return *store_; }
    MainThreadQueue& mainThread() { return queue_; }
    TypeRegistry& types() { return types_; }
    SessionValues& sessionValues() { return sessionValues_; }
    ConfigOverrides& config() { return config_; }
    Invoker& invoker() { return invoker_; }
    // The game's random numbers; a fixed seed, so that a scripted run repeats.
    std::mt19937& random() { return random_; }
    void seedRandom(std::uint32_t seed) { random_.seed(seed); }

    void setDevice(std::unique_ptr<DeviceServices> device) { device_ = std::move(device); }
    void setStore(std::unique_ptr<PrefStore> store) { store_ = std::move(store); }
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // The session's data that never steps; at most one of each type.
    // Found by the type it was added as (a comparison of addresses: some are
    // looked up every frame), else by a class it derives from.
    template <class T>
    T& addSessionData(std::unique_ptr<T> data) {
        T& ref = *data;
        sessionData_.push_back({&kSessionKey<T>, std::move(data)});
        return ref;
    }
    template <class T>
    T* sessionData() const {
        for (const SessionEntry& d : sessionData_)
            if (d.key == &kSessionKey<T>) return static_cast<T*>(d.data.get());
        for (const SessionEntry& d : sessionData_)
            if (auto* t = dynamic_cast<T*>(d.data.get())) return t;
        return nullptr;
    }
    template <class T>
    T& sessionDataOrNew() {
        if (T* data = sessionData<T>()) return *data;
        return addSessionData(std::make_unique<T>());
    }

    // Time.
    void setTimeScale(float scale);
    float timeScale() const { return time_.timeScale; }

    // Scenes. A load takes effect at the start of the next frame, after the
    // current handler and the rest of the frame have run in the old scene.
    void loadScene(int buildIndex);
    bool loadPending() const { return pendingScene_.has_value(); }
    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeSceneIndex() const { return activeSceneIndex_; }
    const SceneTable& scenes() const { return scenes_; }

    // Objects.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A copy of `original` and its children, named "<name> (copy)", at the root.
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation);
    // Hears each root copy instantiate() makes, once it is whole and before it
    // wakes: how a view learns of what a scene makes while it runs. One listener.
    using CopyListener = std::function<void(const GameObject& original, GameObject& copy)>;
    void setCopyListener(CopyListener listener) { copyListener_ = std::move(listener); }
    // Marks for destruction at the end of the frame (with its children).
    void destroy(GameObject& object);
    // The object (a root) and its children survive scene loads.
    void keepAcrossScenes(GameObject& object);

    template <class T>
    T* findObjectOfType() const {
        for (const auto* list : {&sceneObjects_, &persistentObjects_})
            for (const auto& o : *list)
                if (!o->destroying() && o->activeInHierarchy())
                    if (T* c = o->template getComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> found;
        for (const auto* list : {&sceneObjects_, &persistentObjects_})
            for (const auto& o : *list)
                if (!o->destroying() && o->activeInHierarchy())
                    for (const auto& c : o->components())
                        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    GameObject* findWithTag(std::string_view tag) const;
    // Every live object of that name, active or not (for tools).
    std::vector<GameObject*> findAllNamed(std::string_view name) const;
    // Every live component of the described class `typeName` (for tools).
    std::vector<Component*> findAllOfType(std::string_view typeName) const;
    std::size_t objectCount() const { return sceneObjects_.size() + persistentObjects_.size(); }
    // Every root object, live or marked for destruction, in drawing order: the
    // scene's in creation order, then those kept across scenes in the order
    // they were kept, so that whole-run overlays (the ad covers) come over any scene.
    template <class Fn>
    void forEachRoot(Fn&& fn) const {
        for (const auto* list : {&sceneObjects_, &persistentObjects_})
            for (const auto& o : *list)
                if (!o->parent()) fn(*o);
    }

    // The frame: advances real time by one frame step and runs every phase.
    void frame();
    // A frame of real time only, while something covers the game (as a phone
    // stops a game under a full-screen ad): real time advances by one frame
    // step, the systems hear it and the main thread's queue is drained, so a
    // service on real time keeps its countdowns and callbacks; game time,
    // physics, behaviours and delayed calls stand still.
    void realTimeFrame();
    // Boots at a scene: loads it now (used once, before the first frame).
    void boot(int buildIndex);

private:
    friend class GameObject;
    friend class Behaviour;
    using ObjectList = std::vector<std::unique_ptr<GameObject>>;

    void applyPendingLoad();
    void activationChanged(GameObject& object, bool nowActive);
    void wake(Component& component);
    // Until it has started: a behaviour is in the start queue at most once.
    void queueStart(Behaviour& behaviour);
    // Wakes every active component of a set of objects made together.
    void wakeAll(const std::vector<Ref<GameObject>>& created);
    void destroyNow(std::vector<GameObject*> objects);
    void flushDestroyed();
    void collectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
    ObjectList& listOf(const GameObject& object) { return object.persistent() ? persistentObjects_ : sceneObjects_; }
    std::unique_ptr<GameObject> cloneTree(const GameObject& original, GameObject* parent);
    // Anything that may change which behaviours a phase calls (see UpdateList).
    void changed() { ++changes_; }

    SceneTable scenes_;
    Log log_;
    Trace trace_;
    Time time_;
    Input input_;
    AudioSystem audio_;
    std::unique_ptr<DeviceServices> device_;
    std::unique_ptr<PrefStore> store_;
    MainThreadQueue queue_;
    TypeRegistry types_;
    SessionValues sessionValues_;
    ConfigOverrides config_;
    Invoker invoker_;
    std::mt19937 random_{20260101u};
    // One address per type, the key of its session data.
    template <class T>
    static constexpr char kSessionKey = 0;
    struct SessionEntry {
        const void* key;
        std::unique_ptr<SessionData> data;
    };
    std::vector<SessionEntry> sessionData_;
    std::vector<std::unique_ptr<System>> systems_;
    CopyListener copyListener_;

    ObjectList sceneObjects_;
    ObjectList persistentObjects_;
    std::vector<Ref<GameObject>> toDestroy_; // a scene load may end them before the flush
    std::vector<Ref<GameObject>> built_;     // made by the scene builder now running
    std::vector<Ref<Behaviour>> pendingStart_;
    UpdateList updaters_;
    UpdateList lateUpdaters_;
    UpdateList guiListeners_;
    std::uint64_t changes_ = 0;
    double physicsAccumulator_ = 0.0;
    bool building_ = false;
    std::optional<int> pendingScene_;
    std::string activeSceneName_;
    int activeSceneIndex_ = -1;
};

} // namespace engine
