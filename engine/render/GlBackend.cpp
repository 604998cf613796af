/*
 * Draws meshes and textured quads with OpenGL 3.3 into an offscreen framebuffer, which EndFrame
 * copies to an SDL window. Create sets up the window, context, shaders and target or returns null
 * with a reason. A frame then runs from BeginFrame, which clears the target and resets the clip,
 * through RenderView and DrawQuads calls in the order they should cover each other, to EndFrame.
 * The GL objects and the per-frame flags live in Impl, and mesh buffers are uploaded on first use
 * and cached there by mesh address. The drawing calls set the GL state they need and switch most
 * of it off afterwards, because clears and copies obey leftover masks and scissors. A second set
 * of bodies at the end serves builds without GL, where Create fails.
 */
#include "engine/render/GlBackend.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Png.h"

#ifdef PILEPLATE_HAS_GL
#include "engine/platform/SdlLibrary.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GlApi.h"

namespace engine {
using namespace glapi;

namespace {

// The outline direction is measured in pixels, hence the factor uViewportSize, so the ring is
// equally wide on a viewport that is not square. For 3 pixels on a 600 pixel wide viewport the
// shift is 2 * 3 / 600 = 0.01 in normalised coordinates, and multiplying by clip.w cancels the
// later perspective divide. A normal pointing straight at the viewer has no direction on screen,
// so its vertex stays put. The attribute locations must match the loop in Upload.
const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aOutlineNormal;
uniform mat4 uWorld;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform float uOutlinePixels;   // 0: the mesh itself; above 0: its outline hull
uniform vec2 uViewportSize;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLightPos;
void main() {
    vec4 worldPos = uWorld * vec4(aPosition, 1.0);
    vec4 clip = uViewProjection * worldPos;
    vLightPos = uLightViewProjection * worldPos;
    if (uOutlinePixels > 0.0) {
        // Push the vertex outwards on screen by a fixed number of pixels.
        vec3 n = normalize(uNormalMatrix * aOutlineNormal);
        vec2 dir = (uViewProjection * vec4(n, 0.0)).xy * uViewportSize;
        float len = length(dir);
        if (len > 1e-6) clip.xy += (dir / len) * (2.0 * uOutlinePixels / uViewportSize) * clip.w;
    }
    gl_Position = clip;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
}
)";

const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec4 vLightPos;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
uniform int uShadows;
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
out vec4 oColor;
// How much of the key light reaches this point: 1 in the open, less where something nearer the
// light covers it (four filtered taps soften the edge).
float KeyLight(float facing) {
    if (uShadows == 0 || facing <= 0.0) return 1.0;
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float bias = mix(0.004, 0.0008, facing);
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * texel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * texel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * texel, p.z - bias));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * texel, p.z - bias));
    return 1.0 - uShadowStrength * (1.0 - lit * 0.25);
}
void main() {
    if (uUnlit == 1) { oColor = uColor; return; }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = vColor * uColor;
    float facing = dot(n, uToLight);
    float diffuse = max(facing, 0.0) * KeyLight(facing);
    oColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
}
)";

// The depth of every opaque mesh seen from the key light, for the shadow test.
const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uWorld;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (uWorld * vec4(aPosition, 1.0)); }
)";

// Empty because the shadow target has no colour attachment; depth is written without any help from
// the shader.
const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Texels along each side of the square map. They are spread over the whole fitted scene, so a
// scene of radius 5 gets 10 / 512, about 0.02 units a texel, and a larger one gets coarser
// shadows.
constexpr int kShadowMapSize = 512;

// Positions are pixels from the bottom left of the target: on a 400 pixel wide screen x = 100
// becomes 100 / 400 * 2 - 1 = -0.5. With w = 1, aDepth is already the normalised depth, from -1
// near to 1 far.
const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDepth;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, aDepth, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Plain coloured quads use this shader too: they sample the white texture, so the product is the
// vertex colour.
const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

// The buffers of one uploaded mesh. The weak owner does not keep the mesh alive; it tells Upload
// and DropDeadMeshes whether the buffers still belong to a living one.
struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};

// The interleaved vertex formats. These counts set the strides, so a new attribute needs changes
// here, in the shader's locations and where the attribute pointers are set: Upload for meshes,
// Setup and DrawQuads for quads.
constexpr int kMeshFloats = 13;  // position 3, normal 3, colour 4, outline normal 3
constexpr int kQuadFloats = 9;   // position 2, uv 2, colour 4, depth 1

// Returns 0 on failure, with the shader already deleted, so the caller has nothing to release. A
// log longer than the buffer is cut short.
GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Returns 0 on failure and leaves no GL object behind.
GLuint Link(const char* vs, const char* fs, std::string* error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion, so the program keeps what it needs and the
    // shaders go when the program does.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("shader link failed: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

// Owns the window, the context and the GL objects made in it. Its destructor also cleans up when
// Create gives up half way, so each member starts at a value that means "not made yet".
struct GlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set once the GL functions are loaded. Before that the destructor must not call them.
    bool glLoaded = false;
    bool present = true;
    glm::ivec4 presentRect{0};  // where the frame goes in the drawable; empty: all of it
    // The drawable size presentRect was worked out for. EndFrame ignores the rectangle while the
    // window has another size, so a stale one is not used after a resize.
    glm::ivec2 presentDrawable{0};

    GLuint meshProgram = 0, quadProgram = 0, shadowProgram = 0;
    // Uniform locations of the mesh program. Setup fills them by position, so the order here and
    // the order of names there must stay the same.
    struct {
        GLint world, normalMatrix, viewProjection, outlinePixels, viewportSize, color, toLight,
            lightColor, ambient, unlit, lightViewProjection, shadows, shadowStrength, shadowMap;
    } mu{};
    GLint suWorld = -1, suLightViewProjection = -1;
    GLuint shadowFbo = 0, shadowMap = 0;
    bool shadowsReady = false;
    bool shadowDrawnThisFrame = false;  // one shadowed view a frame: the first that draws meshes
    GLint quScreenSize = -1, quTexture = -1;

    GLuint fbo = 0, colorBuffer = 0, depthBuffer = 0;
    glm::ivec2 size{0, 0};

    // Keyed by address without owning the mesh, so an entry can outlive its mesh until
    // DropDeadMeshes removes it.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::uint64_t frames = 0;

    GLuint quadVao = 0, quadVbo = 0;
    // Kept between DrawQuads calls so that its memory is reused.
    std::vector<float> quadData;
    GLuint whiteTexture = 0;
    std::unordered_map<TextureHandle, GLuint> textures;
    // Starts at 1 because 0 is what CreateTexture returns for a refused image.
    TextureHandle nextTexture = 1;
    bool clipOn = false;
    glm::vec4 clip{0, 0, 0, 0};
    bool quadDepthTest = false;
    int errors = 0;

    // The order matters: GL objects can only be deleted while their context is current, and the
    // context goes before the window it draws to.
    ~Impl() {
        if (context && glLoaded) {
            SdlLibrary::Get().GL_MakeCurrent(window, context);
            for (auto& [mesh, gpu] : meshes) Free(gpu);
            for (auto& [h, t] : textures) glDeleteTextures(1, &t);
            if (whiteTexture) glDeleteTextures(1, &whiteTexture);
            if (quadVbo) glDeleteBuffers(1, &quadVbo);
            if (quadVao) glDeleteVertexArrays(1, &quadVao);
            FreeTarget();
            if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
            if (shadowMap) glDeleteTextures(1, &shadowMap);
            if (shadowProgram) glDeleteProgram(shadowProgram);
            if (meshProgram) glDeleteProgram(meshProgram);
            if (quadProgram) glDeleteProgram(quadProgram);
        }
        if (context) SdlLibrary::Get().GL_DeleteContext(context);
        if (window) SdlLibrary::Get().DestroyWindow(window);
        // SDL's video and the GL driver stay loaded for the next backend (see Create).
    }

    static void Free(GpuMesh& g) {
        if (g.ebo) glDeleteBuffers(1, &g.ebo);
        if (g.vbo) glDeleteBuffers(1, &g.vbo);
        if (g.vao) glDeleteVertexArrays(1, &g.vao);
        // Zeroed names and an empty owner let Upload fill the same entry again without deleting
        // anything twice.
        g = {};
    }

    // Zeroing fbo is also how EnsureTarget knows that there is no target to keep.
    void FreeTarget() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (colorBuffer) glDeleteRenderbuffers(1, &colorBuffer);
        if (depthBuffer) glDeleteRenderbuffers(1, &depthBuffer);
        fbo = colorBuffer = depthBuffer = 0;
    }

    // Runs once with the context current. A mesh or quad program that fails to link ends Create; a
    // failure of the shadow parts does not.
    bool Setup(std::string* error) {
        meshProgram = Link(kMeshVertex, kMeshFragment, error);
        quadProgram = Link(kQuadVertex, kQuadFragment, error);
        if (!meshProgram || !quadProgram) return false;
        auto u = [&](const char* n) { return glGetUniformLocation(meshProgram, n); };
        mu = {u("uWorld"), u("uNormalMatrix"), u("uViewProjection"), u("uOutlinePixels"),
              u("uViewportSize"), u("uColor"), u("uToLight"), u("uLightColor"), u("uAmbient"),
              u("uUnlit"), u("uLightViewProjection"), u("uShadows"), u("uShadowStrength"), u("uShadowMap")};
        // glUniform writes to the program in use, hence the bind before setting the sampler.
        glUseProgram(meshProgram);
        glUniform1i(mu.shadowMap, 1);  // texture unit 1; the quads use unit 0
        glUniform1i(mu.shadows, 0);
        glUseProgram(0);
        SetupShadows();
        quScreenSize = glGetUniformLocation(quadProgram, "uScreenSize");
        quTexture = glGetUniformLocation(quadProgram, "uTexture");

        glGenVertexArrays(1, &quadVao);
        glGenBuffers(1, &quadVbo);
        // The vertex array records the attribute layout together with the buffer bound at this
        // moment. DrawQuads can therefore refill quadVbo and draw without describing the layout
        // again.
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        const GLsizei stride = kQuadFloats * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
        glBindVertexArray(0);

        // One white pixel stands in for a missing texture, so that a quad without one shows its
        // own colour.
        const std::uint8_t white[4] = {255, 255, 255, 255};
        whiteTexture = MakeTexture(1, 1, white);
        return true;
    }

    // A depth texture the key light's view is drawn into. Without it (a driver that refuses the
    // target) meshes are drawn unshadowed.
    void SetupShadows() {
        // The reason stays in this local and goes to the log, not to Create's caller, because the
        // backend works without shadows.
        std::string why;
        shadowProgram = Link(kShadowVertex, kShadowFragment, &why);
        if (!shadowProgram) {
            Log::Warning("GL: no shadows (" + why + ")");
            return;
        }
        suWorld = glGetUniformLocation(shadowProgram, "uWorld");
        suLightViewProjection = glGetUniformLocation(shadowProgram, "uLightViewProjection");
        glGenTextures(1, &shadowMap);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With comparison on, a lookup through sampler2DShadow returns how far the given depth
        // passes the test against the stored one: 1 when it is no farther from the light. Linear
        // filtering then softens the result between texels.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
        // GL 3.3 calls a framebuffer incomplete when its draw or read buffer names a missing
        // colour attachment, so both are set to none.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowsReady = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!shadowsReady) Log::Warning("GL: no shadows (the depth target is incomplete)");
    }

    // Draws the opaque meshes' depth as the key light sees them, fitted round their bounds.
    // Returns whether there is a shadow map for this view, with its matrix in `lightViewProjection`.
    bool DrawShadowMap(std::span<const DrawItem> items, const LightSettings& light, glm::mat4& lightViewProjection) {
        // A false return leaves the matrix untouched, and RenderView then draws the view
        // unshadowed.
        if (!shadowsReady || !light.shadows || shadowDrawnThisFrame || glm::length(light.direction) <= 0) return false;
        Bounds all;
        for (const DrawItem& item : items)
            if (item.mesh && !item.mesh->Empty() && item.color.a >= 1.0f)
                all.Encapsulate(item.mesh->bounds.Transformed(item.world));
        // Returning before the flag is set leaves the frame's one shadow map to a later view that
        // has opaque meshes.
        if (all.IsEmpty()) return false;
        shadowDrawnThisFrame = true;
        glm::vec3 centre = all.Center();
        // A sphere round the bounds fits whichever way the light points. The floor keeps the
        // projection box from having zero size when the bounds are a single point.
        float radius = std::max(glm::length(all.Extents()), 1e-3f);
        glm::vec3 dir = glm::normalize(light.direction);
        // lookAt needs an up vector that is not parallel to the view direction, so a nearly
        // vertical light uses z instead of y.
        glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // The eye stands two radii before the centre, so the sphere covers depths from one to
        // three radii, and the planes leave half a radius to spare at both ends. For radius 4 the
        // eye is 8 away, the sphere spans 4 to 12 and the planes lie at 2 and 14.
        glm::mat4 view = glm::lookAt(centre - dir * (2.0f * radius), centre, up);
        glm::mat4 projection = glm::ortho(-radius, radius, -radius, radius, 0.5f * radius, 3.5f * radius);
        lightViewProjection = projection * view;

        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, kShadowMapSize, kShadowMapSize);
        // Must come before the clear: glClear leaves depth alone while depth writes are off.
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDisable(GL_CULL_FACE);  // thin parts and open meshes cast from either side
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Stores depths slightly farther from the light than they are, more so on slanted faces.
        // Together with the bias in the mesh shader this keeps surfaces from shadowing themselves
        // in stripes.
        glPolygonOffset(1.5f, 2.0f);
        glUseProgram(shadowProgram);
        glUniformMatrix4fv(suLightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
        for (const DrawItem& item : items) {
            // The same test as for the bounds above, so that whatever is drawn fits the box.
            // See-through meshes cast no shadow.
            if (!item.mesh || item.mesh->Empty() || item.color.a < 1.0f) continue;
            const GpuMesh& g = Upload(item.mesh);
            glUniformMatrix4fv(suWorld, 1, GL_FALSE, glm::value_ptr(item.world));
            glBindVertexArray(g.vao);
            glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindVertexArray(0);
        // The shadow framebuffer and its viewport are still set here; RenderView binds its own
        // again.
        return true;
    }

    // Expects w * h tightly packed RGBA pixels and leaves the new texture bound on the active
    // unit.
    GLuint MakeTexture(int w, int h, const std::uint8_t* rgba) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        // GL's default minifying filter needs mipmaps. None are made here, so without this line
        // the texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return t;
    }

    // Makes the offscreen target fit the wanted size, at least 1 by 1, and does nothing when it
    // already does. A change of size discards the old picture. A newly made framebuffer stays
    // bound, which the completeness check in Create relies on.
    void EnsureTarget(glm::ivec2 want) {
        want = glm::max(want, glm::ivec2(1));
        if (fbo && want == size) return;
        FreeTarget();
        size = want;
        glGenRenderbuffers(1, &colorBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
        // Depth and stencil share one buffer: the depth half sorts meshes, the stencil half marks
        // the pixels of outlined ones.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    }

    // Returns the mesh's buffers, making them on first use. Contents are not compared, so a mesh
    // edited in place after its upload keeps its old picture. The reference stays valid while
    // other meshes are added, since unordered_map does not move its elements.
    const GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh) {
        GpuMesh& g = meshes[mesh.get()];
        // The same address may come back for a new mesh after the old one died.
        if (g.vao && g.owner.lock() == mesh) return g;
        Free(g);
        g.owner = mesh;
        const Mesh& m = *mesh;
        std::vector<float> data;
        data.reserve(m.positions.size() * kMeshFloats);
        // Normals and colours are read at each position's index, so both must be at least as long
        // as positions. Outline normals may be shorter; the plain normal fills in.
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            const glm::vec3& p = m.positions[i];
            const glm::vec3& n = m.normals[i];
            const glm::vec4& c = m.colors[i];
            glm::vec3 o = i < m.outlineNormals.size() ? m.outlineNormals[i] : n;
            data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a, o.x, o.y, o.z});
        }
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &g.ebo);
        // The vertex array remembers this binding, so drawing needs only the vertex array. For the
        // same reason it is unbound after the buffers are filled.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = kMeshFloats * sizeof(float);
        // Offsets in floats, for locations 0 to 3 of the mesh shader: colour starts at float 6,
        // which is byte 24 of a 52 byte vertex.
        const int offsets[4] = {0, 3, 6, 10}, sizes[4] = {3, 3, 4, 3};
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offsets[a] * sizeof(float)));
        }
        glBindVertexArray(0);
        g.indexCount = static_cast<GLsizei>(m.indices.size());
        return g;
    }

    // Buffers are freed here and not when a mesh dies, because a mesh knows nothing of the backend
    // and GL calls need the context current.
    void DropDeadMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                Free(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    bool viewMirrors = false;  // the camera's view turns winding over (our +z-forward world)

    // Draws the mesh itself when outlinePixels is 0, otherwise its hull, pushed out by that many
    // pixels in the plain outline colour. Expects the mesh program in use and the view's uniforms
    // already set.
    void DrawMesh(const DrawItem& item, float outlinePixels) {
        const GpuMesh& g = Upload(item.mesh);
        // The inverse transpose keeps normals perpendicular under uneven scaling: with scale (2,
        // 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), whereas the plain matrix would tilt it
        // to (2, 1, 0).
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.world)));
        glUniformMatrix4fv(mu.world, 1, GL_FALSE, glm::value_ptr(item.world));
        glUniformMatrix3fv(mu.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform1f(mu.outlinePixels, outlinePixels);
        const Color& c = outlinePixels > 0 ? item.outlineColor : item.color;
        glUniform4f(mu.color, c.r, c.g, c.b, c.a);
        glUniform1i(mu.unlit, outlinePixels > 0 ? 1 : 0);
        // A mirroring world or view matrix turns the winding over.
        bool mirrored = (glm::determinant(glm::mat3(item.world)) < 0) != viewMirrors;
        // Two mirrorings cancel out, hence the comparison. Camera::ViewMatrix mirrors, so under it
        // an ordinary mesh counts as mirrored and its front faces are clockwise. With the wrong
        // choice culling would remove the fronts and show the insides.
        glFrontFace(mirrored ? GL_CW : GL_CCW);
        glBindVertexArray(g.vao);
        glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
    }

    void ApplyClip() {
        if (clipOn) {
            glEnable(GL_SCISSOR_TEST);
            // glScissor refuses negative sizes, so they become an empty rectangle that hides
            // everything. Fractions are cut off: x = 10.7 starts at pixel 10.
            glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(clip.y),
                      static_cast<GLsizei>(std::max(0.0f, clip.z)), static_cast<GLsizei>(std::max(0.0f, clip.w)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }
};

GlBackend::GlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr must see the whole type to delete it.
GlBackend::~GlBackend() = default;

namespace {
// Whether SDL has a display server to try: a driver named by the environment, an X display,
// or a Wayland socket (named, or the default one in the runtime folder).
bool DisplayToReach() {
    // A variable set to an empty string counts as not set.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The overload with an error code reports a folder that cannot be read as false instead of
    // throwing.
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "wayland-0", ec);
}
}  // namespace

// Each early return after impl exists destroys it, which releases whatever was made so far. The
// steps build on each other: video, GL library, attributes, window, context, functions, then GL
// objects.
std::unique_ptr<GlBackend> GlBackend::Create(const GlBackendOptions& options, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<GlBackend> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    const SdlLibrary* sdl = SdlLibrary::Load(error);
    if (!sdl) return nullptr;
    auto impl = std::make_unique<Impl>();
    // Tells SDL that the program has its own main; it has to come before SDL is initialised.
    sdl->SetMainReady();
    // Video and the GL library are started once and kept for the process: loading a GL driver
    // is slow, and unloading one loses track of the memory it keeps. The host's SDL_Quit at
    // exit ends them.
    // (Each Create takes one more hold on the library, which SDL counts; none is given back.)
    // With no X or Wayland display to reach (a headless screenshot on a bare machine), SDL would
    // still try Wayland's client library, which prints its own complaint about XDG_RUNTIME_DIR:
    // go straight to the offscreen driver, the one SDL would end up with.
    if (!sdl->WasInit(SDL_INIT_VIDEO) && !DisplayToReach()) sdl->SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!sdl->WasInit(SDL_INIT_VIDEO) && sdl->InitSubSystem(SDL_INIT_VIDEO) != 0)
        return fail(std::string("no video: ") + sdl->GetError());
    if (sdl->GL_LoadLibrary(nullptr) != 0) return fail(std::string("no GL library: ") + sdl->GetError());
    // SDL reads these attributes when it creates the window and the context, so setting them later
    // would have no effect.
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    sdl->GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    sdl->GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl->GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl->GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl->GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    sdl->GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl->GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN) |
                   (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    // SDL needs a real window for a context even when nothing is shown; sizes below 1 are raised
    // to 1.
    impl->window = sdl->CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, options.width), std::max(1, options.height), flags);
    if (!impl->window) return fail(std::string("no window: ") + sdl->GetError());
    impl->context = sdl->GL_CreateContext(impl->window);
    if (!impl->context) return fail(std::string("no GL 3.3 core context: ") + sdl->GetError());
    sdl->GL_MakeCurrent(impl->window, impl->context);
    std::string missing;
    // Needs the context made current above, since on some platforms function addresses belong to a
    // context.
    if (!glapi::Load(&missing)) return fail("GL function missing: " + missing);
    impl->glLoaded = true;
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // The version becomes one number for the comparison: 3.2 gives 32 and fails, 4.1 gives 41 and
    // passes.
    if (major * 10 + minor < 33)
        return fail("GL " + std::to_string(major) + "." + std::to_string(minor) + " is below 3.3");
    sdl->GL_SetSwapInterval(options.vsync ? 1 : 0);
    std::string why;
    if (!impl->Setup(&why)) return fail(why);
    // A hidden window is not drawn to until SetPresent(true); its frames are still there for
    // ReadPixels and SavePng.
    impl->present = !options.hidden;
    impl->EnsureTarget({options.width, options.height});
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return fail("offscreen target incomplete");
    return std::unique_ptr<GlBackend>(new GlBackend(std::move(impl)));
}

// Must come before the frame's other drawing: it makes this backend's context current and fits the
// target to screenSize.
void GlBackend::BeginFrame(glm::ivec2 screenSize) {
    Impl& d = *impl_;
    SdlLibrary::Get().GL_MakeCurrent(d.window, d.context);
    d.EnsureTarget(screenSize);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    // glClear obeys the scissor and the write masks, so anything left over would spare part of the
    // old frame.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, d.size.x, d.size.y);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    d.clipOn = false;
    d.quadDepthTest = false;
    d.shadowDrawnThisFrame = false;
    // A sweep every 120 frames keeps the cost low; until then the buffers of dead meshes stay in
    // memory.
    if (++d.frames % 120 == 0) d.DropDeadMeshes();
}

// Draws one camera's view in three passes that depend on each other: opaque meshes, see-through
// ones, then outlines, which need the stencil marks of the first two.
void GlBackend::RenderView(const FrameInfo& view, std::span<const DrawItem> items, const LightSettings& light) {
    Impl& d = *impl_;
    if (view.viewport.z <= 0.0f || view.viewport.w <= 0.0f) return;
    glm::mat4 lightViewProjection(1.0f);
    // Comes first because it draws to another framebuffer with its own viewport and state, which
    // the lines below replace.
    bool shadowed = d.DrawShadowMap(items, light, lightViewProjection);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    auto vx = static_cast<GLint>(view.viewport.x), vy = static_cast<GLint>(view.viewport.y);
    auto vw = static_cast<GLsizei>(std::max(0.0f, view.viewport.z));
    auto vh = static_cast<GLsizei>(std::max(0.0f, view.viewport.w));
    // A rectangle narrower than one pixel, such as 0.4, passes the first test but is cut to 0
    // here.
    if (vw == 0 || vh == 0) return;
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport, so without the scissor this view would wipe what other cameras
    // drew around it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    // The stencil is cleared for each view whatever the flags say, so that marks from an earlier
    // camera do not punch holes in this one's outlines.
    GLbitfield clear = GL_STENCIL_BUFFER_BIT;
    if (view.clearColor) {
        glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(clear);

    d.viewMirrors = glm::determinant(glm::mat3(view.view)) < 0;
    glUseProgram(d.meshProgram);
    glUniformMatrix4fv(d.mu.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
    glUniform2f(d.mu.viewportSize, static_cast<float>(vw), static_cast<float>(vh));
    // light.direction is the way the light travels and the shader wants the way back to it. A zero
    // direction cannot be normalised and counts as light from straight above.
    glm::vec3 toLight = glm::length(light.direction) > 0 ? -glm::normalize(light.direction) : glm::vec3(0, 1, 0);
    glUniform3f(d.mu.toLight, toLight.x, toLight.y, toLight.z);
    glUniform3f(d.mu.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                light.color.b * light.intensity);
    glUniform3f(d.mu.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform1i(d.mu.shadows, shadowed ? 1 : 0);
    glUniform1f(d.mu.shadowStrength, std::clamp(light.shadowStrength, 0.0f, 1.0f));
    glUniformMatrix4fv(d.mu.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, d.shadowMap);  // bound even when unused: the sampler stays a depth one
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_STENCIL_TEST);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // The test always passes and visible pixels write 1; the stencil mask set for each mesh
    // decides whether that write happens.
    glStencilFunc(GL_ALWAYS, 1, 0xFF);

    // Opaque meshes; outlined ones mark their pixels in the stencil.
    glDisable(GL_BLEND);
    std::vector<const DrawItem*> blended;
    bool anyOutline = false;
    for (const DrawItem& item : items) {
        if (!item.mesh || item.mesh->Empty()) continue;
        // Any alpha below 1 moves the mesh to the second pass. Pointers into items are enough, as
        // the list lives only for this call.
        if (item.color.a < 1.0f) {
            blended.push_back(&item);
            continue;
        }
        anyOutline |= item.outline;
        glStencilMask(item.outline ? 0xFF : 0x00);
        d.DrawMesh(item, 0);
    }
    // See-through meshes, far to near, over the opaque ones.
    if (!blended.empty()) {
        // Distance is measured to the mesh's origin, not to its nearest face, so large overlapping
        // see-through meshes are ordered only roughly.
        auto distance = [&](const DrawItem* i) {
            return glm::length(glm::vec3(i->world[3]) - view.cameraPosition);
        };
        // A stable sort keeps the given order for equal distances, so such meshes do not swap
        // places from frame to frame.
        std::stable_sort(blended.begin(), blended.end(),
                         [&](const DrawItem* a, const DrawItem* b) { return distance(a) > distance(b); });
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the target stays opaque: alpha 0.5 over 1 gives 0.5 +
        // 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is tested but not written, so one see-through mesh does not hide another.
        glDepthMask(GL_FALSE);
        for (const DrawItem* item : blended) {
            anyOutline |= item->outline;
            glStencilMask(item->outline ? 0xFF : 0x00);
            d.DrawMesh(*item, 0);
        }
        glDepthMask(GL_TRUE);
    }
    // Outline rings: the pushed-out hulls, only where the meshes themselves are not.
    if (anyOutline) {
        // The marks are only read from here on; writing them would let one hull cut into the next.
        glStencilMask(0x00);
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glDisable(GL_CULL_FACE);
        glDepthFunc(GL_LEQUAL);
        // Hulls write no depth either, so quads tested against depth later see the meshes and not
        // their outlines.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        for (const DrawItem& item : items)
            if (item.outline && item.mesh && !item.mesh->Empty() && item.outlineWidth > 0)
                d.DrawMesh(item, item.outlineWidth);
        // Writes go back on because a later glClear of depth would otherwise do nothing.
        glDepthMask(GL_TRUE);
    }
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Draws the quads in the given order, later ones over earlier ones, across the whole target and
// not just the last camera's viewport. The clip and depth settings in force at the call apply to
// all of them.
void GlBackend::DrawQuads(std::span<const Quad> quads) {
    Impl& d = *impl_;
    if (quads.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
    glViewport(0, 0, d.size.x, d.size.y);
    d.ApplyClip();
    // With the depth test on, meshes nearer than a quad hide it. Quads write no depth, so among
    // themselves the order still decides.
    if (d.quadDepthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(d.quadProgram);
    glUniform2f(d.quScreenSize, static_cast<float>(d.size.x), static_cast<float>(d.size.y));
    glUniform1i(d.quTexture, 0);
    glActiveTexture(GL_TEXTURE0);

    d.quadData.clear();
    // Two triangles take 6 vertices, so 10 quads need 10 * 6 * 9 = 540 floats.
    d.quadData.reserve(quads.size() * 6 * kQuadFloats);
    for (const Quad& q : quads) {
        // Corners bottom left, bottom right, top right, top left; v = 0 is the image's top.
        glm::vec2 uv[4] = {{q.uv.x, q.uv.w}, {q.uv.z, q.uv.w}, {q.uv.z, q.uv.y}, {q.uv.x, q.uv.y}};
        if (q.cornerUvs) std::copy_n(q.cornerUv, 4, uv);
        // The triangles 0, 1, 2 and 0, 2, 3 share the diagonal from bottom left to top right.
        for (int k : {0, 1, 2, 0, 2, 3})
            d.quadData.insert(d.quadData.end(), {q.corners[k].x, q.corners[k].y, uv[k].x, uv[k].y,
                                                 q.color.r, q.color.g, q.color.b, q.color.a,
                                                 d.quadDepthTest ? q.depth[k] : 0.0f});
    }
    glBindVertexArray(d.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.quadVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.quadData.size() * sizeof(float)),
                 d.quadData.data(), GL_STREAM_DRAW);
    // One draw per run of quads with the same texture.
    std::size_t start = 0;
    // For textures A, A, B the first run draws 12 vertices from 0 and the second 6 from 12. Only
    // neighbours are joined, because sorting by texture would change what covers what.
    while (start < quads.size()) {
        std::size_t end = start + 1;
        while (end < quads.size() && quads[end].texture == quads[start].texture) ++end;
        auto it = d.textures.find(quads[start].texture);
        // Handle 0 and handles already destroyed are not in the map, and their quads are drawn in
        // plain colour.
        glBindTexture(GL_TEXTURE_2D, it != d.textures.end() ? it->second : d.whiteTexture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
        start = end;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// The rectangle is x, y, width and height in target pixels from the bottom left. It is only stored
// here; DrawQuads applies it, and BeginFrame drops it. RenderView does not use it.
void GlBackend::SetClip(glm::vec4 rect) {
    impl_->clipOn = true;
    impl_->clip = rect;
}
void GlBackend::ClearClip() { impl_->clipOn = false; }
void GlBackend::SetQuadDepthTest(bool on) { impl_->quadDepthTest = on; }

// Returns 0, which is no valid handle, for an empty size or missing pixels.
TextureHandle GlBackend::CreateTexture(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return 0;
    Impl& d = *impl_;
    TextureHandle h = d.nextTexture++;
    d.textures[h] = d.MakeTexture(width, height, rgba);
    return h;
}

// Replaces the whole image and may change its size. The GL texture stays the same one, so the
// handle and the filter settings remain valid. Unknown handles are ignored.
void GlBackend::UpdateTexture(TextureHandle texture, int width, int height, const std::uint8_t* rgba) {
    auto it = impl_->textures.find(texture);
    if (it == impl_->textures.end() || width <= 0 || height <= 0 || !rgba) return;
    glBindTexture(GL_TEXTURE_2D, it->second);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlBackend::DestroyTexture(TextureHandle texture) {
    auto it = impl_->textures.find(texture);
    if (it == impl_->textures.end()) return;
    glDeleteTextures(1, &it->second);
    impl_->textures.erase(it);
}

// Ends the frame by collecting GL errors and, when presenting is on, copying the target to the
// window. Errors are counted even when nothing is shown.
void GlBackend::EndFrame() {
    Impl& d = *impl_;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        // Only the first error is logged, so a fault that repeats in each frame does not flood the
        // log.
        if (d.errors++ == 0) Log::Warning("GL error " + std::to_string(e) + " during a frame");
        // A context that keeps reporting errors would hold this loop for ever. The count is never
        // reset, so past 1000 one error is taken per frame.
        if (d.errors > 1000) break;
    }
    if (!d.present) return;
    int w = 0, h = 0;
    SdlLibrary::Get().GL_GetDrawableSize(d.window, &w, &h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    // Clears the whole window, so whatever the frame does not cover is black and not left from an
    // earlier swap.
    glClear(GL_COLOR_BUFFER_BIT);
    glm::ivec4 to{0, 0, w, h};
    if (d.presentRect.z > 0 && d.presentRect.w > 0 && d.presentDrawable == glm::ivec2(w, h)) to = d.presentRect;
    // A frame of the rectangle's own size is copied pixel for pixel.
    GLenum filter = glm::ivec2(to.z, to.w) == d.size ? GL_NEAREST : GL_LINEAR;
    // Relies on the scissor being off, as RenderView and DrawQuads leave it, since a scissor would
    // clip this copy too.
    glBlitFramebuffer(0, 0, d.size.x, d.size.y, to.x, to.y, to.x + to.z, to.y + to.w, GL_COLOR_BUFFER_BIT, filter);
    SdlLibrary::Get().GL_SwapWindow(d.window);
    glBindFramebuffer(GL_FRAMEBUFFER, d.fbo);
}

// The window stays owned by the backend and is destroyed with it.
SDL_Window* GlBackend::Window() const { return impl_->window; }

glm::ivec2 GlBackend::DrawableSize() const {
    int w = 0, h = 0;
    SdlLibrary::Get().GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

std::string GlBackend::RendererName() const {
    const GLubyte* s = glGetString(GL_RENDERER);
    // glGetString gives null on failure, which must not reach the string constructor.
    return s ? reinterpret_cast<const char*>(s) : "";
}

void GlBackend::SetPresent(bool present) { impl_->present = present; }

// The rectangle is in drawable pixels from the bottom left, as GL counts them. An empty one means
// the whole window.
void GlBackend::SetPresentRect(glm::ivec4 rect, glm::ivec2 drawableSize) {
    impl_->presentRect = rect;
    impl_->presentDrawable = drawableSize;
}

glm::ivec2 GlBackend::FrameSize() const { return impl_->size; }

// Returns the offscreen target, not the window, as tightly packed RGBA rows. With 3 rows, output
// row 0 is GL's row 2.
std::vector<std::uint8_t> GlBackend::ReadPixels() const {
    const Impl& d = *impl_;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(d.size.x) * d.size.y * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, d.size.x, d.size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL gives the bottom row first; images start at the top.
    std::vector<std::uint8_t> out(rows.size());
    const std::size_t stride = static_cast<std::size_t>(d.size.x) * 4;
    for (int y = 0; y < d.size.y; ++y)
        std::copy_n(rows.data() + static_cast<std::size_t>(d.size.y - 1 - y) * stride, stride,
                    out.data() + static_cast<std::size_t>(y) * stride);
    return out;
}

// Here y counts from the bottom, unlike the rows of ReadPixels. A point outside the frame gives
// transparent black.
Color GlBackend::PixelAt(int x, int y) const {
    const Impl& d = *impl_;
    if (x < 0 || y < 0 || x >= d.size.x || y >= d.size.y) return {0, 0, 0, 0};
    std::uint8_t p[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, d.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool GlBackend::SavePng(const std::filesystem::path& path) const {
    const Impl& d = *impl_;
    std::vector<std::uint8_t> pixels = ReadPixels();
    glm::ivec4 r = d.presentRect;
    glm::ivec2 window = d.presentDrawable;
    // Adds the border only when the frame fills the rectangle unscaled and the rectangle lies
    // inside the window; otherwise the bare frame is saved.
    bool boxed = r.z == d.size.x && r.w == d.size.y && window != d.size && r.x >= 0 && r.y >= 0 &&
                 r.x + r.z <= window.x && r.y + r.w <= window.y;
    if (!boxed) return WritePng(path, d.size.x, d.size.y, pixels.data());
    // The frame on the window's black, as EndFrame shows it; image rows run from the top.
    std::vector<std::uint8_t> shown(static_cast<std::size_t>(window.x) * window.y * 4, 0);
    for (std::size_t i = 3; i < shown.size(); i += 4) shown[i] = 255;
    const std::size_t stride = static_cast<std::size_t>(d.size.x) * 4;
    // Converts the rectangle's bottom-based position to rows from the top: in a window 1000 high,
    // y = 50 and height 800 leave 150 black rows above.
    const int top = window.y - (r.y + r.w);
    for (int y = 0; y < d.size.y; ++y)
        std::copy_n(pixels.data() + static_cast<std::size_t>(y) * stride, stride,
                    shown.data() + (static_cast<std::size_t>(top + y) * window.x + r.x) * 4);
    return WritePng(path, window.x, window.y, shown.data());
}

// Includes meshes that have died since the last sweep.
int GlBackend::UploadedMeshCount() const { return static_cast<int>(impl_->meshes.size()); }
int GlBackend::ErrorCount() const { return impl_->errors; }

}  // namespace engine

#else  // built without SDL2: the backend is never available

namespace engine {

// An empty type is enough for the unique_ptr member to be destroyed.
struct GlBackend::Impl {};
GlBackend::GlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlBackend::~GlBackend() = default;
// Reports failure the same way as the GL build, so callers need only their usual null check.
std::unique_ptr<GlBackend> GlBackend::Create(const GlBackendOptions&, std::string* error) {
    if (error) *error = "built without SDL2 and GL headers";
    return nullptr;
}
// Create hands out no backend in this build; these bodies let callers compile and link unchanged.
void GlBackend::BeginFrame(glm::ivec2) {}
void GlBackend::RenderView(const FrameInfo&, std::span<const DrawItem>, const LightSettings&) {}
void GlBackend::EndFrame() {}
void GlBackend::DrawQuads(std::span<const Quad>) {}
void GlBackend::SetClip(glm::vec4) {}
void GlBackend::ClearClip() {}
void GlBackend::SetQuadDepthTest(bool) {}
TextureHandle GlBackend::CreateTexture(int, int, const std::uint8_t*) { return 0; }
void GlBackend::UpdateTexture(TextureHandle, int, int, const std::uint8_t*) {}
void GlBackend::DestroyTexture(TextureHandle) {}
SDL_Window* GlBackend::Window() const { return nullptr; }
glm::ivec2 GlBackend::DrawableSize() const { return {0, 0}; }
std::string GlBackend::RendererName() const { return {}; }
void GlBackend::SetPresent(bool) {}
void GlBackend::SetPresentRect(glm::ivec4, glm::ivec2) {}
glm::ivec2 GlBackend::FrameSize() const { return {0, 0}; }
std::vector<std::uint8_t> GlBackend::ReadPixels() const { return {}; }
Color GlBackend::PixelAt(int, int) const { return {0, 0, 0, 0}; }
bool GlBackend::SavePng(const std::filesystem::path&) const { return false; }
int GlBackend::UploadedMeshCount() const { return 0; }
int GlBackend::ErrorCount() const { return 0; }

}  // namespace engine
#endif
