// Where the game finds its content and font: --assets first, then the
// installed layout beside the binary, then the source tree; one error naming
// every place when none holds it.
#include "app/DataFolder.h"
#include "app/InstallPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

namespace fs = std::filesystem;

void makeContent(const fs::path& folder) {
    fs::create_directories(folder / "levels");
    std::ofstream(folder / "vehicles.json") << "[]";
}

TEST(InstallPaths, TheInstalledDataFolderIsBesideTheBinFolder) {
    EXPECT_EQ(app::installedDataFolder("/opt/game/bin"), fs::path("/opt/game/share/drive"));
}

TEST(InstallPaths, ContentComesFromTheOptionThenTheInstallThenTheSourceTree) {
    app::TemporaryFolder prefix;
    const fs::path bin = prefix.path() / "bin";
    fs::create_directories(bin);
    // Nothing installed: the source tree the game was built from.
    EXPECT_EQ(app::findAssetFolder(std::nullopt, bin), fs::path(DRIVE_ASSET_DIR));
    // Installed: that, whatever the source tree holds.
    makeContent(prefix.path() / "share" / "drive");
    EXPECT_EQ(app::findAssetFolder(std::nullopt, bin), prefix.path() / "share" / "drive");
    // The option wins over both.
    EXPECT_EQ(app::findAssetFolder(fs::path("/given"), bin), fs::path("/given"));
}

TEST(InstallPaths, AFolderWithoutTheLevelsIsNotContent) {
    app::TemporaryFolder prefix;
    fs::create_directories(prefix.path() / "share" / "drive");
    std::ofstream(prefix.path() / "share" / "drive" / "vehicles.json") << "[]";
    EXPECT_EQ(app::findAssetFolder(std::nullopt, prefix.path() / "bin"), fs::path(DRIVE_ASSET_DIR));
}

TEST(InstallPaths, AMissingFileNamesEveryPlaceLookedIn) {
    app::TemporaryFolder scratch;
    const std::vector<fs::path> places{scratch.path() / "a.ttf", scratch.path() / "b" / "a.ttf"};
    try {
        app::firstExistingFile("the interface's font", places, "install it");
        FAIL() << "no error";
    } catch (const app::MissingFile& e) {
        const std::string message = e.what();
        for (const fs::path& p : places) EXPECT_NE(message.find(p.string()), std::string::npos) << message;
        EXPECT_NE(message.find("install it"), std::string::npos) << message;
    }
    std::ofstream(scratch.path() / "a.ttf") << "font";
    EXPECT_EQ(app::firstExistingFile("the interface's font", places, "install it"), scratch.path() / "a.ttf");
}

TEST(InstallPaths, TheInstalledFontComesBeforeDebiansOwn) {
    app::TemporaryFolder prefix;
    fs::create_directories(prefix.path() / "share" / "drive" / "fonts");
    std::ofstream(prefix.path() / "share" / "drive" / "fonts" / "DejaVuSans.ttf") << "font";
    EXPECT_EQ(app::findFontFile(DRIVE_ASSET_DIR, prefix.path() / "bin"),
              prefix.path() / "share" / "drive" / "fonts" / "DejaVuSans.ttf");
}

} // namespace
