/*
 * Resolves the Class.Member words of a script against the runtime's described types and its
 * statics. The three check functions return a reason as text and change nothing, so a whole script
 * can be judged before it runs. typeOf and staticOf repeat the same lookups while a command runs
 * and dereference the result untested, so they need a word that has already passed its check.
 * liveInstance alone depends on which components exist at that moment, which is why it ends the
 * run instead of returning a reason.
 */
#include "scenario/Lookups.h"

#include "engine/Runtime.h"
#include "scenario/Arguments.h"
#include "scenario/RunContext.h"

#include <fmt/format.h>
#include <variant>

namespace scenario {

namespace {

// The class `target` names, or the reason it names none.
std::variant<const engine::TypeInfo*, std::string> describedClass(const CheckContext& context, const Word& target,
                                                                  std::string_view memberKind) {
    // memberKind only fills the message: the word Shop checked for an operation gives "Shop must
    // be written Class.Operation".
    const auto name = qualifiedOf(target);
    if (!name) return fmt::format("{} must be written Class.{}", shown(target), memberKind);
    const engine::TypeInfo* type = context.runtime.types().find(name->owner);
    if (!type) return fmt::format("no described class {}", name->owner);
    return type;
}

} // namespace

CheckResult checkOperation(const CheckContext& context, const Word& target, bool withInteger) {
    const auto found = describedClass(context, target, "Operation");
    if (const auto* why = std::get_if<std::string>(&found)) return *why;
    const engine::TypeInfo& type = *std::get<const engine::TypeInfo*>(found);
    // Splitting the word again cannot come back empty here, because describedClass has already
    // split it.
    const std::string member = qualifiedOf(target)->member;
    const engine::Operation* op = type.operation(member);
    if (!op) return fmt::format("{} has no operation {}", type.name, member);
    // An operation may carry either callable or both. runCall picks one by the argument count
    // alone, so the one it will pick must be set.
    if (withInteger && !op->callWithInt) return fmt::format("{}.{} takes no integer argument", type.name, member);
    if (!withInteger && !op->call) return fmt::format("{}.{} needs an integer argument", type.name, member);
    return std::nullopt;
}

CheckResult checkField(const CheckContext& context, const Word& target, const Word& value) {
    const auto found = describedClass(context, target, "FIELD");
    if (const auto* why = std::get_if<std::string>(&found)) return *why;
    const engine::TypeInfo& type = *std::get<const engine::TypeInfo*>(found);
    const std::string member = qualifiedOf(target)->member;
    const engine::Field* field = type.field(member);
    if (!field) return fmt::format("{} has no field {}", type.name, member);
    // A field without an accepts function takes any value.
    if (field->accepts && !field->accepts(valueOf(value)))
        return fmt::format("{} does not fit the field {}", shown(value), target.text);
    return std::nullopt;
}

CheckResult checkStatic(const CheckContext& context, const Word& target, const Word& value) {
    // Statics are looked up by the whole text, dot included, unlike types, which are found by the
    // part before the dot.
    const engine::SessionValues::Entry* entry = context.runtime.sessionValues().find(target.text);
    if (target.quoted || !entry) return fmt::format("no static {}", shown(target));
    // The same rule as a field's: the kind the static holds, or an integer for a real.
    const engine::Value current = entry->get();
    const engine::Value given = valueOf(value);
    // The variant's index stands for the kind. A static holding 1.5 takes 2, but one holding 2
    // refuses 1.5, since only integer to real is let through.
    const bool fits = given.index() == current.index() ||
                      (std::holds_alternative<double>(current) && std::holds_alternative<std::int64_t>(given));
    if (!fits)
        return fmt::format("{} does not fit the static {} (now {})", shown(value), target.text,
                           engine::toText(current));
    return std::nullopt;
}

const engine::TypeInfo& typeOf(engine::Runtime& runtime, const Word& target) {
    return *runtime.types().find(qualifiedOf(target)->owner);
}

const engine::SessionValues::Entry& staticOf(engine::Runtime& runtime, const Word& target) {
    return *runtime.sessionValues().find(target.text);
}

engine::Component& liveInstance(engine::Runtime& runtime, std::string_view typeName) {
    const std::vector<engine::Component*> all = runtime.findAllOfType(typeName);
    for (engine::Component* c : all)
        if (c->gameObject().activeInHierarchy()) return *c;
    // fail throws, so front() below is reached only with a non-empty list, when no instance is on
    // an active object.
    if (all.empty()) RunContext::fail(fmt::format("expected a live {}, found none", typeName));
    return *all.front();
}

} // namespace scenario
