// Addresses and shared text in the window: handed to the desktop, the player
// told in a note, and still recorded and traced as headless runs do.
#include "app/WindowDevice.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace window_test {
namespace {

struct FakeDesktop : platform::DesktopHandOff {
    bool works = true;
    std::vector<std::string> opened, copied;
    bool openUrl(const std::string& address) override {
        opened.push_back(address);
        return works;
    }
    bool copyText(const std::string& text) override {
        copied.push_back(text);
        return works;
    }
};

// The device comes last because members are built in the order they are declared, and it is given
// the ones above. Its callback holds this, so a copied Device would still add notes to the one it
// was copied from.
struct Device {
    engine::Trace trace;
    engine::Time time;
    FakeDesktop desktop;
    std::vector<std::string> notes;
    app::WindowDevice device{trace, time, engine::Platform::Desktop, desktop,
                             [this](std::string note) { notes.push_back(std::move(note)); }};
};

TEST(WindowDevice, AWebAddressGoesToTheDesktopWithANote) {
    const struct {
        const char* address;
        bool desktopWorks;
        bool handedOver;
        const char* note;
    } cases[] = {
        {"https://play.example.com/store/apps/details?id=1", true, true,
         "Opening https://play.example.com/store/apps/details?id=1"},
        {"http://example.com/privacy", true, true, "Opening http://example.com/privacy"},
        {"https://example.com/", false, true, "Could not open https://example.com/"},
        // Anything but a web page could start a program: never handed over.
        {"file:///etc/passwd", true, false, "Could not open file:///etc/passwd"},
        {"javascript:alert(1)", true, false, "Could not open javascript:alert(1)"},
        {"https://example.com/a b", true, false, "Could not open https://example.com/a b"},
        {"", true, false, "Could not open "},
    };
    for (const auto& c : cases) {
        // A fresh device for each case, so the lists compared below hold that case's entries
        // alone.
        Device d;
        d.desktop.works = c.desktopWorks;
        d.device.openUrl(c.address);
        EXPECT_EQ(d.desktop.opened.size(), c.handedOver ? 1u : 0u) << c.address;
        EXPECT_EQ(d.notes, std::vector<std::string>{c.note});
        EXPECT_EQ(d.device.openedUrls(), std::vector<std::string>{c.address}) << "recorded as ever";
    }
}

TEST(WindowDevice, SharedTextGoesOnTheClipboard) {
    Device d;
    d.device.shareText("Try this game: https://example.com/game");
    EXPECT_EQ(d.desktop.copied, std::vector<std::string>{"Try this game: https://example.com/game"});
    EXPECT_EQ(d.notes,
              std::vector<std::string>{"Copied to the clipboard to share: Try this game: https://example.com/game"});
    EXPECT_EQ(d.device.sharedTexts().size(), 1u);
    // The same device goes on with a failing desktop, so the first note is still in the list and
    // the new one is read from its back.
    d.desktop.works = false;
    d.device.shareText("again");
    EXPECT_EQ(d.notes.back(), "Could not copy the text to share");
}

} // namespace
} // namespace window_test
