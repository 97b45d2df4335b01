#pragma once
// The sandbox networks' ads as the player sees them: banners in their sizes
// and places, a full-screen test ad with its countdown and close button, the
// consent form as a dialog. While a full-screen ad or the dialog is up, every
// press goes to it.
#include "adnet/AdScreen.h"
#include "render/Font.h"
#include "render/Painter2D.h"
#include "render/Rect.h"
#include "view/KeyShortcuts.h"
#include "view/Notes.h"

#include <glm/vec2.hpp>

namespace view {

// Where the ads sit on a screen; sizes in the networks' units, one per
// reference pixel of the canvas.
struct AdsGeometry {
    glm::vec2 screen{1280.0f, 720.0f};
    float scale = 1.0f;
    bool compact = false; // a phone held sideways: the buttons grow for thumbs (engine::UiLayout::compact)

    render::Rect banner(const adnet::ScreenBanner& banner) const;
    render::Rect closeButton() const;
    render::Rect consentCard() const;
    render::Rect consentButton() const;
};

class AdsOverlay {
public:
    explicit AdsOverlay(adnet::AdScreen& screen) : screen_(screen) {}

    void draw(render::Painter2D& painter, const render::Font& font, const AdsGeometry& at) const;
    // Whether a full-screen ad or the consent dialog holds the screen.
    bool capturesInput() const;
    // Whether a full-screen ad hides everything under it.
    bool coversScreen() const;
    // Whether a shown banner lies at `point`: a press there is the banner's,
    // as a banner view on top of the game takes the tap, never a button's under it.
    bool bannerAt(glm::vec2 point, const AdsGeometry& at) const;
    // A press released at `point`; returns whether the ads took it. A paying
    // ad closed before its reward says so in a note.
    bool release(glm::vec2 point, const AdsGeometry& at, Notes& notes);
    // A key while the ads hold the screen: Back closes a full-screen ad once
    // closing it loses nothing (at once, or once a paying ad has paid), Main
    // answers the consent form. Returns whether the ads took the key.
    bool shortcut(Shortcut shortcut);

    static constexpr const char* kClosedEarly = "No reward: the ad was closed early";

private:
    adnet::AdScreen& screen_;
};

} // namespace view
