#pragma once
// The listeners a secondary-network wrapper hands with its requests: each
// forwards to the wrapper's own handler of the same event, and to nothing
// once the wrapper is gone (the network may answer after a scene change).
#include "adnet/SecondaryNetwork.h"
#include "engine/Ref.h"

#include <string>

namespace ads {

template <class Wrapper>
adnet::SecondaryLoadListener loadListenerFor(Wrapper& wrapper) {
    const engine::Ref<Wrapper> self(wrapper);
    return {[self](const std::string& placement) {
                if (self) self->OnAltAdsAdLoaded(placement);
            },
            [self](const std::string& placement, adnet::SecondaryError e, const std::string& m) {
                if (self) self->OnAltAdsFailedToLoad(placement, e, m);
            }};
}

template <class Wrapper>
adnet::SecondaryShowListener showListenerFor(Wrapper& wrapper) {
    const engine::Ref<Wrapper> self(wrapper);
    return {[self](const std::string& placement, adnet::SecondaryError e, const std::string& m) {
                if (self) self->OnAltAdsShowFailure(placement, e, m);
            },
            [self](const std::string& placement) {
                if (self) self->OnAltAdsShowStart(placement);
            },
            [self](const std::string& placement) {
                if (self) self->OnAltAdsShowClick(placement);
            },
            [self](const std::string& placement, adnet::SecondaryShowCompletion state) {
                if (self) self->OnAltAdsShowComplete(placement, state);
            }};
}

} // namespace ads
