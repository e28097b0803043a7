/*
 * Builds each store link by joining a base address with an app identifier, so either part can be
 * set on its own in the public fields.
 */
#include "services/ShareManager.h"

#include "text/R3.h"

namespace Trelvik::Plus {

std::string ShareManager::InvitationText() const {
    return std::string(Pindrift::R3::strings::ShareMsg) + "  Google Play  " + Gurl + GAppID + "  App Store  " + Aurl + AAppID;
}

bool ShareManager::ShareString() { return Platform::ShareService::Current().ShareText(InvitationText()); }

void ShareManager::ShareImg() {
    if (image) Platform::ShareService::Current().SharePicture(*image);
}

}  // namespace Trelvik::Plus
