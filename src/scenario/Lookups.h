#pragma once
// The game's described classes and session values as a script names them
// ("Class.Operation", "Class.FIELD", "Class.NAME"): checks for reading a
// script, and the live instance a call or an expectation acts on.
#include "engine/SessionValues.h"
#include "engine/TypeInfo.h"
#include "scenario/CommandTable.h"

#include <string_view>

namespace engine {
class Component;
}

namespace scenario {

// `target` names a described class and one of its operations, callable with an
// integer argument (`withInteger`) or without one.
CheckResult checkOperation(const CheckContext& context, const Word& target, bool withInteger);
// `target` names a described class and one of its fields, and `value` fits that field.
CheckResult checkField(const CheckContext& context, const Word& target, const Word& value);
// `target` names a static, and `value` fits it.
CheckResult checkStatic(const CheckContext& context, const Word& target, const Word& value);

// The described class and member a checked `target` names.
const engine::TypeInfo& typeOf(engine::Runtime& runtime, const Word& target);
const engine::SessionValues::Entry& staticOf(engine::Runtime& runtime, const Word& target);

// The live instance of `typeName` a button handler would reach: one on an
// active object if there is one, else the first. Fails the run (exit status 1,
// "expected a live Class, found none") when there is none.
engine::Component& liveInstance(engine::Runtime& runtime, std::string_view typeName);

} // namespace scenario
