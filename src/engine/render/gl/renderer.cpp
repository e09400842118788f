#include "engine/render/renderer.h"

#include "engine/render/frustum.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/interface_drawer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace Engine {

namespace {

constexpr Color SHADOW_COLOR{0.13f, 0.1f, 0.2f, 1};
/// Keeps the blob just above the ground it lies on.
constexpr float SHADOW_LIFT = 0.004f;

struct Visible {
    const DrawItem* item;
    Gl::ProgramId program;
    float depth;
};

struct Step {
    int depth;
    bool overlay;
    std::size_t index;
};

void AddShadowQuad(MeshData& data, Vec3 centre, float radius, float opacity)
{
    const auto base = static_cast<std::uint32_t>(data.positions.size());
    const Vec3 y{0, centre.y + SHADOW_LIFT, 0};
    const Vec3 corners[] = {{-radius, 0, -radius}, {-radius, 0, radius}, {radius, 0, radius}, {radius, 0, -radius}};
    const Vec2 uvs[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        data.positions.push_back(Vec3{centre.x, 0, centre.z} + y + corners[i]);
        data.normals.push_back(UP);
        data.uvs.push_back(uvs[i]);
        data.colors.push_back(SHADOW_COLOR.WithAlpha(opacity));
    }
    for (const std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
        data.indices.push_back(base + index);
    }
}

void Draw(const DrawItem& item, Gl::ProgramId id, const Gl::ViewUniforms& view)
{
    const Gl::Program& program = Gl::GetProgram(id);
    Gl::Use(program, view, item.world);
    Gl::ApplyProperties(program, *item.material, item.properties);
    Gl::ApplyState(*item.material);
    Gl::DrawMesh(*item.mesh);
}

/// Warming takes no more once a frame has spent this long on it; one is always taken.
constexpr std::chrono::microseconds WARM_SLICE{3000};
/// Small, since what the device builds depends on the target's kind and not its size.
constexpr Vec2i WARM_TARGET_SIZE{8, 8};

/// What the device's pixel program for a draw depends on, as far as a material decides it: two materials alike in
/// all of it share their programs, so only the first is warmed.
using WarmKey = std::tuple<int, int, bool, bool, int, bool, bool, int, int, bool>;

WarmKey KeyOf(const Material& material)
{
    const bool textured = material.properties.Find("_MainTex") != nullptr;
    return {static_cast<int>(material.kind),
            static_cast<int>(material.blend),
            material.depthTest,
            material.depthWrite,
            static_cast<int>(material.depthCompare),
            material.colorWrite,
            material.stencil.enabled,
            static_cast<int>(material.stencil.compare),
            static_cast<int>(material.stencil.pass),
            textured};
}

/// Where a warm-up draw goes: each kind of target needs pixel programs of its own.
enum class WarmPlace { Interface, Shadows, Resolve, Screen, CameraTarget, Canvas };

struct WarmJob {
    std::shared_ptr<const Material> material;
    WarmPlace place;
    /// For the interface: the slots its program samples.
    std::size_t textures = 0;
};

/// The resolve of a multisampled target, then the interface's programs, then the shadows'. Every multisampled target
/// shares the one resolve program, the dearest of them all to build, so it goes first: into the first frame, which
/// has a budget of its own, rather than one of the logo's.
std::deque<WarmJob> FirstWarmJobs()
{
    std::deque<WarmJob> jobs;
    jobs.push_back({nullptr, WarmPlace::Resolve});
    for (std::size_t textures = 1; textures <= Gl::INTERFACE_TEXTURES; ++textures) {
        jobs.push_back({nullptr, WarmPlace::Interface, textures});
    }
    jobs.push_back({nullptr, WarmPlace::Shadows});
    return jobs;
}

/// The viewport in pixels, and the aspect it gives the projection.
std::tuple<int, int, int, int> ViewportOf(const Rect& viewport, Vec2i size)
{
    const int x = static_cast<int>(std::lround(viewport.x * size.x));
    const int y = static_cast<int>(std::lround(viewport.y * size.y));
    const int width = static_cast<int>(std::lround(viewport.width * size.x));
    const int height = static_cast<int>(std::lround(viewport.height * size.y));
    return {x, y, std::max(width, 1), std::max(height, 1)};
}

} // namespace

struct Renderer::Pass {
    std::vector<Step> steps;
    std::vector<Visible> opaque;
    std::vector<Visible> transparent;
    MeshData shadows;
    std::unique_ptr<Mesh> shadowMesh;
    Gl::InterfaceDrawer interface;
    /// What is still to be warmed, in order; the interface and the shadows come first.
    std::deque<WarmJob> warming = FirstWarmJobs();
    std::set<WarmKey> warmed;
    /// Stand-ins of the two kinds of target the game draws into: a camera's, multisampled with depth, and a canvas's.
    std::unique_ptr<RenderTarget> warmCameraTarget;
    std::unique_ptr<RenderTarget> warmCanvas;

    void Collect(const Camera& camera, const Frame& frame, const Mat4& viewProjection);
    static std::optional<Bounds> Enclosure(const Camera& camera, const Frame& frame);
    void DrawShadows(const Gl::ViewUniforms& view);
    /// Draws one warm-up job where nothing of it is seen.
    void Warm(const WarmJob& job, Vec2i screenSize);
};

/// What the walled sets round the camera leave in sight: the bounds they have in common; none when the camera stands
/// in no set.
std::optional<Bounds> Renderer::Pass::Enclosure(const Camera& camera, const Frame& frame)
{
    std::optional<Bounds> enclosure;
    for (const DrawItem& item : frame.items) {
        if (!item.encloses || item.mesh == nullptr || !camera.Sees(item.layer)) {
            continue;
        }
        const Bounds bounds = item.mesh->GetBounds().Transformed(item.world);
        if (bounds.Contains(camera.position)) {
            enclosure = enclosure ? enclosure->Intersection(bounds) : bounds;
        }
    }
    return enclosure;
}

void Renderer::Pass::Collect(const Camera& camera, const Frame& frame, const Mat4& viewProjection)
{
    const Frustum frustum(viewProjection);
    const std::optional<Bounds> enclosure = Enclosure(camera, frame);
    const auto inSight = [&](const Bounds& bounds) {
        return frustum.Intersects(bounds) && (!enclosure || enclosure->Intersects(bounds));
    };
    const Mat4 view = camera.View();
    opaque.clear();
    transparent.clear();
    shadows.Clear();
    for (const DrawItem& item : frame.items) {
        if (!camera.Sees(item.layer)) {
            continue;
        }
        if (item.shadow.radius > 0) {
            const Vec3 origin = Vec3(item.world[3]);
            const float r = item.shadow.radius;
            if (inSight({origin - Vec3{r, 0.01f, r}, origin + Vec3{r, 0.01f, r}})) {
                AddShadowQuad(shadows, origin, r, item.shadow.opacity);
            }
        }
        if (item.mesh == nullptr || item.material == nullptr) {
            continue;
        }
        const Bounds bounds = item.mesh->GetBounds().Transformed(item.world);
        if (!inSight(bounds)) {
            continue;
        }
        const float depth = (view * Vec4(bounds.Center(), 1)).z;
        (item.transparent ? transparent : opaque).push_back({&item, Gl::ProgramOf(item.material->kind), depth});
    }
    // The items' places in the frame's list break ties, so that equal items keep their order.
    std::sort(opaque.begin(), opaque.end(), [](const Visible& a, const Visible& b) {
        return std::tuple(a.item->sortOrder, a.program, a.item->material, a.depth, a.item) <
               std::tuple(b.item->sortOrder, b.program, b.item->material, b.depth, b.item);
    });
    std::sort(transparent.begin(), transparent.end(), [](const Visible& a, const Visible& b) {
        return std::tuple(a.item->sortOrder, -a.depth, a.item) < std::tuple(b.item->sortOrder, -b.depth, b.item);
    });
}

void Renderer::Pass::DrawShadows(const Gl::ViewUniforms& view)
{
    if (shadows.indices.empty()) {
        return;
    }
    if (!shadowMesh) {
        shadowMesh = std::make_unique<Mesh>(shadows);
    } else {
        shadowMesh->Update(shadows);
    }
    const Gl::Program& program = Gl::GetProgram(Gl::ProgramId::Shadow);
    Gl::Use(program, view, Mat4{1});
    Gl::ApplyState(BlendMode::Alpha, CullMode::None, true, false);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    Gl::DrawMesh(*shadowMesh);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

Renderer::Renderer(Vec2i screenSize) : m_screenSize(screenSize), m_pass(std::make_unique<Pass>())
{
    // Space is left-handed and not mirrored on the way to the screen, so outward faces turn clockwise there.
    glFrontFace(GL_CW);
}

namespace {

std::vector<std::function<void()>>& Releases()
{
    static std::vector<std::function<void()>> releases;
    return releases;
}

} // namespace

void Renderer::AtRelease(std::function<void()> release)
{
    Releases().push_back(std::move(release));
}

Renderer::~Renderer()
{
    const std::vector<std::function<void()>> releases = Releases();
    for (auto release = releases.rbegin(); release != releases.rend(); ++release) {
        (*release)();
    }
    Gl::ReleaseShared();
}

void Renderer::WarmUp(std::shared_ptr<const Material> material)
{
    if (material == nullptr || !m_pass->warmed.insert(KeyOf(*material)).second) {
        return;
    }
    // Strokes are only ever blitted into a canvas; everything else is seen by the screen's cameras and by those
    // that draw into a target.
    const bool stroke = material->kind == MaterialKind::Brush || material->kind == MaterialKind::Eraser;
    if (stroke) {
        m_pass->warming.push_back({material, WarmPlace::Canvas});
        return;
    }
    m_pass->warming.push_back({material, WarmPlace::Screen});
    m_pass->warming.push_back({std::move(material), WarmPlace::CameraTarget});
}

std::size_t Renderer::WarmingCount() const
{
    return m_pass->warming.size();
}

namespace {

/// Whether what is drawn on the screen before the frame's own steps is covered: by the first camera to draw on the
/// screen, which then has to clear colour, depth and stencil over all of it before anything else does, or, in a frame
/// that no camera draws on the screen, by the interface, which then paints every pixel itself.
bool ScreenIsCoveredAfter(const std::vector<Step>& steps, const Frame& frame)
{
    const bool anyCameraOnScreen = std::any_of(frame.cameras.begin(), frame.cameras.end(),
                                               [](const Camera& camera) { return camera.target == nullptr; });
    if (!anyCameraOnScreen) {
        return true;
    }
    const auto onScreen = std::find_if(steps.begin(), steps.end(), [&frame](const Step& step) {
        return step.overlay ? frame.overlays[step.index].target == nullptr
                            : frame.cameras[step.index].target == nullptr;
    });
    if (onScreen == steps.end() || onScreen->overlay) {
        return false;
    }
    const Camera& camera = frame.cameras[onScreen->index];
    const Rect& viewport = camera.viewport;
    return camera.clearColor && camera.clearDepth && viewport.x == 0 && viewport.y == 0 && viewport.width == 1 &&
           viewport.height == 1;
}

} // namespace

void Renderer::Pass::Warm(const WarmJob& job, Vec2i screenSize)
{
    const Mesh& quad = *Mesh::UnitQuad();
    const Gl::ViewUniforms view{};
    // One pixel in the middle of the screen, which the unit quad covers in clip space, cleared again after, for a
    // frame that the interface covers.
    const auto drawOnScreen = [&](const auto& draw) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenSize.x, screenSize.y);
        glEnable(GL_SCISSOR_TEST);
        glScissor(screenSize.x / 2, screenSize.y / 2, 1, 1);
        draw();
        glClearColor(0, 0, 0, 1);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    };
    const Material* material = job.material.get();
    const auto draw = [&] {
        const Gl::Program& program = Gl::GetProgram(Gl::ProgramOf(material->kind));
        Gl::Use(program, view, Mat4{1});
        Gl::ApplyProperties(program, *material, nullptr);
        Gl::ApplyState(*material);
        glDisable(GL_CULL_FACE); // whichever way the quad turns, it reaches the pixel
        Gl::DrawMesh(quad);
    };
    switch (job.place) {
    case WarmPlace::Interface:
        drawOnScreen([&] { interface.Warm(job.textures); });
        break;
    case WarmPlace::Shadows:
        // The contact shadows' program, as DrawShadows draws it.
        drawOnScreen([&] {
            Gl::Use(Gl::GetProgram(Gl::ProgramId::Shadow), view, Mat4{1});
            Gl::ApplyState(BlendMode::Alpha, CullMode::None, true, false);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1, -1);
            Gl::DrawMesh(quad);
            glDisable(GL_POLYGON_OFFSET_FILL);
        });
        break;
    case WarmPlace::Resolve: {
        // Making a target clears it, which builds the clear; the resolve is built by the first resolve.
        RenderTarget target(WARM_TARGET_SIZE, RenderTargetOptions{.samples = 4});
        target.Resolve();
        break;
    }
    case WarmPlace::Screen:
        drawOnScreen(draw);
        break;
    case WarmPlace::CameraTarget:
        if (!warmCameraTarget) {
            warmCameraTarget = std::make_unique<RenderTarget>(WARM_TARGET_SIZE, RenderTargetOptions{.samples = 4});
        }
        glBindFramebuffer(GL_FRAMEBUFFER, warmCameraTarget->DrawFramebuffer());
        glViewport(0, 0, WARM_TARGET_SIZE.x, WARM_TARGET_SIZE.y);
        draw();
        warmCameraTarget->Resolve();
        break;
    case WarmPlace::Canvas:
        if (!warmCanvas) {
            warmCanvas = std::make_unique<RenderTarget>(WARM_TARGET_SIZE, RenderTargetOptions{.depth = false});
        }
        warmCanvas->Blit(*Texture::White(), *material, nullptr, Vec2i(0), Vec2i(1));
        break;
    }
}

void Renderer::WarmWaiting(const Frame& frame)
{
    if (!ScreenIsCoveredAfter(m_pass->steps, frame)) {
        return;
    }
    Pass& pass = *m_pass;
    const RenderStats counted = Stats();
    const auto started = std::chrono::steady_clock::now();
    for (int taken = 0; !pass.warming.empty(); ++taken) {
        if (taken > 0 && std::chrono::steady_clock::now() - started >= WARM_SLICE) {
            break;
        }
        const WarmJob job = std::move(pass.warming.front());
        pass.warming.pop_front();
        pass.Warm(job, m_screenSize);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Gl::Counters() = counted;
}

void Renderer::Render(const Frame& frame)
{
    std::vector<Step>& steps = m_pass->steps;
    steps.clear();
    for (std::size_t i = 0; i < frame.cameras.size(); ++i) {
        steps.push_back({frame.cameras[i].depth, false, i});
    }
    for (std::size_t i = 0; i < frame.overlays.size(); ++i) {
        steps.push_back({frame.overlays[i].depth, true, i});
    }
    // Ties keep the order they were given in; a plain sort with the index makes no buffer, unlike a stable one.
    std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
        return std::tie(a.depth, a.overlay, a.index) < std::tie(b.depth, b.overlay, b.index);
    });
    if (!steps.empty() && !m_pass->warming.empty()) {
        WarmWaiting(frame);
    }
    for (const Step& step : steps) {
        if (step.overlay) {
            RenderOverlay(frame.overlays[step.index]);
        } else {
            RenderCamera(frame.cameras[step.index], frame);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::RenderCamera(const Camera& camera, const Frame& frame)
{
    const Vec2i size = camera.target != nullptr ? camera.target->Size() : m_screenSize;
    glBindFramebuffer(GL_FRAMEBUFFER, camera.target != nullptr ? camera.target->DrawFramebuffer() : 0);
    const auto [x, y, width, height] = ViewportOf(camera.viewport, size);
    glViewport(x, y, width, height);
    if (camera.clearColor || camera.clearDepth) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
        glClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xFF);
        glClear((camera.clearColor ? GL_COLOR_BUFFER_BIT : 0) |
                (camera.clearDepth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
        glDisable(GL_SCISSOR_TEST);
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Gl::ViewUniforms view{camera.View(), camera.Projection(aspect), camera.position, frame.lights};
    m_pass->Collect(camera, frame, view.projection * view.view);
    for (const Visible& visible : m_pass->opaque) {
        Draw(*visible.item, visible.program, view);
    }
    m_pass->DrawShadows(view);
    for (const Visible& visible : m_pass->transparent) {
        Draw(*visible.item, visible.program, view);
    }
    if (camera.target != nullptr) {
        camera.target->Resolve();
    }
}

void Renderer::RenderOverlay(const Overlay& overlay)
{
    if (overlay.batch == nullptr) {
        return;
    }
    const Vec2i size = overlay.target != nullptr ? overlay.target->Size() : m_screenSize;
    glBindFramebuffer(GL_FRAMEBUFFER, overlay.target != nullptr ? overlay.target->DrawFramebuffer() : 0);
    glViewport(0, 0, size.x, size.y);
    m_pass->interface.Draw(*overlay.batch);
    if (overlay.target != nullptr) {
        overlay.target->Resolve();
    }
}

RenderStats Renderer::Stats()
{
    return Gl::Counters();
}

void Renderer::ResetStats()
{
    Gl::Counters() = {};
}

Image Renderer::ReadScreen() const
{
    // The window system resolves its own multisampled buffer when it is read.
    Image image(m_screenSize);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_screenSize.x, m_screenSize.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    Gl::CheckErrors("to read the screen");
    // The device gives the bottom row first: turned over in place, so that no second screenful is held.
    for (int top = 0, bottom = m_screenSize.y - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(image.At(0, top), image.At(0, top) + static_cast<std::size_t>(m_screenSize.x) * 4,
                         image.At(0, bottom));
    }
    return image;
}

} // namespace Engine
