#pragma once
// Recommends the game: the invitation with both stores' links as a text, or a picture.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/share/Share.h"

namespace Trelvik::Plus {

class ShareManager : public Platform::ComponentOf<ShareManager> {
public:
    std::optional<Platform::Picture> image;  // scene-supplied; none: ShareImg does nothing
    std::string Gurl = "https://play.google.com/store/apps/details?id=";
    std::string GAppID = "com.trelvik.pindrift";
    std::string Aurl = "https://apps.apple.com/app/id";
    std::string AAppID = "6502148637";

    // Whether the text was handed on.
    bool ShareString();
    void ShareImg();
    // The invitation in the current language, then each store's label and link.
    std::string InvitationText() const;
};

}  // namespace Trelvik::Plus
