#pragma once
// The checks every content file's reader makes on its JSON: the file parses,
// required members are there, numbers are finite and within a bound. A
// failure throws Error as "SOURCE: FIELD: why"; "(file)" stands for the file
// as a whole.
#include <fmt/format.h>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace levels {

template <class Error>
class JsonFields {
public:
    using json = nlohmann::json;

    explicit JsonFields(std::string source) : source_(std::move(source)) {}

    const std::string& source() const { return source_; }

    [[noreturn]] void fail(const std::string& field, const std::string& why) const {
        throw Error(fmt::format("{}: {}: {}", source_, field, why));
    }

    json parse(const std::string& text) const {
        try {
            return json::parse(text);
        } catch (const json::parse_error& e) {
            fail("(file)", fmt::format("not valid JSON at byte {}", e.byte));
        } catch (const json::out_of_range&) { // a number like 1e400: valid JSON, but no double holds it
            fail("(file)", "a number is too large to read");
        }
    }

    // `object`'s member `key`, its field named `path` + `key`; a null when an
    // optional member is absent.
    const json& member(const json& object, const std::string& path, const char* key, bool required = true) const {
        static const json kNull;
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) fail(path + key, "missing");
            return kNull;
        }
        return *it;
    }

    // A number whose size is at most `largest` (bounded well inside a float, so
    // that no value reaches the physics as infinity).
    float number(const json& value, const std::string& field, double largest) const {
        if (!value.is_number()) fail(field, "expected a number");
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::abs(d) > largest)
            fail(field, fmt::format("expected a finite number of at most {}", largest));
        return static_cast<float>(d);
    }

    // Above 0 and at most `largest`, with one message for every way to miss.
    float positive(const json& value, const std::string& field, double largest) const {
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() <= 0 ||
            value.get<double>() > largest)
            fail(field, fmt::format("expected a positive number of at most {}", largest));
        return value.get<float>();
    }

private:
    std::string source_;
};

} // namespace levels
