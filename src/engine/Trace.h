#pragma once
// Engine events for automation ("trace" lines of a scenario run). Off unless a
// sink is set, so the per-frame paths pay one branch when nobody listens.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Trace {
public:
    using Sink = std::function<void(std::string_view)>;

    bool enabled() const { return static_cast<bool>(sink_); }
    void emit(std::string_view text) const {
        if (sink_) sink_(text);
    }
    void setSink(Sink sink) { sink_ = std::move(sink); }
    // The sink now set, for a listener that joins in front of it and passes events on.
    const Sink& sink() const { return sink_; }

private:
    Sink sink_;
};

} // namespace engine
