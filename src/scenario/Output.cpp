#include "scenario/Output.h"

#include "engine/Runtime.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace scenario {

std::shared_ptr<Output> Output::listenToLog(std::ostream& out, engine::Runtime& runtime) {
    auto output = std::make_shared<Output>(out, runtime.time());
    runtime.log().addSink([output](engine::LogLevel level, std::string_view text) {
        if (output->closed_) return;
        output->window_.add(output->time_.realTime, text);
        output->event(level == engine::LogLevel::Info ? "info" : "error", text);
    });
    return output;
}

void Output::listenToTrace(const std::shared_ptr<Output>& output, engine::Runtime& runtime, bool print) {
    // Whoever listened before (a watch over the run, say) still hears every event.
    runtime.trace().setSink([output, print, before = runtime.trace().sink()](std::string_view text) {
        if (before) before(text);
        if (output->closed_) return;
        output->traceWindow_.add(output->time_.realTime, text);
        if (print) output->event("trace", text);
    });
}

void Output::event(std::string_view kind, std::string_view text) {
    if (closed_) return;
    out_ << fmt::format("{:.3f}\t{}\t{}\n", time_.realTime, kind, text);
}

void Output::prefs(const engine::PrefStore& store) {
    if (closed_) return;
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : store.entries()) object[key] = value;
    // Keys are the game's texts; one that is not UTF-8 still prints, with replacement marks.
    out_ << "prefs\t" << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    closed_ = true;
}

} // namespace scenario
