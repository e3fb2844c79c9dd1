#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Engine {

// Named float properties that change how an image is drawn. Two are understood:
//   "_FillAmount" (0..1): only that share of the image shows, swept as `fillMethod` says;
//   "_Intensity"  (0..1): 0 draws the image in full colour, 1 in grey.
// Images share a material by pointer, so a tween of one property shows on all of them.
class Material {
public:
    enum class FillMethod {
        Radial360,  // clockwise from 12 o'clock
        Vertical,   // from the bottom up
        Horizontal  // from the left
    };

    Material() = default;
    explicit Material(std::string materialName, FillMethod method = FillMethod::Radial360)
        : name(std::move(materialName)), fillMethod(method) {}

    std::string name;
    FillMethod fillMethod = FillMethod::Radial360;

    void SetFloat(std::string_view property, float value) {
        floats_[std::string(property)] = value;
    }
    float GetFloat(std::string_view property, float fallback = 0.0f) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? fallback : it->second;
    }
    bool HasFloat(std::string_view property) const {
        return floats_.find(property) != floats_.end();
    }

    // The drawn share, 1 without the property; the grey amount, 0 without it.
    float fillAmount() const { return GetFloat("_FillAmount", 1.0f); }
    float intensity() const { return GetFloat("_Intensity", 0.0f); }

private:
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace Engine
