#pragma once
// The colours of the world: ground, roads, barriers, the finish arch, gifts.
#include <glm/vec4.hpp>

namespace view::world_palette {

inline constexpr glm::vec4 kSky{0.62f, 0.78f, 0.93f, 1.0f};       // at the horizon
inline constexpr glm::vec4 kSkyZenith{0.29f, 0.50f, 0.85f, 1.0f}; // straight up
inline constexpr glm::vec4 kGrassA{0.36f, 0.58f, 0.30f, 1.0f};
inline constexpr glm::vec4 kGrassB{0.33f, 0.54f, 0.28f, 1.0f};
inline constexpr glm::vec4 kShowroomA{0.30f, 0.32f, 0.36f, 1.0f};
inline constexpr glm::vec4 kShowroomB{0.27f, 0.29f, 0.33f, 1.0f};
inline constexpr glm::vec4 kTurntable{0.16f, 0.17f, 0.20f, 1.0f};
// The road is dark and the barriers and walls light, so that each face of
// a barrier, in sun or in shade, stands well apart from the road's colour.
inline constexpr glm::vec4 kAsphalt{0.13f, 0.135f, 0.15f, 1.0f};
inline constexpr glm::vec4 kRoadLine{0.95f, 0.92f, 0.80f, 1.0f};
inline constexpr glm::vec4 kBarrier{0.98f, 0.80f, 0.12f, 1.0f};
inline constexpr glm::vec4 kBarrierBand{0.97f, 0.97f, 0.95f, 1.0f};
inline constexpr glm::vec4 kWall{0.90f, 0.89f, 0.85f, 1.0f};
inline constexpr glm::vec4 kWallCap{0.86f, 0.46f, 0.12f, 1.0f};
inline constexpr glm::vec4 kFinishLight{0.97f, 0.97f, 0.97f, 1.0f};
inline constexpr glm::vec4 kFinishDark{0.08f, 0.08f, 0.08f, 1.0f};
inline constexpr glm::vec4 kFinishPost{0.90f, 0.75f, 0.15f, 1.0f};
inline constexpr glm::vec4 kGift{0.60f, 0.20f, 0.75f, 1.0f};
inline constexpr glm::vec4 kRibbon{0.98f, 0.85f, 0.20f, 1.0f};
inline constexpr glm::vec4 kTyre{0.07f, 0.07f, 0.08f, 1.0f};
inline constexpr glm::vec4 kGlass{0.12f, 0.16f, 0.22f, 1.0f};
inline constexpr glm::vec4 kFlagPole{0.75f, 0.75f, 0.78f, 1.0f};
inline constexpr glm::vec4 kChequerInk{0.06f, 0.06f, 0.06f, 1.0f}; // the chequered flag's black squares
inline constexpr glm::vec4 kBumper{0.16f, 0.16f, 0.18f, 1.0f};
inline constexpr glm::vec4 kArch{0.05f, 0.05f, 0.06f, 1.0f};
inline constexpr glm::vec4 kHeadlight{1.0f, 0.95f, 0.7f, 1.0f};
inline constexpr glm::vec4 kTaillight{0.85f, 0.05f, 0.05f, 1.0f};
inline constexpr glm::vec4 kBed{0.22f, 0.2f, 0.18f, 1.0f};
inline constexpr glm::vec4 kCargo{0.86f, 0.86f, 0.84f, 1.0f};
// Beside the road.
inline constexpr glm::vec4 kTrunk{0.40f, 0.27f, 0.16f, 1.0f};
inline constexpr glm::vec4 kLeaves{0.20f, 0.45f, 0.20f, 1.0f};
// Lower than kLeaves in all three channels.
inline constexpr glm::vec4 kLeavesDark{0.14f, 0.36f, 0.17f, 1.0f};
inline constexpr glm::vec4 kBeacon{1.0f, 0.78f, 0.10f, 1.0f};

} // namespace view::world_palette
