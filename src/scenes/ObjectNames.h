#pragma once
// The names of the scene objects that more than their builder refers to: the
// UI tables that place them, the keyboard shortcuts and the autoplay that
// press them. Each is written here once, so a misspelt name fails to compile;
// the scenario files and the fixed scenario format name the same objects by
// the same texts. Names that only their builder writes stay in the builder.
#include <fmt/format.h>
#include <string>

namespace scenes::names {

// The ad manager's objects, kept for the whole run.
inline constexpr const char* adLoadingScreen = "adLoadingScreen";
inline constexpr const char* topBannerBg = "topBannerBg";
inline constexpr const char* largeBannerBg = "largeBannerBg";
inline constexpr const char* largeBannerLoading = "largeBannerLoading";
inline constexpr const char* AdLoadedStatus = "AdLoadedStatus";

// The loading scene.
inline constexpr const char* LoadingScreen = "LoadingScreen";

// Both scenes' UI root.
inline constexpr const char* Canvas = "Canvas";

// The menu: the main panel.
inline constexpr const char* MenuPanel = "MenuPanel";
inline constexpr const char* PlayButton = "PlayButton";
inline constexpr const char* SettingButton = "SettingButton";
inline constexpr const char* ExitButton = "ExitButton";
inline constexpr const char* soundOnn = "soundOnn";
inline constexpr const char* soundOff = "soundOff";
inline constexpr const char* rewardedVideoButton = "rewardedVideoButton";
inline constexpr const char* rewardedbtn1 = "rewardedbtn1";
inline constexpr const char* rewardedbtn2 = "rewardedbtn2";
inline constexpr const char* rewardedbtn3 = "rewardedbtn3";
inline constexpr const char* rewardedbtn4 = "rewardedbtn4";
inline constexpr const char* FreeRewardsButton = "FreeRewardsButton";
inline constexpr const char* MoreGameButton = "MoreGameButton";
inline constexpr const char* RateUsButton = "RateUsButton";
inline constexpr const char* ShareButton = "ShareButton";
inline constexpr const char* cashAndProgress = "cashAndProgress";
inline constexpr const char* medalsTotal = "medalsTotal";
// n from 1 to 5.
inline std::string promoGameButton(int n) { return fmt::format("promoGame{}Button", n); }

// The menu: settings and the exit question.
inline constexpr const char* SettingPanel = "SettingPanel";
inline constexpr const char* ArrowControlsButton = "ArrowControlsButton";
inline constexpr const char* TiltControlsButton = "TiltControlsButton";
inline constexpr const char* SteeringControlsButton = "SteeringControlsButton";
inline constexpr const char* PrivacyButton = "PrivacyButton";
inline constexpr const char* ConsentButton = "ConsentButton";
inline constexpr const char* SettingBackButton = "SettingBackButton";
inline constexpr const char* ExitPanel = "ExitPanel";
inline constexpr const char* yesButton = "yesButton";
inline constexpr const char* noButton = "noButton";

// The menu: the vehicle panel.
inline constexpr const char* CarsSelection = "CarsSelection";
inline constexpr const char* CarForwordButton = "CarForwordButton";
inline constexpr const char* CarBackWordButton = "CarBackWordButton";
inline constexpr const char* selectCar = "selectCar";
inline constexpr const char* buyBtn = "buyBtn";
inline constexpr const char* CarsBackButton = "CarsBackButton";
inline constexpr const char* FlagsBar = "FlagsBar";
// Vehicle k from 1 to 5; the lock notes of vehicles 2 to 5 are numbered k - 1.
inline std::string settings(int k) { return fmt::format("settings{}", k); }
inline std::string CostofcarImage(int index) { return fmt::format("CostofcarImage{}", index); }
// Flag i from 0.
inline std::string flagChoice(int i) { return fmt::format("flagChoice{}", i); }
inline std::string rewardedFalgBtns(int i) { return fmt::format("rewardedFalgBtns[{}]", i); }

// The menu: the level panel.
inline constexpr const char* LevelsSelection = "LevelsSelection";
inline constexpr const char* classicModeButton = "classicModeButton";
inline constexpr const char* ParkingLotModeButton = "ParkingLotModeButton";
inline constexpr const char* LevelsBackButton = "LevelsBackButton";
inline constexpr const char* classicLevels = "classicLevels";
inline constexpr const char* levelsProgress = "levelsProgress";
inline constexpr const char* loadingPannel = "loadingPannel";
// Level N is LevelButton(N - 1).
inline std::string LevelButton(int index) { return fmt::format("LevelButton[{}]", index); }

// The menu: the counter rewards and the claim.
inline constexpr const char* rewardedPannel = "rewardedPannel";
inline constexpr const char* ClossRewardPannelButton = "ClossRewardPannelButton";
inline constexpr const char* rewardClaimPannel = "rewardClaimPannel";
inline constexpr const char* rewardClamText = "rewardClamText"; // the gameplay's claim has one of the same name
inline constexpr const char* CloseClaimButton = "CloseClaimButton";
// Counter n from 1 to 5.
inline std::string RewardBtn(int n) { return fmt::format("RewardBtn{}", n); }
inline std::string rewardcountText(int n) { return fmt::format("rewardcountText{}", n); }

// The gameplay scene: driving.
inline constexpr const char* missions = "missions";
inline constexpr const char* hudTime = "hudTime";
inline constexpr const char* hudSpeed = "hudSpeed";
inline constexpr const char* levelTitle = "levelTitle";
inline constexpr const char* vehicleControls = "vehicleControls";
inline constexpr const char* steeringControllsButton = "steeringControllsButton";
inline constexpr const char* tiltControlsButton = "tiltControlsButton";
inline constexpr const char* buttonControlsButton = "buttonControlsButton";
inline constexpr const char* pauseBtn = "pauseBtn";
inline constexpr const char* tutorialPanel = "tutorialPanel";
inline constexpr const char* okButton = "okButton";
inline constexpr const char* crashh = "crashh";

// The gameplay scene: the outcome, pause and rate-us panels.
inline constexpr const char* CompletePanel = "CompletePanel";
inline constexpr const char* completeSummary = "completeSummary";
inline constexpr const char* completeBest = "completeBest";
inline constexpr const char* nextLevelBtn = "nextLevelBtn";
inline constexpr const char* completeRetryBtn = "completeRetryBtn";
inline constexpr const char* levelListBtn = "levelListBtn";
inline constexpr const char* completeHomeBtn = "completeHomeBtn";
inline constexpr const char* FailedPanel = "FailedPanel";
inline constexpr const char* failedRetryBtn = "failedRetryBtn";
inline constexpr const char* failedLevelListBtn = "failedLevelListBtn";
inline constexpr const char* failedHomeBtn = "failedHomeBtn";
inline constexpr const char* PausePanel = "PausePanel";
inline constexpr const char* resumeBtn = "resumeBtn";
inline constexpr const char* pauseRetryBtn = "pauseRetryBtn";
inline constexpr const char* pauseHomeBtn = "pauseHomeBtn";
inline constexpr const char* RateUsPanel = "RateUsPanel";
inline constexpr const char* rateBtn = "rateBtn";
inline constexpr const char* laterBtn = "laterBtn";
inline constexpr const char* neverBtn = "neverBtn";
// n from 1 to 5.
inline std::string promoGameBtn(int n) { return fmt::format("promoGame{}Btn", n); }

// The gameplay scene: the gift's offer and the claims.
inline constexpr const char* rewardPannel = "rewardPannel";
inline constexpr const char* rewardCoinsBtn = "rewardCoinsBtn";
inline constexpr const char* rewardTimeBtn = "rewardTimeBtn";
inline constexpr const char* rewardSkinBtn = "rewardSkinBtn";
inline constexpr const char* rewardDoubleOfferBtn = "rewardDoubleOfferBtn";
inline constexpr const char* closeRewardBtn = "closeRewardBtn";
inline constexpr const char* clamRewardPannel = "clamRewardPannel";
inline constexpr const char* claimCloseBtn = "claimCloseBtn";
inline constexpr const char* doubleRewardBtn = "doubleRewardBtn";
inline constexpr const char* rewardClaimDoublePannel = "rewardClaimDoublePannel";
inline constexpr const char* rewardClamDoubleText = "rewardClamDoubleText";
inline constexpr const char* doubleClaimCloseBtn = "doubleClaimCloseBtn";

} // namespace scenes::names
