#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"

namespace Zentrel {

// Greys a UI picture through a material of its own whose "_Intensity" says how much: 0 full
// colour, 1 grey.
class Grayscale : public Engine::Component {
public:
    std::string shader = "Grayscale";
    Engine::Ref<Engine::Image> image;

    int Intensity() const { return intensity_; }
    void SetIntensity(int value);
    // A fresh material for the picture, replacing the one made before.
    void Validate();
    // The material's "_Intensity" := the intensity.
    void Refresh();
    const std::shared_ptr<Engine::Material>& material() const { return material_; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    int intensity_ = 0;
    std::shared_ptr<Engine::Material> material_;
};

}  // namespace Zentrel
