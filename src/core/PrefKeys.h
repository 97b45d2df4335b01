#pragma once
// Every key the game stores, declared once. All values are 32-bit integers;
// an absent key reads 0. Defaults are written by the owner named here, only
// when the key is absent.
#include <string>
#include <string_view>

namespace core::keys {

// Levels completed in order; level k is open when this is >= k - 1.
// Default 0, written by the menu's first frame. Grows by one, never falls.
inline constexpr std::string_view LevelCompleted = "LevelCompleted";
// Rate-us counter: 0..1 completions since the last prompt, 2 prompt due, 3 never.
// Default 0, written by the gameplay controller's first frame.
inline constexpr std::string_view RateUs = "RateUs";
// Driving control mode: 1 buttons, 2 tilt, 3 steering wheel (ControlModes.h).
// Default 1, written by the gameplay controller's first frame.
inline constexpr std::string_view Controller = "Controller";
// Sound setting: 1 all audio paused, 2 playing; anything else leaves audio as it is.
inline constexpr std::string_view Sounds = "sounds";
// 1 once the driving tutorial has been dismissed.
inline constexpr std::string_view StartPanel = "startpanel";
// The currency balance; only ever increased.
inline constexpr std::string_view Cash = "Cash";
// Index of the flag material on the menu's vehicle. Default 0, by the reward dispatcher.
inline constexpr std::string_view Flags = "Flags";
// Read by the share operation; nothing writes it.
inline constexpr std::string_view Sound = "Sound";

// "car1".."car5": 1 for the selected vehicle, 0 for the others.
inline std::string car(int vehicle) { return "car" + std::to_string(vehicle); }
// "buy2".."buy5": 1 once vehicle 2..5 is unlocked.
inline std::string buy(int vehicle) { return "buy" + std::to_string(vehicle); }
// "rewardcount1".."rewardcount5": progress of the menu's counter rewards. Default 0.
inline std::string rewardCount(int counter) { return "rewardcount" + std::to_string(counter); }
// "FlagsBtn0", "FlagsBtn1", ...: flag material i unlocked when 1. "FlagsBtn0" defaults to 1.
inline std::string flagsBtn(int index) { return "FlagsBtn" + std::to_string(index); }
// "BestTime1".."BestTime30": the fastest completed drive of level N, in
// milliseconds of the drive's clock. Absent until the level's first
// completion; written only by a completion faster than the stored one.
inline std::string bestTime(int level) { return "BestTime" + std::to_string(level); }

} // namespace core::keys
