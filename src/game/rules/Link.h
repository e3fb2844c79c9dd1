#pragma once

#include <string>

#include "game/rules/Interactable.h"

namespace Zentrel {

// A piece that carries a link text and does nothing when touched.
class Link : public Interactable {
public:
    std::string link;
    void Interact() override {}
};

class LinkDiscord : public Link {};
class LinkSteam : public Link {};

}  // namespace Zentrel
