/*
 * Lays out, paints and takes input for the ads that the shared AdScreen reports. That AdScreen
 * holds all the ad state; the overlay keeps only a reference and asks again on each call. Drawing
 * and hit tests take their rectangles from the same AdsGeometry functions, so a caller must pass
 * the geometry of the frame on show or presses will miss what the player sees. Input goes to a
 * full-screen ad first, then to the consent form, and is reported as not taken when neither is up.
 */
#include "view/AdsOverlay.h"

#include <fmt/format.h>
#include <cmath>

namespace view {

namespace {
bool inside(const render::Rect& r, glm::vec2 p) {
    return p.x >= r.min.x && p.x <= r.max.x && p.y >= r.min.y && p.y <= r.max.y;
}

constexpr glm::vec4 kBannerFill{0.98f, 0.98f, 0.96f, 1.0f};
constexpr glm::vec4 kBannerEdge{0.85f, 0.55f, 0.10f, 1.0f};
constexpr glm::vec4 kBannerInk{0.15f, 0.15f, 0.18f, 1.0f};
constexpr glm::vec4 kAdBackdrop{0.05f, 0.06f, 0.09f,
                                1.0f}; // opaque, as a real full-screen ad: nothing is drawn under it
constexpr glm::vec4 kAdCard{0.93f, 0.55f, 0.12f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kDialog{0.97f, 0.97f, 0.98f, 1.0f};
constexpr glm::vec4 kDialogInk{0.12f, 0.13f, 0.16f, 1.0f};
constexpr glm::vec4 kDialogButton{0.16f, 0.45f, 0.90f, 1.0f};
} // namespace

// Width and height scale alike: a 320 by 50 banner at scale 1.5 is 480 by 75 pixels, and at the
// top of a 1280 wide screen it runs from x 400 to 880. The full-width marker is tested first, so
// it is never multiplied as if it were a size.
render::Rect AdsGeometry::banner(const adnet::ScreenBanner& b) const {
    // An adaptive banner spans the screen, whatever width the network reported.
    const bool spans = b.size.kind == adnet::AdSize::Kind::AnchoredAdaptive || b.size.width == adnet::AdSize::FullWidth;
    const float width = spans ? screen.x : static_cast<float>(b.size.width) * scale;
    const float height = static_cast<float>(b.size.height) * scale;
    switch (b.position) {
    case adnet::AdPosition::Top: return {{0.5f * (screen.x - width), 0.0f}, {0.5f * (screen.x + width), height}};
    case adnet::AdPosition::TopLeft: return {{0.0f, 0.0f}, {width, height}};
    case adnet::AdPosition::BottomLeft: return {{0.0f, screen.y - height}, {width, screen.y}};
    }
    return {{0.0f, 0.0f}, {width, height}};
}

render::Rect AdsGeometry::closeButton() const {
    const float size = (compact ? 96.0f : 72.0f) * scale;
    return {{screen.x - size - 24.0f * scale, 24.0f * scale}, {screen.x - 24.0f * scale, 24.0f * scale + size}};
}

render::Rect AdsGeometry::consentCard() const {
    const glm::vec2 half = glm::vec2(340.0f, 190.0f) * scale;
    return {0.5f * screen - half, 0.5f * screen + half};
}

// Half the height plus the 62 up from the card's bottom must stay under the 110 that draw() keeps
// free below the message. Compact gives 46 + 62 = 108, so the taller button only just clears the
// text.
render::Rect AdsGeometry::consentButton() const {
    const render::Rect card = consentCard();
    const glm::vec2 half = glm::vec2(120.0f, compact ? 46.0f : 34.0f) * scale;
    const glm::vec2 centre{0.5f * (card.min.x + card.max.x), card.max.y - 62.0f * scale};
    return {centre - half, centre + half};
}

void AdsOverlay::draw(render::Painter2D& p, const render::Font& font, const AdsGeometry& at) const {
    const float s = at.scale;
    for (const adnet::ScreenBanner& b : screen_.banners()) {
        const render::Rect r = at.banner(b);
        p.rect(r, kBannerFill);
        p.rectOutline(r, kBannerEdge, 2.0f * s);
        const std::string words = b.loaded ? (b.label.empty() ? std::string("Test ad") : b.label) : "Loading ad...";
        // The text shrinks with a low banner: at scale 1 a height of 50 gives the full 22, a
        // height of 32 gives 14.4.
        p.textInRect(font, words, r, std::min(22.0f * s, 0.45f * (r.max.y - r.min.y)), kBannerInk);
    }
    if (const auto ad = screen_.fullScreen()) {
        p.rect({{0.0f, 0.0f}, at.screen}, kAdBackdrop);
        const glm::vec2 half = glm::vec2(420.0f, 200.0f) * s;
        const render::Rect card{0.5f * at.screen - half, 0.5f * at.screen + half};
        p.rect(card, kAdCard, 24.0f * s);
        p.textInRect(font, ad->title, {card.min, {card.max.x, card.min.y + 0.55f * (card.max.y - card.min.y)}},
                     46.0f * s, kWhite);
        std::string line;
        // Rounding up keeps the count from reading 0 while time is left: 4.2 seconds shows 5. A
        // paying ad changes its line on rewardEarned, not on the clock.
        if (ad->pays)
            line = ad->rewardEarned ? std::string("Reward earned: close the ad")
                                    : fmt::format("Reward in {}", static_cast<int>(std::ceil(ad->secondsLeft)));
        else
            line = ad->secondsLeft > 0.0 ? fmt::format("{}", static_cast<int>(std::ceil(ad->secondsLeft)))
                                         : std::string("Close the ad to go on");
        p.textInRect(font, line, {{card.min.x, card.min.y + 0.55f * (card.max.y - card.min.y)}, card.max}, 34.0f * s,
                     kWhite);
        const render::Rect close = at.closeButton();
        const glm::vec2 c = 0.5f * (close.min + close.max);
        p.circle(c, 0.5f * (close.max.x - close.min.x), {1.0f, 1.0f, 1.0f, 0.9f});
        const float arm = 0.2f * (close.max.x - close.min.x);
        p.line(c - glm::vec2(arm), c + glm::vec2(arm), 5.0f * s, kDialogInk);
        p.line(c + glm::vec2(-arm, arm), c + glm::vec2(arm, -arm), 5.0f * s, kDialogInk);
    }
    if (const auto form = screen_.consentForm()) {
        p.rect({{0.0f, 0.0f}, at.screen}, kDim);
        const render::Rect card = at.consentCard();
        p.rect(card, kDialog, 18.0f * s);
        p.textInRect(font, form->title, {card.min, {card.max.x, card.min.y + 90.0f * s}}, 36.0f * s, kDialogInk);
        p.textInRect(
            font, form->message,
            {{card.min.x + 24.0f * s, card.min.y + 90.0f * s}, {card.max.x - 24.0f * s, card.max.y - 110.0f * s}},
            24.0f * s, kDialogInk);
        const render::Rect button = at.consentButton();
        p.rect(button, kDialogButton, 14.0f * s);
        p.textInRect(font, "OK", button, 30.0f * s, kWhite);
    }
}

bool AdsOverlay::capturesInput() const { return screen_.fullScreen() || screen_.consentForm(); }

// The consent form does not count: its backdrop is translucent, so what lies under it must still
// be drawn.
bool AdsOverlay::coversScreen() const { return screen_.fullScreen().has_value(); }

bool AdsOverlay::bannerAt(glm::vec2 point, const AdsGeometry& at) const {
    for (const adnet::ScreenBanner& b : screen_.banners())
        if (inside(at.banner(b), point)) return true;
    return false;
}

bool AdsOverlay::release(glm::vec2 point, const AdsGeometry& at, Notes& notes) {
    if (const auto ad = screen_.fullScreen()) {
        // A press beside the close button is still taken, so nothing under the ad reacts to it.
        if (!inside(at.closeButton(), point)) return true;
        if (ad->pays && !ad->rewardEarned) notes.post(kClosedEarly);
        screen_.closeFullScreen();
        return true;
    }
    if (screen_.consentForm()) {
        if (inside(at.consentButton(), point)) screen_.answerConsentForm();
        return true;
    }
    return false;
}

// Back on a paying ad before its reward is swallowed and the ad stays up, whereas release() on the
// close button closes it and posts the note. An ad that pays nothing closes on Back even during
// its countdown.
bool AdsOverlay::shortcut(Shortcut shortcut) {
    if (const auto ad = screen_.fullScreen()) {
        if (shortcut == Shortcut::Back && (!ad->pays || ad->rewardEarned)) screen_.closeFullScreen();
        return true;
    }
    if (screen_.consentForm()) {
        if (shortcut == Shortcut::Main) screen_.answerConsentForm();
        return true;
    }
    return false;
}

} // namespace view
