/*
 * Each override first lets the headless device handle the call, then passes it to the desktop
 * hand-off; for addresses and shared text, the hand-off's true or false picks the note posted.
 */
#include "app/WindowDevice.h"

#include <algorithm>

namespace app {

// `desktop` is kept by reference, so it must outlive this device; `notes` must hold a callable,
// since an empty std::function throws when called.
WindowDevice::WindowDevice(const engine::Trace& trace, const engine::Time& time, engine::Platform platform,
                           platform::DesktopHandOff& desktop, NoteSink notes)
    : HeadlessDevice(trace, time, platform), desktop_(desktop), notes_(std::move(notes)) {}

bool WindowDevice::isWebAddress(std::string_view address) {
    // Without the cast, a signed char would make UTF-8 byte 0xC3 -61 instead of 195 and fail the
    // test.
    const bool printable = std::all_of(address.begin(), address.end(),
                                       [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7f; });
    return printable && (address.starts_with("https://") || address.starts_with("http://"));
}

void WindowDevice::openUrl(std::string_view address) {
    HeadlessDevice::openUrl(address);
    const std::string text(address);
    // The check runs first, so a refused address never reaches the desktop.
    if (isWebAddress(address) && desktop_.openUrl(text))
        notes_("Opening " + text);
    else
        notes_("Could not open " + text);
}

void WindowDevice::shareText(std::string_view text) {
    HeadlessDevice::shareText(text);
    if (desktop_.share(std::string(text))) return; // the sheet is the player's answer
    if (desktop_.copyText(std::string(text)))
        notes_("Copied to the clipboard to share: " + std::string(text));
    else
        notes_("Could not copy the text to share");
}

void WindowDevice::vibrate() {
    HeadlessDevice::vibrate();
    desktop_.vibrate();
}

void WindowDevice::setScreenNeverSleeps(bool neverSleeps) {
    HeadlessDevice::setScreenNeverSleeps(neverSleeps);
    desktop_.keepScreenOn(neverSleeps);
}

} // namespace app
