/*
 * Gives the picture a material of its own and writes the intensity into it.
 */
#include "game/presentation/Grayscale.h"

namespace Zentrel {

void Grayscale::SetIntensity(int value) {
    intensity_ = value;
    // Makes a new material, so Refresh must follow to carry the intensity over.
    Validate();
    Refresh();
}

void Grayscale::Validate() {
    material_ = std::make_shared<Engine::Material>(shader);
    if (image) image->material = material_;
}

void Grayscale::Refresh() {
    if (material_) material_->SetFloat("_Intensity", static_cast<float>(intensity_));
}

void Grayscale::OnEnable() {
    Validate();
    Refresh();
}

void Grayscale::OnDestroy() {
    // A material that someone else has set since is left alone.
    if (image && image->material == material_) image->material.reset();
    material_.reset();
}

}  // namespace Zentrel
