/*
 * Each extern template in the header needs its matching instantiation here to link.
 */
#include "engine/tween/Tweener.h"

namespace Engine {

template class Tweener<float>;
template class Tweener<int>;
template class Tweener<Vec2>;
template class Tweener<Vec3>;
template class Tweener<Rgba>;

}  // namespace Engine
