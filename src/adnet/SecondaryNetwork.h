#pragma once
// The client of the secondary ad network: initialise with the game's
// identifier, then load and show placements by name. Each request carries its
// listener; every callback runs on the main thread, inside the engine's drain
// of its main-thread queue, even if the listener's owner has gone meanwhile:
// capture what a callback touches weakly (an engine::Ref).
#include <functional>
#include <string>
#include <string_view>

namespace adnet {

// The kind of a failure, as the game logs it by name().
enum class SecondaryError {
    Unknown,
    NotInitialized,   // a load before initialize()
    InitializeFailed, // a load after a failed initialisation
    InternalError,
    InvalidArgument, // an unknown placement
    NoFill,
    NotReady, // a show with nothing loaded
    VideoPlayerError,
};

constexpr std::string_view name(SecondaryError error) {
    switch (error) {
    case SecondaryError::NotInitialized: return "NOT_INITIALIZED";
    case SecondaryError::InitializeFailed: return "INITIALIZE_FAILED";
    case SecondaryError::InternalError: return "INTERNAL_ERROR";
    case SecondaryError::InvalidArgument: return "INVALID_ARGUMENT";
    case SecondaryError::NoFill: return "NO_FILL";
    case SecondaryError::NotReady: return "NOT_READY";
    case SecondaryError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case SecondaryError::Unknown: break;
    }
    return "UNKNOWN";
}

// How a shown placement ended.
enum class SecondaryShowCompletion { Completed, Skipped, Undetermined };

constexpr std::string_view name(SecondaryShowCompletion state) {
    switch (state) {
    case SecondaryShowCompletion::Completed: return "COMPLETED";
    case SecondaryShowCompletion::Skipped: return "SKIPPED";
    case SecondaryShowCompletion::Undetermined: break;
    }
    return "UNKNOWN";
}

// Listeners: an empty callback is skipped.
struct SecondaryInitListener {
    std::function<void()> completed;
    std::function<void(SecondaryError, const std::string& message)> failed;
};

struct SecondaryLoadListener {
    std::function<void(const std::string& placementId)> loaded;
    std::function<void(const std::string& placementId, SecondaryError, const std::string& message)> failed;
};

struct SecondaryShowListener {
    std::function<void(const std::string& placementId, SecondaryError, const std::string& message)> failed;
    std::function<void(const std::string& placementId)> started;
    std::function<void(const std::string& placementId)> clicked;
    std::function<void(const std::string& placementId, SecondaryShowCompletion)> completed;
};

class SecondaryNetwork {
public:
    SecondaryNetwork() = default;
    SecondaryNetwork(const SecondaryNetwork&) = delete;
    SecondaryNetwork& operator=(const SecondaryNetwork&) = delete;
    virtual ~SecondaryNetwork() = default;

    virtual void initialize(const std::string& gameId, bool testMode, SecondaryInitListener listener) = 0;
    // True once initialisation has completed.
    virtual bool isInitialized() const = 0;
    // Loads fail while the network is not (or could not be) initialised.
    virtual void load(const std::string& placementId, SecondaryLoadListener listener) = 0;
    // Shows the placement's loaded ad, which is used up by it; with none
    // loaded the show fails.
    virtual void show(const std::string& placementId, SecondaryShowListener listener) = 0;
};

} // namespace adnet
