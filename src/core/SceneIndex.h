#pragma once
// The game's scenes by build index and name. The scene builders make them;
// the behaviours that load scenes or act by the active scene name them here.
namespace core {

inline constexpr int kLoading = 0;
inline constexpr int kMenu = 1;
inline constexpr int kGamePlay = 2;

inline constexpr const char* kLoadingName = "Loading";
inline constexpr const char* kMenuName = "Menu";
inline constexpr const char* kGamePlayName = "GamePlay";

} // namespace core
