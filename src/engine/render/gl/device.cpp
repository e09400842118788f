/*
 * Wraps the OpenGL ES calls that drawing needs: it links shader programs, fills their uniforms
 * from the view and the material, sets the fixed state and draws indexed meshes. Programs and the
 * screen quad are built on first request and kept in static slots until ReleaseShared empties
 * them. Use has to come before ApplyProperties, because uniform values go to the program in use.
 * Everything that touches the device needs a current GL context.
 */
#include "engine/render/gl/device.h"

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace Engine::Gl {

namespace {

std::uint32_t Compile(GLenum stage, const std::string& source, const char* name)
{
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        // GL cuts a longer log to this size and ends it with a zero, so it can be printed as text.
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        // The id is known only here, so the shader has to be deleted before the throw.
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("the {} shader does not compile: {}", name, log.data()));
    }
    return shader;
}

// Sorts a linked program's uniforms in two: names that begin with an underscore are material
// properties, listed with type and array size for ApplyProperties, and the fixed names below get a
// field each for Use.
void FindUniforms(Program& program)
{
    GLint count = 0;
    glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 256> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.id, static_cast<GLuint>(i), name.size(), nullptr, &size, &type, name.data());
        std::string text = name.data();
        // GL reports an array with its first index, as in `_Name[0]`. The bracket is cut so that
        // the name matches the property's, while the location is still asked for by the full name.
        if (const auto bracket = text.find('['); bracket != std::string::npos) {
            text.resize(bracket);
        }
        if (text.starts_with('_')) {
            program.properties.push_back({text, glGetUniformLocation(program.id, name.data()), type, size});
        }
    }
    // A uniform the shader does not use gets location -1, which GL silently ignores when it is
    // set. That lets Use treat all programs alike.
    const auto at = [&](const char* uniform) { return glGetUniformLocation(program.id, uniform); };
    program.model = at("u_model");
    program.viewProj = at("u_viewProj");
    program.view = at("u_view");
    program.proj = at("u_proj");
    program.normalMatrix = at("u_normalMatrix");
    program.keyDir = at("u_keyDir");
    program.keyColor = at("u_keyColor");
    program.fillDir = at("u_fillDir");
    program.fillColor = at("u_fillColor");
    program.ambient = at("u_ambient");
    program.cameraPos = at("u_cameraPos");
}

Program Link(const ShaderSource& source, const char* name)
{
    const GLuint vertex = Compile(GL_VERTEX_SHADER, source.vertex, name);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, source.fragment, name);
    Program program;
    program.id = glCreateProgram();
    glAttachShader(program.id, vertex);
    glAttachShader(program.id, fragment);
    glLinkProgram(program.id);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(program.id, log.size(), nullptr, log.data());
        throw std::runtime_error(fmt::format("the {} shader does not link: {}", name, log.data()));
    }
    FindUniforms(program);
    return program;
}

const PropertyBlock& DefaultsOf(ProgramId id)
{
    // Built once, on the first call. The block is picked by the program's number, so the array
    // must be as long as there are programs.
    static const std::array<PropertyBlock, 10> defaults = [] {
        std::array<PropertyBlock, 10> blocks;
        for (PropertyBlock& block : blocks) {
            block.SetColor("_Color", WHITE);
            block.SetColor("_ShadeColor", Color{0.55f, 0.5f, 0.75f, 0.45f});
            block.SetFloat("_Softness", 0.16f);
            block.SetColor("_RimColor", Color{1, 0.95f, 0.9f, 0.18f});
            block.SetColor("_StripeColor", WHITE);
            block.SetFloat("_StripeCount", 8);
            block.SetFloat("_StripeWidth", 0.5f);
            block.SetVector("_StripeAxis", Vec4{0, 1, 0, 0});
            block.SetColor("_brushColor", BLACK);
            block.SetFloat("_radius", 0.01f);
        }
        return blocks;
    }();
    return defaults[static_cast<std::size_t>(id)];
}

// The draw's own block wins over the material. Null means that neither sets the property, and the
// caller then falls back to a default.
const PropertyValue* Lookup(std::string_view name, const Material& material, const PropertyBlock* block)
{
    if (block != nullptr) {
        if (const PropertyValue* value = block->Find(name)) {
            return value;
        }
    }
    return material.properties.Find(name);
}

// Gives any value as four floats: a single number goes into x, an array gives its first element,
// and a kind without numbers, such as a texture, gives zeros.
Vec4 AsVector(const PropertyValue& value)
{
    if (const auto* number = std::get_if<float>(&value)) {
        return Vec4{*number, 0, 0, 0};
    }
    if (const auto* vector = std::get_if<Vec4>(&value)) {
        return *vector;
    }
    if (const auto* color = std::get_if<Color>(&value)) {
        return {color->r, color->g, color->b, color->a};
    }
    if (const auto* array = std::get_if<std::vector<Vec4>>(&value)) {
        return array->empty() ? Vec4{0} : array->front();
    }
    return Vec4{0};
}

const Texture& AsTexture(const PropertyValue* value, const Texture* fallback)
{
    if (value != nullptr) {
        // A property that holds a null texture counts as not set. The fallback comes next and
        // white last, so a sampler always gets a texture bound.
        if (const auto* texture = std::get_if<std::shared_ptr<const Texture>>(value); texture && *texture) {
            return **texture;
        }
    }
    return fallback != nullptr ? *fallback : *Texture::White();
}

/// A shorter array repeats its last element, so that no stale entry of an earlier draw is read.
void SetArray(const Uniform& uniform, const PropertyValue& value)
{
    // Every entry starts as the value's first vector, which is all that a single number or colour
    // needs. An array then overwrites them: with a count of 4, {a, b} becomes a, b, b, b.
    std::vector<Vec4> values(static_cast<std::size_t>(uniform.count), AsVector(value));
    if (const auto* array = std::get_if<std::vector<Vec4>>(&value); array && !array->empty()) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = (*array)[std::min(i, array->size() - 1)];
        }
    }
    glUniform4fv(uniform.location, uniform.count, &values[0].x);
}

} // namespace

namespace {

std::array<std::unique_ptr<Program>, 10>& Programs()
{
    static std::array<std::unique_ptr<Program>, 10> programs;
    return programs;
}

std::array<std::unique_ptr<Program>, INTERFACE_TEXTURES>& InterfacePrograms()
{
    static std::array<std::unique_ptr<Program>, INTERFACE_TEXTURES> programs;
    return programs;
}

void Release(std::unique_ptr<Program>& program)
{
    // Emptying the slot makes a second release harmless and lets the next request link the program
    // again.
    if (program) {
        glDeleteProgram(program->id);
        program.reset();
    }
}

std::unique_ptr<Mesh>& ScreenQuadSlot()
{
    static std::unique_ptr<Mesh> quad;
    return quad;
}

} // namespace

// Has to run while the GL context is still current. References handed out earlier by GetProgram,
// GetInterfaceProgram and ScreenQuad are dead afterwards.
void ReleaseShared()
{
    for (auto& program : Programs()) {
        Release(program);
    }
    for (auto& program : InterfacePrograms()) {
        Release(program);
    }
    ScreenQuadSlot().reset();
}

const Program& GetProgram(ProgramId id)
{
    auto& slot = Programs()[static_cast<std::size_t>(id)];
    if (!slot) {
        // If compiling or linking throws, the slot stays empty and the next call tries again.
        slot = std::make_unique<Program>(Link(SourceOf(id), NameOf(id)));
    }
    return *slot;
}

const Program& GetInterfaceProgram(std::size_t textures)
{
    // Keeps the index below within the array: 0 is treated as 1 and takes slot 0, and too large a
    // count takes the last slot.
    textures = std::clamp<std::size_t>(textures, 1, INTERFACE_TEXTURES);
    auto& slot = InterfacePrograms()[textures - 1];
    if (!slot) {
        slot = std::make_unique<Program>(Link(InterfaceSourceOf(textures), NameOf(ProgramId::Interface)));
        // FindUniforms does not look these two up, so they are fetched here, once per program.
        slot->canvasSize = glGetUniformLocation(slot->id, "u_canvasSize");
        slot->textures = glGetUniformLocation(slot->id, "u_textures");
    }
    return *slot;
}

ProgramId ProgramOf(MaterialKind kind)
{
    // The numbers are carried over unchecked, so each material kind must have the same value as
    // its program.
    return static_cast<ProgramId>(static_cast<int>(kind));
}

void Use(const Program& program, const ViewUniforms& view, const Mat4& model)
{
    glUseProgram(program.id);
    const Mat4 viewProj = view.projection * view.view;
    // The inverse transpose keeps normals at right angles to a surface under uneven scale: where x
    // is stretched by 2, the normal's x is multiplied by 0.5.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(program.model, 1, GL_FALSE, &model[0][0]);
    glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniformMatrix4fv(program.view, 1, GL_FALSE, &view.view[0][0]);
    glUniformMatrix4fv(program.proj, 1, GL_FALSE, &view.projection[0][0]);
    glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, &normal[0][0]);
    const Lights& lights = view.lights;
    // Passing the address of the first member relies on the vector's or colour's floats lying next
    // to each other in order.
    glUniform3fv(program.keyDir, 1, &lights.keyDirection.x);
    glUniform4fv(program.keyColor, 1, &lights.key.r);
    glUniform3fv(program.fillDir, 1, &lights.fillDirection.x);
    glUniform4fv(program.fillColor, 1, &lights.fill.r);
    glUniform4fv(program.ambient, 1, &lights.ambient.r);
    glUniform3fv(program.cameraPos, 1, &view.cameraPosition.x);
}

// Sets each property from the block, the material or the defaults, in that order. Uniforms keep
// their values between draws, so one left unset would show what an earlier draw put there.
void ApplyProperties(const Program& program, const Material& material, const PropertyBlock* block,
                     const Texture* source)
{
    const PropertyBlock& defaults = DefaultsOf(ProgramOf(material.kind));
    GLint unit = 0;
    for (const Uniform& uniform : program.properties) {
        const PropertyValue* value = Lookup(uniform.name, material, block);
        if (uniform.type == GL_SAMPLER_2D) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            // `source` stands in for `_MainTex` alone, and only when neither the block nor the
            // material gives a texture. Units are handed out from 0 in the order of the program's
            // samplers.
            glBindTexture(GL_TEXTURE_2D, AsTexture(value, uniform.name == "_MainTex" ? source : nullptr).Handle());
            glUniform1i(uniform.location, unit++);
            continue;
        }
        if (value == nullptr) {
            value = defaults.Find(uniform.name);
        }
        const Vec4 vector = value != nullptr ? AsVector(*value) : Vec4{0};
        if (uniform.type == GL_FLOAT) {
            glUniform1f(uniform.location, vector.x);
        } else if (uniform.count > 1) {
            SetArray(uniform, value != nullptr ? *value : PropertyValue{Vec4{0}});
        } else {
            glUniform4fv(uniform.location, 1, &vector.x);
        }
    }
    // Texture binds made after this go to unit 0 again, whatever number of samplers was set.
    glActiveTexture(GL_TEXTURE0);
}

// GL state outlives a draw, so everything covered here is set each time instead of relying on what
// the last draw left.
void ApplyState(BlendMode blend, CullMode cull, bool depthTest, bool depthWrite, DepthCompare compare)
{
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
    }
    // Undoes the MAX or MIN that Paint and Erase leave behind for alpha.
    glBlendEquation(GL_FUNC_ADD);
    switch (blend) {
    case BlendMode::Opaque:
    case BlendMode::Alpha:
        // Alpha builds up as coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        // The zero and one factors leave the target's alpha as it was, here and in Multiply.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::Premultiplied:
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Multiply:
        glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
        break;
    case BlendMode::Paint:
        // Painting the same stroke again deepens its colour but never its edge's alpha.
        glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
        break;
    case BlendMode::Erase:
        glBlendEquationSeparate(GL_FUNC_ADD, GL_MIN);
        // MIN ignores the alpha factors, so a source alpha of 0.2 over 0.9 leaves 0.2. The colour
        // factors are swapped against Alpha: that same 0.2 takes 0.8 of the source colour and
        // keeps 0.2 of the target's.
        glBlendFuncSeparate(GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE, GL_ONE);
        break;
    }
    if (cull == CullMode::None) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        // Less-or-equal is the usual case and lets a second pass at the same depth draw over the
        // first.
        glDepthFunc(compare == DepthCompare::Always    ? GL_ALWAYS
                    : compare == DepthCompare::Greater ? GL_GREATER
                                                       : GL_LEQUAL);
    } else {
        // With the test off GL writes no depth either, whatever `depthWrite` says. Writing depth
        // without comparing takes `depthTest` with Always.
        glDisable(GL_DEPTH_TEST);
    }
    // The depth and colour masks also hold back glClear, so they matter to a clear that follows
    // this draw.
    glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
}

void ApplyState(const Material& material)
{
    // This has to come first: it turns colour writes on and the stencil off, and the lines below
    // change that where the material asks for it.
    ApplyState(material.blend, material.cull, material.depthTest, material.depthWrite, material.depthCompare);
    if (!material.colorWrite) {
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    }
    const StencilState& stencil = material.stencil;
    if (!stencil.enabled) {
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(stencil.compare == StencilCompare::Equal      ? GL_EQUAL
                  : stencil.compare == StencilCompare::NotEqual ? GL_NOTEQUAL
                                                                : GL_ALWAYS,
                  stencil.reference, 0xFF);
    const GLenum pass = stencil.pass == StencilOp::Replace ? GL_REPLACE
                        : stencil.pass == StencilOp::Zero  ? GL_ZERO
                                                           : GL_KEEP;
    // Pixels that fail the stencil or depth test leave the stored stencil value alone; the
    // material's operation applies to those that pass both.
    glStencilOp(GL_KEEP, GL_KEEP, pass);
    glStencilMask(stencil.pass == StencilOp::Keep ? 0x00 : 0xFF);
}

void DrawMesh(const Mesh& mesh)
{
    // An empty mesh returns before CountDraw, so it does not show up in the counts.
    if (mesh.IndexCount() == 0) {
        return;
    }
    glBindVertexArray(mesh.VertexArray());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.IndexCount()), GL_UNSIGNED_INT, nullptr);
    // With no array bound, a later index buffer bind cannot alter this mesh's array.
    glBindVertexArray(0);
    CountDraw(mesh.TriangleCount());
}

void CountDraw(std::size_t triangles)
{
    Counters().drawCalls += 1;
    Counters().triangles += static_cast<int>(triangles);
}

// One running tally for the whole process. It is handed out by reference, so callers can change it
// as well as read it.
RenderStats& Counters()
{
    static RenderStats stats;
    return stats;
}

const Mesh& ScreenQuad()
{
    std::unique_ptr<Mesh>& quad = ScreenQuadSlot();
    if (!quad) {
        MeshData data;
        // The corners span clip space from -1 to 1, so the quad fills the viewport without any
        // matrix, and uv (0, 0) falls on the bottom left.
        data.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        data.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Two triangles share the diagonal from corner 0 to corner 2. Both run counterclockwise,
        // which GL takes as the front by default.
        data.indices = {0, 1, 2, 0, 2, 3};
        data.Complete();
        quad = std::make_unique<Mesh>(data);
    }
    return *quad;
}

void MakeVertexArray(std::uint32_t& array, std::uint32_t& vertices, std::uint32_t& indices, void (*describe)())
{
    glGenVertexArrays(1, &array);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindVertexArray(array);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    // The index buffer binding is stored in the vertex array, so it must be made while `array` is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    // `describe` sets up the vertex attributes. It runs while `vertices` is bound, because each
    // attribute pointer remembers the buffer bound at that moment.
    describe();
    glBindVertexArray(0);
}

// GL ignores an id of 0, so parts that were not created can be passed as 0.
void DeleteVertexArray(std::uint32_t array, std::uint32_t vertices, std::uint32_t indices)
{
    glDeleteBuffers(1, &indices);
    glDeleteBuffers(1, &vertices);
    glDeleteVertexArrays(1, &array);
}

void CheckErrors(const char* what)
{
    // GL keeps an error until it is asked for, so it may come from any call since the last check
    // and not just from the step named in `what`. Asking also clears it.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        throw std::runtime_error(fmt::format("the graphics device refused {} (error 0x{:04x})", what, error));
    }
}

} // namespace Engine::Gl
