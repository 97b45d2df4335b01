/*
 * Keeps the commands in an ordered map, where a two-word name is one key joined by a single space.
 */
#include "scenario/CommandTable.h"

namespace scenario {

void CommandTable::add(std::string name, Command command) {
    commands_.insert_or_assign(std::move(name), std::move(command));
}

std::optional<CommandTable::Match> CommandTable::find(std::span<const Word> words) const {
    if (words.empty() || words[0].quoted) return std::nullopt;
    if (words.size() >= 2 && !words[1].quoted) {
        const std::string pair = words[0].text + " " + words[1].text;
        if (auto it = commands_.find(pair); it != commands_.end()) return Match{pair, &it->second, 2};
    }
    if (auto it = commands_.find(words[0].text); it != commands_.end()) return Match{words[0].text, &it->second, 1};
    return std::nullopt;
}

bool CommandTable::isGroup(std::string_view word) const {
    const std::string prefix = std::string(word) + " ";
    // Keys are sorted, so the first one not below "key " belongs to the group if the group has
    // members. The space in the prefix keeps a name like "keyboard" out.
    auto it = commands_.lower_bound(prefix);
    return it != commands_.end() && it->first.starts_with(prefix);
}

} // namespace scenario
