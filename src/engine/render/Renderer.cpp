/*
 * Flattens a scene into a DrawList: world items first, sorted by their order, then the canvases'
 * items in tree order. Collect resets the list and hands it to a Collector, which walks the
 * objects once for world drawables and canvases, then goes down each canvas. Positions end up in
 * target pixels with y pointing down, through the maps of WorldToTarget and CanvasToTarget. What
 * would show nothing, such as an empty text or a colour without alpha, is left out on the way. The
 * items keep pointers to sprites found in the atlas, so the list depends on that atlas.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Blur.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RectTransform.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/UIText.h"

namespace Engine {

namespace {

// UI art used in the world, or world art in the UI: 108 canvas units span one world unit at the
// reference view (1080 units over a view ten units high).
constexpr float kCanvasUnitsPerWorldUnit = 108.0f;

// A world item waiting to be sorted. Items of equal order go by the component's id, and those of
// one component (particles, pieces of a composite sprite) by `sub`, the order in which they were
// made.
struct Keyed {
    int order;
    uint64_t id;
    uint32_t sub;
    DrawItem item;
};

const Sprite* Lookup(const SpriteAtlas& atlas, const std::string& name) {
    if (name.empty()) return nullptr;
    if (const Sprite* s = atlas.Find(name)) return s;
    // Each missing name is logged once per run; otherwise the same warning would come back with
    // every frame collected.
    static std::set<std::string> warned;
    if (warned.insert(name).second)
        Log::Write(Log::Level::Warning, "no sprite named \"" + name + "\" in the atlas");
    return nullptr;
}

// The rectangle of this size with the pivot at zero: 200 wide with pivot 0.25 runs from -50 to
// 150.
RectTransform::Rect Around(Vec2 size, Vec2 pivot) {
    return {{-pivot.x * size.x, -pivot.y * size.y},
            {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}};
}

// Slicing is a request: a tiled sprite repeats instead, and a sprite that cannot be sliced is
// stretched whole.
DrawItem::Mode ModeFor(const Sprite& s, bool sliced) {
    if (!sliced) return DrawItem::Mode::Simple;
    if (s.tiled) return DrawItem::Mode::Tiled;
    return s.sliceable() ? DrawItem::Mode::Sliced : DrawItem::Mode::Simple;
}

// Drops the points of a trail that a straight line through their neighbours already describes,
// within a quarter pixel and a few per cent of width and alpha: a slide's trail is a straight line
// of many recorded points.
void Simplify(std::vector<TrailPoint>& pts) {
    if (pts.size() < 3) return;
    std::vector<TrailPoint> out{pts.front()};
    // The last point kept. A point is judged by the line from here to the point after it.
    size_t anchor = 0;
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        const TrailPoint& a = pts[anchor];
        const TrailPoint& c = pts[i + 1];
        bool keep = false;
        const Vec2 d = c.position - a.position;
        const float len2 = Vec2::Dot(d, d);
        // All points dropped since the anchor are tested again, not just the newest: on a slow
        // curve each one alone lies close to its neighbours' line, and the error would add up
        // unseen.
        for (size_t k = anchor + 1; k <= i && !keep; ++k) {
            const TrailPoint& b = pts[k];
            // How far along the line the point falls, 0 to 1. A trail that comes back to the
            // anchor's position makes a line of no length, and 0 avoids the division.
            const float h =
                len2 > 0 ? std::clamp(Vec2::Dot(b.position - a.position, d) / len2, 0.0f, 1.0f)
                         : 0.0f;
            const Vec2 onLine = a.position + d * h;
            const float w = a.width + (c.width - a.width) * h;
            const float al = a.alpha + (c.alpha - a.alpha) * h;
            // The distance is compared squared, 0.0625 being 0.25 * 0.25. The width may be off by
            // half a pixel plus 3%: 1.1 pixels on a trail 20 wide.
            keep = (b.position - onLine).SqrMagnitude() > 0.0625f ||
                   std::fabs(b.width - w) > 0.5f + 0.03f * w || std::fabs(b.alpha - al) > 0.03f;
        }
        if (keep) {
            out.push_back(pts[i]);
            anchor = i;
        }
    }
    out.push_back(pts.back());
    pts.swap(out);
}

// A map that folds a sprite or a text to no area (scaled to nothing on an axis): it shows nothing.
// Left out, it cannot make two frames differ (an idle pulse of a piece scaled to nothing).
bool Flat(const Affine2& m) {
    return std::fabs(m.Determinant()) < 1e-9f;
}

// Appends one scene's items to a list it does not own. World items pass through a sorted buffer;
// UI items go straight into the list, since their tree order is already the drawing order.
class Collector {
public:
    Collector(const SpriteAtlas& atlas, Vec2 targetSize, DrawList& out)
        : atlas_(atlas), target_(targetSize), out_(out) {}

    void World(const Scene& scene) {
        const Camera* camera = Renderer::MainCamera(scene);
        if (camera) {
            out_.background = camera->backgroundColor;
            // The frame's background is opaque whatever alpha the camera's colour carries.
            out_.background.a = 1;
            if (const Blur* blur = camera->gameObject().GetComponent<Blur>();
                blur && blur->IsActiveAndEnabled()) {
                out_.blur = true;
                out_.blurDownsample = blur->downsample;
                out_.blurIterations = blur->blurIterations;
            }
        }
        std::vector<Keyed> keyed;
        std::vector<const Canvas*> canvases;
        for (const auto& g : scene.objects()) {
            if (g->IsDestroyed() || !g->activeInHierarchy()) continue;
            for (const auto& owned : g->components()) {
                const Component* c = owned.get();
                if (!c->IsActiveAndEnabled()) continue;
                if (auto* canvas = CachedCast<Canvas>(c)) {
                    // Canvases are set aside until the world items are in the list, and are
                    // gathered even without a camera, so a scene with UI alone still draws.
                    canvases.push_back(canvas);
                    continue;
                }
                if (!camera) continue;
                if (auto* r = CachedCast<SpriteRenderer>(c))
                    AddSprite(*r, *camera, keyed);
                else if (auto* t = CachedCast<TextMesh>(c))
                    AddText(*t, *camera, keyed);
                else if (auto* tr = CachedCast<TrailRenderer>(c))
                    AddTrail(*tr, *camera, keyed);
                else if (auto* p = CachedCast<ParticleSystem>(c))
                    AddParticles(*p, *camera, keyed);
            }
        }
        // std::sort does not keep equal elements in order, so the id and sub comparisons are what
        // stops overlapping items of the same order from swapping between frames.
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.id != b.id) return a.id < b.id;
            return a.sub < b.sub;
        });
        for (auto& k : keyed) out_.items.push_back(std::move(k.item));
        // Items before this index belong to the world, those from it on to the UI, so the canvases
        // must be added after it is set.
        out_.uiStart = out_.items.size();

        // Canvases with the same sortingOrder stay in the order the scene lists them.
        std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
            return a->sortingOrder < b->sortingOrder;
        });
        for (const Canvas* c : canvases) UI(*c);
    }

private:
    void AddSprite(const SpriteRenderer& r, const Camera& camera, std::vector<Keyed>& keyed) {
        const Sprite* s = Lookup(atlas_, r.sprite);
        if (!s || r.color.a <= 0) return;
        DrawItem it;
        it.sprite = s;
        it.mode = ModeFor(*s, r.sliced);
        // A sprite measured in canvas units shrinks to world units here: 216 units wide becomes 2.
        it.unitScale = s->canvasUnits ? 1.0f / kCanvasUnitsPerWorldUnit : 1.0f;
        // A sliced sprite fills the renderer's own size; otherwise the size comes from the sprite.
        const auto rect = Around(r.sliced ? r.size : s->size * it.unitScale, s->pivot);
        it.rectMin = rect.min;
        it.rectMax = rect.max;
        it.color = r.color;
        Affine2 world = Renderer::WorldMatrix(r.transform());
        // An unscaled renderer drops its own object's scale but still takes on the scale of the
        // parents.
        if (r.unscaled) {
            const Transform& t = r.transform();
            world = Affine2::TRS(t.localPosition().XY(), t.localEulerAngles().z, {1, 1});
            if (t.parent()) world = Renderer::WorldMatrix(*t.parent()) * world;
        }
        it.toTarget = Renderer::WorldToTarget(camera, target_) * world;
        if (Flat(it.toTarget)) return;
        // A composite sprite is replaced by its pieces, which share the order and id and count up
        // in `sub`, so no other component's item can sort in between.
        if (s->composite()) {
            uint32_t sub = 0;
            for (DrawItem& piece : Renderer::PieceItems(it, atlas_))
                keyed.push_back({r.sortingOrder, r.InstanceId(), sub++, std::move(piece)});
            return;
        }
        keyed.push_back({r.sortingOrder, r.InstanceId(), 0, std::move(it)});
    }

    void AddText(const TextMesh& t, const Camera& camera, std::vector<Keyed>& keyed) {
        if (t.text.empty() || t.color.a <= 0) return;
        DrawItem it;
        it.kind = DrawItem::Kind::Text;
        // World text has no rectangle to sit in; its size is in the object's units and toTarget
        // brings it to pixels.
        it.text = t.text;
        it.fontSize = static_cast<float>(t.fontSize) * t.characterSize;
        it.bold = t.bold;
        it.color = t.color;
        it.toTarget =
            Renderer::WorldToTarget(camera, target_) * Renderer::WorldMatrix(t.transform());
        if (Flat(it.toTarget)) return;
        keyed.push_back({t.sortingOrder, t.InstanceId(), 0, std::move(it)});
    }

    void AddTrail(const TrailRenderer& tr, const Camera& camera, std::vector<Keyed>& keyed) {
        if (tr.points().empty() || tr.color.a <= 0 || tr.time <= 0) return;
        const Affine2 m = Renderer::WorldToTarget(camera, target_);
        // Pixels per world unit. The determinant is the area factor of the map, so its root turns
        // world widths into pixel widths.
        const float k = std::sqrt(std::fabs(m.Determinant()));
        const float now = Time::time();
        std::vector<TrailPoint> pts;
        auto add = [&](Vec2 world, float t) {
            // t is 1 for a point just recorded and 0 once it is `time` old, and serves as the
            // alpha as well. With time 0.5, a point 0.125 s old has t = 0.75, so a trail from
            // width 0.4 to 0 is 0.3 wide there.
            t = std::clamp(t, 0.0f, 1.0f);
            pts.push_back(
                {m.Apply(world), (tr.endWidth + (tr.startWidth - tr.endWidth) * t) * k, t});
        };
        for (const auto& p : tr.points()) add(p.position, 1.0f - (now - p.bornAt) / tr.time);
        const Vec2 head = tr.transform().position().XY();
        // The object may have moved since the last recorded point, so its present position closes
        // the trail, unless it is within 0.0001 units and would only repeat that point.
        if ((head - tr.points().back().position).SqrMagnitude() > 1e-8f) add(head, 1.0f);
        // The points are already in pixels here, which the tolerances of Simplify rely on.
        // Whatever is left needs two points to make a segment.
        Simplify(pts);
        if (pts.size() < 2) return;
        DrawItem it;
        it.kind = DrawItem::Kind::Trail;
        it.color = tr.color;
        // The points of all trails share one array and the item keeps its range in it, so sorting
        // the items later does not disturb them.
        it.firstPoint = static_cast<uint32_t>(out_.trailPoints.size());
        it.pointCount = static_cast<uint32_t>(pts.size());
        out_.trailPoints.insert(out_.trailPoints.end(), pts.begin(), pts.end());
        keyed.push_back({tr.sortingOrder, tr.InstanceId(), 0, std::move(it)});
    }

    void AddParticles(const ParticleSystem& ps, const Camera& camera, std::vector<Keyed>& keyed) {
        if (ps.particles().empty() || ps.color.a <= 0) return;
        const Sprite* s = Lookup(atlas_, ps.sprite);
        if (!s) return;
        const Affine2 m = Renderer::WorldToTarget(camera, target_);
        uint32_t sub = 0;
        for (const auto& p : ps.particles()) {
            // Age as a share of the lifetime. A lifetime of zero or less counts as fully aged,
            // which gives alpha 0 instead of a division by zero.
            const float life = ps.lifetime > 0 ? std::clamp(p.age / ps.lifetime, 0.0f, 1.0f) : 1.0f;
            const float size = p.size * (1.0f - 0.35f * life);
            DrawItem it;
            it.sprite = s;
            const auto rect = Around(s->size, s->pivot);
            it.rectMin = rect.min;
            it.rectMax = rect.max;
            // The fade is slow at first: at half the lifetime the alpha is still 1 - 0.25 = 0.75
            // of the colour's, and the size 0.825 of the start.
            it.color = ps.color.WithAlpha(ps.color.a * (1.0f - life * life));
            // Dividing by the sprite's size makes it `size` across on both axes whatever units it
            // is measured in, so no unitScale is needed.
            it.toTarget = m * Affine2::TRS(p.position, 0, {size / s->size.x, size / s->size.y});
            keyed.push_back({ps.sortingOrder, ps.InstanceId(), sub++, std::move(it)});
        }
    }

    // Starts the walk down one canvas, laid out for the target's size rather than the current
    // screen's. The canvas rectangle is centred on zero, as in RectTransform::LocalToCanvas, and
    // `root` moves that centre to its place in the target.
    void UI(const Canvas& canvas) {
        const float scale = canvas.ScaleFactor(target_);
        const Vec2 size = canvas.Size(target_);
        const Affine2 root =
            Renderer::CanvasToTarget(scale, target_) * Affine2::Translate(size * 0.5f);
        float alpha = 1.0f;
        // A group on the canvas object itself has to be applied here, because Element only sees
        // the objects below it.
        if (const auto* g = canvas.gameObject().GetComponent<CanvasGroup>(); g && g->enabled())
            alpha = g->alpha;
        const RectTransform::Rect rect{size * -0.5f, size * 0.5f};
        for (Transform* child : canvas.transform().children()) Element(*child, rect, root, alpha);
    }

    // Draws an object and then its children, so children cover their parent and later siblings
    // cover earlier ones. The rectangle and map are handed down, which gives the layout of SizeIn
    // and LocalToCanvas without climbing the parents again for each element.
    void Element(const Transform& t, RectTransform::Rect parentRect, const Affine2& parentToTarget,
                 float alpha) {
        const GameObject& g = t.gameObject();
        // The object's own flag is enough: the canvas was active in the hierarchy, and the walk
        // stops at the first inactive object.
        if (g.IsDestroyed() || !g.activeSelf()) return;
        if (g.GetComponent<Canvas>()) return;  // a canvas inside a canvas draws on its own
        // Group alphas multiply on the way down: 0.5 inside 0.5 gives 0.25, or 0.5 if the inner
        // group ignores its parents.
        if (const auto* group = g.GetComponent<CanvasGroup>(); group && group->enabled())
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        if (alpha <= 0.0f) return;
        RectTransform::Rect rect = parentRect;
        Affine2 toTarget = parentToTarget;
        // An object without a RectTransform hands its parent's rectangle and map on unchanged, and
        // images or texts on it are not drawn.
        if (const auto* r = g.GetComponent<RectTransform>()) {
            toTarget = parentToTarget * r->PlaceIn(parentRect);
            rect = Around(r->SizeFor(parentRect.size()), r->pivot);
            for (const auto& owned : g.components()) {
                const Component* c = owned.get();
                if (!c->IsActiveAndEnabled()) continue;
                if (auto* image = CachedCast<Image>(c))
                    AddImage(*image, rect, toTarget, alpha);
                else if (auto* text = CachedCast<UIText>(c))
                    AddUIText(*text, rect, toTarget, alpha);
            }
        }
        for (Transform* child : t.children()) Element(*child, rect, toTarget, alpha);
    }

    void AddImage(const Image& image, RectTransform::Rect rect, const Affine2& toTarget,
                  float alpha) {
        const float a = image.color.a * alpha;
        if (a <= 0) return;
        // A rectangle folded to no width or height shows nothing, not a sliver of its edges.
        if (rect.size().x <= 0 || rect.size().y <= 0) return;
        if (Flat(toTarget)) return;
        DrawItem it;
        it.sprite = Lookup(atlas_, image.sprite);
        // An empty name is no mistake: such an image goes on as an item without a sprite.
        if (!it.sprite && !image.sprite.empty()) return;  // a missing sprite draws nothing
        if (it.sprite) {
            it.mode = ModeFor(*it.sprite, image.type == Image::Type::Sliced);
            // The opposite of the world case: a sprite of 1 world unit is 108 canvas units here.
            it.unitScale = it.sprite->canvasUnits ? 1.0f : kCanvasUnitsPerWorldUnit;
            if (image.preserveAspect && it.mode == DrawItem::Mode::Simple) {
                const Vec2 rs = rect.size();
                const float aspect = it.sprite->size.x / it.sprite->size.y;
                Vec2 fit = rs;
                // The side with room to spare is cut down: a square sprite in a rectangle of 200
                // by 100 has aspect 1, so the width becomes 100 and the height stays.
                if (rs.x > rs.y * aspect)
                    fit.x = rs.y * aspect;
                else
                    fit.y = rs.x / aspect;
                const Vec2 c = (rect.min + rect.max) * 0.5f;
                rect = {c - fit * 0.5f, c + fit * 0.5f};
            }
        }
        it.rectMin = rect.min;
        it.rectMax = rect.max;
        it.color = image.color.WithAlpha(a);
        it.toTarget = toTarget;
        if (image.material) {
            // Clamped because a material takes any float, so an animated value may run past 0 or
            // 1.
            it.fillAmount = std::clamp(image.material->fillAmount(), 0.0f, 1.0f);
            it.fillMethod = image.material->fillMethod;
            it.grey = std::clamp(image.material->intensity(), 0.0f, 1.0f);
            if (it.fillAmount <= 0) return;
        }
        out_.items.push_back(std::move(it));
    }

    void AddUIText(const UIText& text, RectTransform::Rect rect, const Affine2& toTarget,
                   float alpha) {
        const float a = text.color.a * alpha;
        if (a <= 0 || text.text.empty() || Flat(toTarget)) return;
        DrawItem it;
        it.kind = DrawItem::Kind::Text;
        it.text = text.text;
        it.fontSize = text.fontSize;
        it.bold = text.bold;
        // Unlike world text, UI text carries its rectangle and an alignment, by which it is placed
        // inside it.
        it.anchor = text.alignment;
        it.rectMin = rect.min;
        it.rectMax = rect.max;
        it.color = text.color.WithAlpha(a);
        it.toTarget = toTarget;
        out_.items.push_back(std::move(it));
    }

    const SpriteAtlas& atlas_;
    Vec2 target_;
    DrawList& out_;
};

}  // namespace

// Everything the list held before is dropped first, so one list can be used again for each frame.
// Black stays as the background when the scene has no active camera.
void Renderer::Collect(const Scene& scene, const SpriteAtlas& atlas, Vec2 targetSize,
                       DrawList& out) {
    out.Clear();
    out.targetSize = targetSize;
    out.background = {0, 0, 0, 1};
    // The serial goes with the sprite pointers in the items, to say which atlas they were looked
    // up in.
    out.atlasSerial = atlas.serial();
    Collector(atlas, targetSize, out).World(scene);
}

// With several active cameras, the first in the scene's object order wins.
const Camera* Renderer::MainCamera(const Scene& scene) {
    for (const auto& g : scene.objects()) {
        if (g->IsDestroyed() || !g->activeInHierarchy()) continue;
        for (const auto& c : g->components())
            if (const Camera* cam = CachedCast<Camera>(c.get()); cam && cam->IsActiveAndEnabled())
                return cam;
    }
    return nullptr;
}

// Half the view's height is orthographicSize, so a target 1080 high with size 5 has k = 108 pixels
// per unit. World y points up and target y down, hence -k: a point one unit above the camera lands
// at 540 - 108 = 432. The camera's rotation plays no part. A size of zero or less gives k = 0, and
// sprites and texts are then dropped as flat.
Affine2 Renderer::WorldToTarget(const Camera& camera, Vec2 targetSize) {
    const float k =
        camera.orthographicSize > 0 ? targetSize.y / (2.0f * camera.orthographicSize) : 0.0f;
    const Vec2 c = camera.transform().position().XY();
    return {k, 0, 0, -k, targetSize.x * 0.5f - c.x * k, targetSize.y * 0.5f + c.y * k};
}

// Canvas units start at the bottom-left corner with y up, so y = 0 goes to the bottom edge of the
// target and the axis is turned over.
Affine2 Renderer::CanvasToTarget(float scaleFactor, Vec2 targetSize) {
    return {scaleFactor, 0, 0, -scaleFactor, 0, targetSize.y};
}

// Copies the item once for each piece, so colour and unit scale carry over, and replaces the
// sprite, mode, rectangle and map. The pieces stay in the sprite's order, which AddSprite turns
// into their drawing order.
std::vector<DrawItem> Renderer::PieceItems(const DrawItem& item, const SpriteAtlas& atlas) {
    std::vector<DrawItem> out;
    if (!item.sprite) return out;
    for (const Sprite::Piece& piece : item.sprite->pieces) {
        const Sprite* s = atlas.Find(piece.sprite);
        if (!s || s->composite()) continue;  // the atlas refuses both when it is built
        DrawItem it = item;
        it.sprite = s;
        it.mode = ModeFor(*s, false);
        const auto rect = Around(s->size * item.unitScale, s->pivot);
        it.rectMin = rect.min;
        it.rectMax = rect.max;
        // Offsets are in the composite sprite's units and are scaled like its size: 54 canvas
        // units drawn in the world become 0.5.
        it.toTarget =
            item.toTarget * Affine2::TRS(piece.offset * item.unitScale, piece.rotation, {1, 1});
        out.push_back(std::move(it));
    }
    return out;
}

// Multiplies the local maps from the root down. Working with whole matrices keeps the skew that an
// unevenly scaled parent gives a rotated child, which a separate position, angle and scale would
// lose.
Affine2 Renderer::WorldMatrix(const Transform& t) {
    const Vec3 s = t.localScale();
    const Affine2 local = Affine2::TRS(t.localPosition().XY(), t.localEulerAngles().z, {s.x, s.y});
    return t.parent() ? WorldMatrix(*t.parent()) * local : local;
}

}  // namespace Engine
