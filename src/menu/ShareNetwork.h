#pragma once
// Hands the scene's share message to the system's share sheet.
#include "engine/Audio.h"
#include "engine/Behaviour.h"

#include <string>
#include <string_view>

namespace menu {

class ShareNetwork : public engine::BehaviourOf<ShareNetwork> {
public:
    static constexpr std::string_view kTypeName = "ShareNetwork";
    static void describe(engine::TypeBuilder<ShareNetwork>& type);

    engine::AudioClip Click{"Click"};
    std::string link; // the message shared, as plain text (scene configuration)

    // Clicks (while "Sound" reads 0, which nothing changes), then shares `link`.
    void shareText();

private:
    std::string subject; // kept from the share sheet's subject line; nothing uses it
};

} // namespace menu
