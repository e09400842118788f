/*
 * Opens an SDL window with an OpenGL ES 3 context and reports its size, sampling and driver. The
 * constructor starts SDL's video subsystem, tries the wanted multisampling and then none, makes
 * the context current and reads back what was granted. SDL keeps GL attributes globally and reads
 * them while the window and context are made, so they are set before each attempt. A failure
 * leaves as WindowError, with no window kept open.
 */
#include "engine/window/window.h"

#include <SDL2/SDL.h>

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace Engine {

// Either both handles are set or both are null once an attempt to open has ended; the constructor
// only finishes with both set.
struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The count the context reports, which may differ from the one asked for.
    int samples = 0;
    bool offscreen = false;
};

namespace {

void AskForContext(int samples)
{
    // Attributes outlive the call that set them, so this returns those not named below to SDL's
    // defaults.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A count of 4 asks for one multisample buffer with 4 samples; 0 and 1 both ask for none.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

WindowError NoDisplay(const std::string& reason)
{
    return WindowError(fmt::format("No display could be opened ({}). Run the game from a desktop session, or set "
                                   "DISPLAY (or WAYLAND_DISPLAY); quillo-drive runs with no display.",
                                   reason));
}

void StartVideo(bool offscreen)
{
    if (offscreen) {
        // SDL picks its driver while the subsystem starts, so the hint has to come first. Override
        // priority makes it win over an SDL_VIDEODRIVER environment variable.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw NoDisplay(SDL_GetError());
    }
    // With no display server SDL falls back on its offscreen driver, where a window would run unseen.
    if (!offscreen && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        // Balances the successful start above, since the throw ends this attempt.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw NoDisplay("no display server answered");
    }
    // Loaded once for the program: SDL would otherwise unload the GL driver with every last window.
    static const bool loaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)loaded;
}

/// Makes the window and its context with `samples`, or leaves both empty.
bool TryOpen(Window::State& state, const WindowOptions& options, int samples)
{
    AskForContext(samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    state.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.size.x, options.size.y, flags);
    if (state.window != nullptr) {
        state.context = SDL_GL_CreateContext(state.window);
    }
    // A window left without a context is destroyed, so that a second attempt does not leave two
    // windows open.
    if (state.context == nullptr && state.window != nullptr) {
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
    }
    return state.context != nullptr;
}

} // namespace

Window::Window(const WindowOptions& options) : m_state(std::make_unique<State>())
{
    StartVideo(options.offscreen);
    // Asks the running driver instead of the options: a driver started for an earlier window stays
    // in use, whatever this window asks for.
    m_state->offscreen = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
    if (!TryOpen(*m_state, options, options.samples) && !TryOpen(*m_state, options, 0)) {
        // Copied first, because SDL's error text lies in a buffer that later SDL calls may
        // overwrite.
        const std::string reason = SDL_GetError();
        // The destructor does not run for an object whose constructor throws, so the subsystem is
        // given back here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(fmt::format("No OpenGL ES 3 context could be made ({}). Install the Mesa drivers "
                                      "(libegl-mesa0, libgl1-mesa-dri) or update the graphics driver.",
                                      reason));
    }
    SDL_GL_MakeCurrent(m_state->window, m_state->context);
    // The interval belongs to the current context, hence after MakeCurrent. With 1 a swap waits
    // for the display's refresh; offscreen there is none to wait for.
    SDL_GL_SetSwapInterval(m_state->offscreen ? 0 : 1);
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    m_state->samples = samples;
}

Window::~Window()
{
    SDL_GL_DeleteContext(m_state->context);
    SDL_DestroyWindow(m_state->window);
    // The video driver and its GL library stay up until SDL_Quit at the end of the program, so that a later window
    // does not pay for starting them again.
}

Vec2i Window::Size() const
{
    Vec2i size{};
    SDL_GetWindowSize(m_state->window, &size.x, &size.y);
    return size;
}

// On a screen with scale 2, a window of 540 by 960 units can have a drawable of 1080 by 1920
// pixels.
Vec2i Window::DrawableSize() const
{
    Vec2i size{};
    SDL_GL_GetDrawableSize(m_state->window, &size.x, &size.y);
    return size;
}

int Window::Samples() const
{
    return m_state->samples;
}

bool Window::IsOffscreen() const
{
    return m_state->offscreen;
}

std::uint32_t Window::Id() const
{
    return SDL_GetWindowID(m_state->window);
}

void Window::Swap()
{
    SDL_GL_SwapWindow(m_state->window);
}

} // namespace Engine
