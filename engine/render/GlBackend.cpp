/*
 * Draws camera passes and screen lists with OpenGL, keeping GPU copies of meshes and textures in
 * maps keyed by id. BeginFrame opens a frame, DrawShadowMap comes before the DrawCamera calls that
 * sample its result, DrawScreen draws on top, and EndFrame reports errors and frees copies that
 * went unused. A pass raises a serial, and a program refills its frame uniforms when it has not
 * yet seen that serial. The passes share one GlStateCache, so a raw GL call that changes state it
 * tracks can put its record out of date. A GL context must be current throughout, construction and
 * destruction included.
 */
#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"
#include "engine/render/GlStateCache.h"

namespace hs {
namespace {

// Sizes the program arrays, which are indexed by the enum's value. This holds while WaterCombine
// is the last kind and the values run from 0 without gaps; a kind placed after it would index past
// the arrays.
constexpr size_t kShaderKindCount = static_cast<size_t>(ShaderKind::WaterCombine) + 1;
// Texture units are split by use: 0 for uploads and the screen program's texture, 1 for the shadow
// map, 2 and up for a material's samplers. An upload in the middle of a pass therefore does not
// displace a texture that the next draw samples.
constexpr GLint kShadowUnit = 1;
constexpr GLint kFirstMaterialUnit = 2;
// GPU copies not drawn for this many frames are freed; those made ahead of a level and not used
// yet wait longer (a level's pour may come minutes after the fade that prepared it), and are made
// again at every fade.
constexpr uint64_t kEvictAfterFrames = 600;
// At 60 frames a second this is ten minutes, against ten seconds for kEvictAfterFrames.
constexpr uint64_t kEvictPreparedAfterFrames = 36000;

// A linked program, its uniform locations looked up once, and a record of what its uniforms hold.
// GL keeps uniform values in the program object, so the record stays true while other programs are
// in use. A location of -1 means that the shader has no such active uniform, and its upload is
// skipped.
struct Program {
  GLuint id = 0;
  struct MaterialUniform {
    std::string name;
    GLint location;
    GLenum type;
    GLint hasLocation;  // "uHas<name>" for samplers, -1 otherwise
  };
  std::vector<MaterialUniform> materialUniforms;  // every uniform whose name starts with '_'
  GLint model = -1, normalMatrix = -1, viewProjection = -1, lightViewProjection = -1, lightDir = -1,
        lightColor = -1;
  GLint ambientSky = -1, ambientGround = -1, viewPos = -1, time = -1, hasShadow = -1, shadowMap = -1;
  GLint background = -1, aspect = -1, screenSize = -1, texture = -1, boundsMin = -1, boundsMax = -1;
  GLint viewportSize = -1;
  // Starts at 0, while State::passSerial is raised before a pass draws, so a new program is not
  // mistaken for a current one.
  uint64_t passSerial = 0;  // frame uniforms are current for this pass
  // The material whose values the program holds (uniform values stay with a program), and that
  // material's textures for the sampler uniforms in order.
  const Material* material = nullptr;
  uint64_t materialVersion = 0;
  // Shared ownership keeps these textures alive until the program takes another material or
  // version, so UseMaterial can bind them again without asking the material.
  std::vector<std::shared_ptr<Texture>> textures;
};

// A failed compile is logged and the shader is returned all the same. Linking it then fails and is
// logged too, while the program keeps its id.
GLuint CompileStage(GLenum type, const std::string& source, const std::string& label) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error("GlBackend: shader ", label, " does not compile: ", log);
  }
  return shader;
}

// Finds uniforms in two ways: those of a material by listing the active ones with a leading
// underscore, the fixed ones by name. A shader can so gain a material property without a change
// here, provided UseMaterial handles its type.
Program Link(const GlShaders::Source& source, const std::string& label) {
  Program p;
  const GLuint vs = CompileStage(GL_VERTEX_SHADER, source.vertex, label + " (vertex)");
  const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, source.fragment, label + " (fragment)");
  p.id = glCreateProgram();
  glAttachShader(p.id, vs);
  glAttachShader(p.id, fs);
  glLinkProgram(p.id);
  // Both shaders are still attached, so GL only marks them here and frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
    Log::Error("GlBackend: program ", label, " does not link: ", log);
  }
  GLint count = 0;
  glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
    if (name[0] != '_') continue;
    // A sampler called _Noise looks for a flag called uHas_Noise. The flag's own name starts with
    // 'u', so it is not collected as a material uniform itself.
    const std::string hasName = std::string("uHas") + name;
    p.materialUniforms.push_back({name, glGetUniformLocation(p.id, name), type,
                                  type == GL_SAMPLER_2D ? glGetUniformLocation(p.id, hasName.c_str()) : -1});
  }
  const auto at = [&](const char* n) { return glGetUniformLocation(p.id, n); };
  p.model = at("uModel");
  p.normalMatrix = at("uNormalMatrix");
  p.viewProjection = at("uViewProjection");
  p.lightViewProjection = at("uLightViewProjection");
  p.lightDir = at("uLightDir");
  p.lightColor = at("uLightColor");
  p.ambientSky = at("uAmbientSky");
  p.ambientGround = at("uAmbientGround");
  p.viewPos = at("uViewPos");
  p.time = at("uTime");
  p.hasShadow = at("uHasShadow");
  p.shadowMap = at("uShadowMap");
  p.background = at("uBackground");
  p.aspect = at("uAspect");
  p.screenSize = at("uScreenSize");
  p.texture = at("uTexture");
  p.boundsMin = at("uBoundsMin");
  p.boundsMax = at("uBoundsMax");
  p.viewportSize = at("uViewportSize");
  return p;
}

// The submeshes of a mesh share one vertex buffer and one index buffer. A vao of 0 marks an entry
// that has not been uploaded yet.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ebo = 0;
  bool instanceAttributes = false;  // the VAO reads model matrices from the instance buffer
  uint64_t version = 0;
  std::vector<std::pair<size_t, GLsizei>> subMeshes;  // byte offset, index count
  uint64_t lastUsed = 0;
};

struct GpuTexture {
  GLuint texture = 0;
  // Render targets: `fbo` writes the texture; with multisampling the camera draws into
  // `msaaFbo` and the result is resolved into `fbo`.
  GLuint fbo = 0, depth = 0, msaaFbo = 0, msaaColor = 0, msaaDepth = 0;
  uint64_t version = 0;
  uint64_t lastUsed = 0;
  bool prepared = false;  // made ahead of its first use and not used since
  GLuint drawFbo() const { return msaaFbo ? msaaFbo : fbo; }
};

// A name of 0 belongs to a part that this texture does not have, such as the multisampled set when
// renderTargetSamples is 0.
void Release(const GpuTexture& t) {
  glDeleteTextures(1, &t.texture);
  for (GLuint fbo : {t.fbo, t.msaaFbo})
    if (fbo) glDeleteFramebuffers(1, &fbo);
  for (GLuint rb : {t.depth, t.msaaColor, t.msaaDepth})
    if (rb) glDeleteRenderbuffers(1, &rb);
}

// Zero samples gives plain storage. Attachments of one framebuffer must agree in sample count, so
// callers pass the same number for color and depth. The new renderbuffer stays bound.
GLuint MakeRenderbuffer(GLenum format, int samples, int width, int height) {
  GLuint rb = 0;
  glGenRenderbuffers(1, &rb);
  glBindRenderbuffer(GL_RENDERBUFFER, rb);
  if (samples > 0)
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  else
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  return rb;
}

struct StreamBuffer {
  GLuint vao = 0, vbo = 0, ebo = 0;
};

// GLM stores columns first, as GL expects, so nothing is transposed. This overload and the two
// below act on the program in use, so UseProgram has to come first.
void Uniform(GLint location, const Matrix4& m) {
  if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
}
void Uniform(GLint location, const Vector3& v) {
  if (location >= 0) glUniform3f(location, v.x, v.y, v.z);
}
// Alpha is dropped, so this fits vec3 uniforms; the vec4 ones are set by hand.
void Uniform(GLint location, const Color& c) {
  if (location >= 0) glUniform3f(location, c.r, c.g, c.b);
}

}  // namespace

// Holds the GL objects and the bookkeeping of a frame. Elements of an unordered_map stay where
// they are when others are inserted, so a GpuMesh or GpuTexture reference taken early in a pass
// survives uploads made later in it. Erasing ends it, and that happens in EndFrame.
struct GlBackend::State {
  Options options;
  int renderTargetSamples = 0;
  std::array<Program, kShaderKindCount> meshPrograms;
  std::array<Program, kShaderKindCount> dynamicPrograms;
  std::array<Program, kShaderKindCount> instancedPrograms;  // id 0 for kinds without the variant
  GLuint instanceBuffer = 0;
  // Scratch space for DrawInstanced: cleared for a draw, but its capacity carries over to the
  // next.
  std::vector<Matrix4> instanceModels;
  Program shadowProgram, backgroundProgram, screenProgram;
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<uint64_t, GpuTexture> textures;
  StreamBuffer dynamicBuffer, screenBuffer;
  GLuint emptyVao = 0;
  GLuint whiteTexture = 0;
  GLuint shadowFbo = 0, shadowTexture = 0;
  // Starts at 0, so the first RenderShadowMap sees a different size and allocates the storage.
  int shadowMapSize = 0;  // of the texture as allocated
  uint64_t frame = 0;
  int screenWidth = 1, screenHeight = 1;
  // The screen is cleared once a frame: by the first camera that draws to it, else before the
  // screen lists or at the frame's end, so a frame with no screen camera still shows black.
  bool screenCleared = false;
  bool preparing = false;  // inside Prepare
  uint64_t passSerial = 0;
  uint64_t drawCalls = 0;
  Matrix4 lightViewProjection{1.f};
  bool shadowValid = false;   // this frame's shadow map is drawn
  bool passShadowed = false;  // and the current pass samples it
  GlStateCache gl;

  GpuMesh& Mesh(const hs::Mesh& mesh);
  GpuTexture& Texture(const hs::Texture& texture);
  // On the GPU and up to date: Texture would upload nothing.
  bool Resident(const hs::Texture& texture) const {
    // Uses find and not operator[], so asking adds no empty entry and does not count as a use for
    // eviction.
    const auto it = textures.find(texture.id());
    return it != textures.end() && it->second.texture &&
           (texture.isRenderTarget() || it->second.version == texture.version());
  }
  void UploadRegions(GLuint id, const hs::Texture& texture, const std::vector<hs::Texture::Region>& regions);
  void UseFrameUniforms(Program& p, const CameraPass& pass, const FrameLighting& lighting);
  void UseMaterial(Program& p, const Material& material);
  void RenderShadowMap(const CameraPass& casters, const FrameLighting& lighting);
  void DrawMeshes(const std::vector<MeshDraw>& draws, const CameraPass& pass, const FrameLighting& lighting);
  // draws[first, last) share mesh, submesh and material: one instanced draw.
  void DrawInstanced(const std::vector<MeshDraw>& draws, size_t first, size_t last, const CameraPass& pass,
                     const FrameLighting& lighting);
  void DrawDynamics(const CameraPass& pass, const FrameLighting& lighting);
  void ClearScreen();
};

// The depth mask applies to glClear as well, so depth writes are switched on first. Framebuffer 0
// stays bound, and a caller that draws elsewhere has to bind its own afterwards.
void GlBackend::State::ClearScreen() {
  screenCleared = true;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth, screenHeight);
  gl.SetDepthWrite(true);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Returns the mesh's GPU copy, filling it when it is new or the mesh's version has changed. The
// call also stamps lastUsed, which holds off eviction. An update keeps the VAO and buffer names,
// so instance attributes already set on the VAO stay valid.
GpuMesh& GlBackend::State::Mesh(const hs::Mesh& mesh) {
  GpuMesh& gpu = meshes[mesh.id()];
  gpu.lastUsed = frame;
  if (gpu.vao && gpu.version == mesh.version()) return gpu;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ebo);
  }
  gpu.version = mesh.version();
  const auto& positions = mesh.vertices();
  std::vector<float> data;
  data.reserve(positions.size() * 12);
  for (size_t i = 0; i < positions.size(); ++i) {
    // Attributes the mesh lacks are filled in vertex by vertex: normal up, uv zero, color white.
    // An array shorter than the positions is completed the same way, so one layout of 12 floats
    // serves all meshes.
    const Vector3 n = i < mesh.normals().size() ? mesh.normals()[i] : Vector3(0, 1, 0);
    const Vector2 uv = i < mesh.uv().size() ? mesh.uv()[i] : Vector2(0.f);
    const Color c = i < mesh.colors().size() ? mesh.colors()[i] : Color::White();
    data.insert(data.end(), {positions[i].x, positions[i].y, positions[i].z, n.x, n.y, n.z, uv.x, uv.y, c.r,
                             c.g, c.b, c.a});
  }
  std::vector<uint32_t> indices;
  gpu.subMeshes.clear();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& sub = mesh.GetTriangles(s);
    // The offset is taken before this submesh's indices are appended. Submeshes of 6 and 3 indices
    // give (0, 6) and (24, 3), because 6 indices take 24 bytes.
    gpu.subMeshes.emplace_back(indices.size() * sizeof(uint32_t), static_cast<GLsizei>(sub.size()));
    indices.insert(indices.end(), sub.begin(), sub.end());
  }
  // The VAO must be bound before the buffers: it records the element buffer and the source of each
  // attribute. Binding the ebo while another VAO is current would change that one instead.
  gl.BindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 12 * sizeof(float);
  const GLint sizes[4] = {3, 3, 2, 4};
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    // Position, normal, uv and color go to locations 0 to 3, at byte offsets 0, 12, 24 and 32 of a
    // 48-byte vertex.
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    offset += static_cast<size_t>(sizes[a]) * sizeof(float);
  }
  return gpu;
}

// Takes the cheapest of three ways: nothing when the copy is current, the changed regions alone,
// or a full upload. A render target counts as current once it exists, whatever its version,
// because its contents come from drawing and an upload would overwrite them. Making a render
// target ends with framebuffer 0 bound, so callers fetch a target before they bind it.
GpuTexture& GlBackend::State::Texture(const hs::Texture& texture) {
  GpuTexture& gpu = textures[texture.id()];
  gpu.lastUsed = frame;
  gpu.prepared = preparing;  // a preparation's textures (a combine's field too) wait for their first use
  if (gpu.texture && (texture.isRenderTarget() || gpu.version == texture.version())) return gpu;
  if (gpu.texture)
    if (const auto regions = texture.RegionsChangedSince(gpu.version)) {
      // The regions were found against the old version, so it may be overwritten only after that
      // query.
      gpu.version = texture.version();
      UploadRegions(gpu.texture, texture, *regions);
      return gpu;
    }
  if (!gpu.texture) glGenTextures(1, &gpu.texture);
  gpu.version = texture.version();
  gl.BindTexture(0, gpu.texture);
  const GLint filter = texture.linearFilter ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Pixels are passed only when they hold exactly four bytes per texel, 32 for a 4 x 2 texture,
  // since GL reads that many whatever the array's size. Otherwise null allocates storage with
  // undefined contents, which suits a target that is drawn into.
  const bool sized = texture.pixels().size() == static_cast<size_t>(texture.width()) * texture.height() * 4;
  // The format changes only the storage. The source is bytes in both cases, which GL converts to
  // the range 0 to 1.
  const GLint format = texture.format() == TextureFormat::Rgba16F ? GL_RGBA16F : GL_RGBA8;
  glTexImage2D(GL_TEXTURE_2D, 0, format, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               sized ? texture.pixels().data() : nullptr);
  if (texture.isRenderTarget() && !gpu.fbo) {
    const int w = texture.width(), h = texture.height();
    glGenFramebuffers(1, &gpu.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
    // With multisampling, depth belongs to msaaFbo and fbo holds just the color that is resolved
    // into it. Without it, fbo carries both.
    if (renderTargetSamples > 0) {
      glGenFramebuffers(1, &gpu.msaaFbo);
      gpu.msaaColor = MakeRenderbuffer(static_cast<GLenum>(format), renderTargetSamples, w, h);
      gpu.msaaDepth = MakeRenderbuffer(GL_DEPTH24_STENCIL8, renderTargetSamples, w, h);
      glBindFramebuffer(GL_FRAMEBUFFER, gpu.msaaFbo);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gpu.msaaColor);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gpu.msaaDepth);
    } else {
      gpu.depth = MakeRenderbuffer(GL_DEPTH24_STENCIL8, 0, w, h);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
    }
    // Tests the framebuffer that cameras draw into, as that one was bound last in either branch.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("GlBackend: render target ", texture.name(), " is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  return gpu;
}

void GlBackend::State::UploadRegions(GLuint id, const hs::Texture& texture,
                                     const std::vector<hs::Texture::Region>& regions) {
  gl.BindTexture(0, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Tells GL that source rows are as long as the whole texture's, so a narrower region can be read
  // straight out of the full image.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.width());
  const uint8_t* pixels = texture.pixels().data();
  for (const hs::Texture::Region& r : regions) {
    if (r.width <= 0 || r.height <= 0) continue;
    // In a texture 64 wide, a region at x 3, y 2 starts at byte (2 * 64 + 3) * 4 = 524.
    const size_t at =
        (static_cast<size_t>(r.y) * static_cast<size_t>(texture.width()) + static_cast<size_t>(r.x)) * 4;
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels + at);
  }
  // This setting belongs to the context, not to the texture: left in place, it would skew the next
  // full upload of a texture with another width.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// Makes the program current and fills its frame uniforms on its first use in a pass. UseProgram
// comes before the early return because UseMaterial and the draw set uniforms on whatever program
// is in use. Values changed within a pass would not arrive, so a change of view or lighting needs
// a new serial.
void GlBackend::State::UseFrameUniforms(Program& p, const CameraPass& pass, const FrameLighting& lighting) {
  gl.UseProgram(p.id);
  if (p.passSerial == passSerial) return;
  p.passSerial = passSerial;
  Uniform(p.viewProjection, pass.projection * pass.view);
  Uniform(p.lightViewProjection, lightViewProjection);
  Uniform(p.lightDir, glm::normalize(lighting.lightDirection));
  // A missing light is sent as a black light color.
  const float intensity = lighting.hasLight ? lighting.lightIntensity : 0.f;
  Uniform(p.lightColor, Color(lighting.lightColor.r * intensity, lighting.lightColor.g * intensity,
                              lighting.lightColor.b * intensity));
  Uniform(p.ambientSky, lighting.ambientSky);
  Uniform(p.ambientGround, lighting.ambientGround);
  Uniform(p.viewPos, pass.viewPosition);
  // Wrapped every hour while still a double, because a float that counts seconds for days would
  // advance in coarse steps. A time of 3725 is sent as 125.
  if (p.time >= 0) glUniform1f(p.time, static_cast<float>(std::fmod(lighting.time, 3600.0)));
  if (p.hasShadow >= 0) glUniform1i(p.hasShadow, passShadowed ? 1 : 0);
  if (p.shadowMap >= 0) glUniform1i(p.shadowMap, kShadowUnit);
  if (p.viewportSize >= 0)
    glUniform2f(p.viewportSize, static_cast<float>(pass.width), static_cast<float>(pass.height));
}

// Sets the values, matched by uniform name, only when the program last held another material or
// another version of this one. The program must already be in use, so UseFrameUniforms is called
// first.
void GlBackend::State::UseMaterial(Program& p, const Material& material) {
  if (p.material != &material || p.materialVersion != material.version()) {
    p.material = &material;
    p.materialVersion = material.version();
    p.textures.clear();
    GLint unit = kFirstMaterialUnit;
    for (const Program::MaterialUniform& u : p.materialUniforms) {
      switch (u.type) {
        case GL_FLOAT: glUniform1f(u.location, material.GetFloat(u.name)); break;
        case GL_INT:
        case GL_BOOL: glUniform1i(u.location, material.GetInt(u.name)); break;
        case GL_FLOAT_VEC3: {
          const Color c = material.GetColor(u.name);
          glUniform3f(u.location, c.r, c.g, c.b);
          break;
        }
        case GL_FLOAT_VEC4: {
          const Color c = material.GetColor(u.name);
          glUniform4f(u.location, c.r, c.g, c.b, c.a);
          break;
        }
        case GL_SAMPLER_2D: {
          // The order of this list fixes the units: the first sampler reads unit 2, the second
          // unit 3, and the loop at the end binds in the same order. A null texture is stored too,
          // so the numbering does not shift; the white texture is bound in its place.
          p.textures.push_back(material.GetTexture(u.name));
          glUniform1i(u.location, unit++);
          if (u.hasLocation >= 0) glUniform1i(u.hasLocation, p.textures.back() ? 1 : 0);
          break;
        }
        default: break;
      }
    }
  }
  // Bound on every use: another program may have used the units since, and a texture's pixels
  // may have changed while its material did not.
  int unit = kFirstMaterialUnit;
  for (const std::shared_ptr<hs::Texture>& texture : p.textures)
    gl.BindTexture(unit++, texture ? Texture(*texture).texture : whiteTexture);
}

// Draws the opaque casters into the depth texture as the light sees them. It leaves behind
// lightViewProjection, which UseFrameUniforms sends on, and shadowValid, which lets camera passes
// sample the map. The shadow framebuffer and its viewport stay set, and DrawCamera replaces both.
void GlBackend::State::RenderShadowMap(const CameraPass& casters, const FrameLighting& lighting) {
  const Vector3 dir = glm::normalize(lighting.lightDirection);
  const Vector3 center = casters.shadowCasterBounds.center;
  // Half the diagonal is the radius of a sphere around the bounds, so they fit whichever way the
  // light points. The floor of 0.5 keeps the projection from collapsing when the bounds are empty
  // or tiny.
  const float radius = std::max(glm::length(casters.shadowCasterBounds.extents), 0.5f);
  // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light takes
  // z as up.
  const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  // Any consistent light frame works for a depth map; GLM's right-handed helpers are the simplest.
  const Matrix4 view = glm::lookAt(center - dir * radius * 2.f, center, up);
  // With radius 2 the eye is 4 from the center, the casters lie between 2 and 6 away, and the
  // planes are at 0.01 and 8.
  const Matrix4 projection = glm::ortho(-radius, radius, -radius, radius, 0.01f, radius * 4.f);
  lightViewProjection = projection * view;

  const int size = ShadowMapSize(casters.width, casters.height, options.maxShadowMapSize);
  if (size != shadowMapSize) {
    shadowMapSize = size;
    gl.BindTexture(kShadowUnit, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      Log::Error("GlBackend: the ", size, " x ", size, " shadow map is incomplete");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glViewport(0, 0, size, size);
  gl.SetDepthWrite(true);
  gl.SetDepthTest(true);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Both faces: open meshes (planes, cut caps) cast from either side.
  gl.SetCulling(false);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the light, more so on steep slopes, so that a surface does
  // not shadow itself through the map's limited resolution.
  glPolygonOffset(1.5f, 3.f);
  gl.UseProgram(shadowProgram.id);
  Uniform(shadowProgram.lightViewProjection, lightViewProjection);
  for (const MeshDraw& draw : casters.opaque) {
    if (!draw.castShadows) continue;
    GpuMesh& gpu = Mesh(*draw.mesh);
    // A negative submesh becomes a huge number in the cast, so this one test rejects both ends of
    // the range.
    if (static_cast<size_t>(draw.subMesh) >= gpu.subMeshes.size()) continue;
    Uniform(shadowProgram.model, draw.model);
    gl.BindVertexArray(gpu.vao);
    const auto& [offset, count] = gpu.subMeshes[static_cast<size_t>(draw.subMesh)];
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
    ++drawCalls;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadowValid = true;
}

// Draws the list in its given order and merges a run of neighbours into one instanced draw where
// the shader kind has that variant. Equal draws that are not adjacent stay separate; gathering
// them would change the order, which matters for blended ones.
void GlBackend::State::DrawMeshes(const std::vector<MeshDraw>& draws, const CameraPass& pass,
                                  const FrameLighting& lighting) {
  for (size_t i = 0; i < draws.size(); ++i) {
    const MeshDraw& draw = draws[i];
    const ShaderKind kind = draw.material->shader()->kind();
    if (instancedPrograms[static_cast<size_t>(kind)].id) {
      size_t last = i + 1;
      while (last < draws.size() && draws[last].mesh == draw.mesh && draws[last].subMesh == draw.subMesh &&
             draws[last].material == draw.material)
        ++last;
      if (last - i > 1) {
        DrawInstanced(draws, i, last, pass, lighting);
        // The loop's own ++i then moves on to the first draw after the run: a run at 1, 2 and 3
        // has last = 4 and leaves i at 3.
        i = last - 1;
        continue;
      }
    }
    Program& program = meshPrograms[static_cast<size_t>(kind)];
    UseFrameUniforms(program, pass, lighting);
    UseMaterial(program, *draw.material);
    gl.SetBlend(draw.material->blendMode());
    // The liquid shows its back faces as its surface; a drop's disc is drawn from either side.
    gl.SetCulling(kind != ShaderKind::Liquid && kind != ShaderKind::WaterDropField);
    GpuMesh& gpu = Mesh(*draw.mesh);
    if (static_cast<size_t>(draw.subMesh) >= gpu.subMeshes.size()) continue;
    Uniform(program.model, draw.model);
    if (program.normalMatrix >= 0) {
      // The inverse transpose keeps normals perpendicular to their surface under a non-uniform
      // scale, where the model matrix itself would tilt them.
      const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(draw.model));
      glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    }
    if (program.boundsMin >= 0) {
      Uniform(program.boundsMin, draw.mesh->bounds().min());
      Uniform(program.boundsMax, draw.mesh->bounds().max());
    }
    gl.BindVertexArray(gpu.vao);
    const auto& [offset, count] = gpu.subMeshes[static_cast<size_t>(draw.subMesh)];
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset));
    ++drawCalls;
  }
}

// Takes the mesh, submesh and material from draws[first] for the whole run, so DrawMeshes has to
// pass a run in which they are equal. Only the model matrices differ, and they reach the shader as
// vertex attributes instead of a uniform. The run counts as one draw call.
void GlBackend::State::DrawInstanced(const std::vector<MeshDraw>& draws, size_t first, size_t last,
                                     const CameraPass& pass, const FrameLighting& lighting) {
  const MeshDraw& draw = draws[first];
  Program& program = instancedPrograms[static_cast<size_t>(draw.material->shader()->kind())];
  UseFrameUniforms(program, pass, lighting);
  UseMaterial(program, *draw.material);
  gl.SetBlend(draw.material->blendMode());
  gl.SetCulling(false);  // only the drops' discs are drawn this way, seen from either side
  GpuMesh& gpu = Mesh(*draw.mesh);
  if (static_cast<size_t>(draw.subMesh) >= gpu.subMeshes.size()) return;
  if (program.boundsMin >= 0) {
    Uniform(program.boundsMin, draw.mesh->bounds().min());
    Uniform(program.boundsMax, draw.mesh->bounds().max());
  }
  instanceModels.clear();
  for (size_t i = first; i < last; ++i) instanceModels.push_back(draws[i].model);
  gl.BindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // Each draw gets a new store, so the driver need not wait for earlier draws that still read the
  // last one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceModels.size() * sizeof(Matrix4)),
               instanceModels.data(), GL_STREAM_DRAW);
  // A matrix fills four attribute slots, 4 to 7, with one column each at byte offsets 0, 16, 32
  // and 48; the divisor moves them on once per instance. The VAO remembers the buffer by name, so
  // this is done once per VAO although the buffer's data changes with each draw. An evicted mesh
  // comes back with a new VAO and the flag false.
  if (!gpu.instanceAttributes) {
    gpu.instanceAttributes = true;
    for (GLuint column = 0; column < 4; ++column) {
      glEnableVertexAttribArray(4 + column);
      glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                            reinterpret_cast<const void*>(column * sizeof(glm::vec4)));
      glVertexAttribDivisor(4 + column, 1);
    }
  }
  const auto& [offset, count] = gpu.subMeshes[static_cast<size_t>(draw.subMesh)];
  glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(offset),
                          static_cast<GLsizei>(last - first));
  ++drawCalls;
}

// Sends the first dynamicCount entries, one after another, through a single pair of buffers. Both
// faces are drawn, and unlike DrawMeshes it sets no model matrix.
void GlBackend::State::DrawDynamics(const CameraPass& pass, const FrameLighting& lighting) {
  gl.SetCulling(false);
  gl.BindVertexArray(dynamicBuffer.vao);
  for (size_t i = 0; i < pass.dynamicCount; ++i) {
    const DynamicDraw& draw = pass.dynamics[i];
    Program& program = dynamicPrograms[static_cast<size_t>(draw.material->shader()->kind())];
    UseFrameUniforms(program, pass, lighting);
    UseMaterial(program, *draw.material);
    gl.SetBlend(draw.material->blendMode());
    const auto& g = draw.geometry;
    // The array buffer binding is not part of the VAO, so it is made by hand. The element buffer
    // is, so the index upload below lands in dynamicBuffer's ebo as long as that VAO stays bound.
    glBindBuffer(GL_ARRAY_BUFFER, dynamicBuffer.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(DynamicVertex)),
                 g.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(uint32_t)),
                 g.indices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(g.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++drawCalls;
  }
}

GlBackend::GlBackend() : GlBackend(Options{}) {}

// Links the programs of all shader kinds up front and makes the buffers and textures that frames
// share. The binds here bypass the state cache, which BeginFrame resets before a frame draws.
GlBackend::GlBackend(const Options& options) : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.options = options;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asking GL for more samples than it supports is an error, so 8 wanted with a maximum of 4
  // becomes 4. Zero leaves multisampling off.
  s.renderTargetSamples = std::min(options.renderTargetSamples, static_cast<int>(maxSamples));
  for (size_t k = 0; k < kShaderKindCount; ++k) {
    const auto kind = static_cast<ShaderKind>(k);
    const std::string name = Shader::Find(kind)->name();
    s.meshPrograms[k] = Link(GlShaders::ForMesh(kind), name);
    s.dynamicPrograms[k] = Link(GlShaders::ForDynamic(kind), name + " (dynamic)");
    if (GlShaders::HasInstancedVariant(kind))
      s.instancedPrograms[k] = Link(GlShaders::ForInstancedMesh(kind), name + " (instanced)");
  }
  s.shadowProgram = Link(GlShaders::Shadow(), "shadow");
  s.backgroundProgram = Link(GlShaders::Background(), "background");
  s.screenProgram = Link(GlShaders::Screen(), "screen");

  glGenVertexArrays(1, &s.emptyVao);
  glGenBuffers(1, &s.instanceBuffer);
  // Records a vertex layout in a VAO once. The VAO keeps the buffer names, so later draws just
  // replace the contents. It is unbound at the end so that a later element buffer binding does not
  // alter it.
  const auto makeStream = [](StreamBuffer& b, GLsizei stride,
                             std::initializer_list<std::tuple<GLuint, GLint, size_t>> attributes) {
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ebo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    for (const auto& [location, size, offset] : attributes) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offset));
    }
    glBindVertexArray(0);
  };
  // Position, uv and color use the same locations as in Mesh; location 1, the normal there, gets
  // no array.
  makeStream(s.dynamicBuffer, sizeof(DynamicVertex),
             {{0, 3, offsetof(DynamicVertex, position)},
              {2, 2, offsetof(DynamicVertex, uv)},
              {3, 4, offsetof(DynamicVertex, color)}});
  makeStream(s.screenBuffer, sizeof(ScreenVertex),
             {{0, 2, offsetof(ScreenVertex, position)},
              {1, 2, offsetof(ScreenVertex, uv)},
              {2, 4, offsetof(ScreenVertex, color)}});

  // Bound wherever a texture is null. It samples as 1 in every channel, so a color multiplied by
  // it stays the same.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &s.whiteTexture);
  glBindTexture(GL_TEXTURE_2D, s.whiteTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);

  // The shadow map's storage is sized to the view it is fitted to when a frame first needs it.
  glGenTextures(1, &s.shadowTexture);
  glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
  // Depth 1 is the farthest value, so a comparison outside the map passes and such places count as
  // lit.
  const float border[4] = {1, 1, 1, 1};
  glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  // A lookup now returns the result of comparing depths and not the depth itself. With linear
  // filtering the results of neighbouring texels can be blended, which softens shadow edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &s.shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
  // This framebuffer has no color attachment. Switching color output and input off keeps GL from
  // expecting one, which could make it incomplete.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Frees the GL objects while the context is still current. The instanced array holds an id of 0
// for kinds without that variant, hence the test before deleting.
GlBackend::~GlBackend() {
  State& s = *state_;
  for (auto& [id, m] : s.meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
  }
  for (auto& [id, t] : s.textures) Release(t);
  for (StreamBuffer* b : {&s.dynamicBuffer, &s.screenBuffer}) {
    glDeleteVertexArrays(1, &b->vao);
    glDeleteBuffers(1, &b->vbo);
    glDeleteBuffers(1, &b->ebo);
  }
  glDeleteVertexArrays(1, &s.emptyVao);
  glDeleteBuffers(1, &s.instanceBuffer);
  glDeleteTextures(1, &s.whiteTexture);
  glDeleteTextures(1, &s.shadowTexture);
  glDeleteFramebuffers(1, &s.shadowFbo);
  for (auto* programs : {&s.meshPrograms, &s.dynamicPrograms, &s.instancedPrograms})
    for (Program& p : *programs)
      if (p.id) glDeleteProgram(p.id);
  for (Program* p : {&s.shadowProgram, &s.backgroundProgram, &s.screenProgram}) glDeleteProgram(p->id);
}

// Doubles from 512 until the size covers the longer side or reaches the limit, then cuts it to the
// limit. A 1920 x 1080 view gives 2048 with a limit of 4096; with a limit of 1000 it steps to 1024
// and is cut to 1000. A limit below 512 is returned as it is.
int GlBackend::ShadowMapSize(int viewWidth, int viewHeight, int largest) {
  const int longer = std::max(viewWidth, viewHeight);
  int size = 512;
  while (size < longer && size < largest) size *= 2;
  return std::min(size, largest);
}

// Has to run before the frame's draws: it marks the last shadow map as out of date and the screen
// as not yet cleared. The scissor test goes off because it would also restrict glClear and blits.
void GlBackend::BeginFrame(int screenWidth, int screenHeight) {
  State& s = *state_;
  ++s.frame;
  s.screenWidth = screenWidth;
  s.screenHeight = screenHeight;
  s.shadowValid = false;
  s.screenCleared = false;
  s.gl.Reset();
  glDisable(GL_SCISSOR_TEST);
}

// Does uploads and a trial draw ahead of time, so that the first real use does not stall. The
// result tells whether work was done: true for a texture that was not resident, and true whenever
// both a mesh and a material are given. While preparing is set, the textures that pass through
// Texture get the longer eviction limit, those of the material included.
bool GlBackend::Prepare(const RenderPreparation& preparation) {
  State& s = *state_;
  bool made = false;
  s.preparing = true;
  const GpuTexture* target = nullptr;
  if (preparation.texture) {
    // Asked before the call to Texture, which would make the answer true in any case.
    made = !s.Resident(*preparation.texture);
    GpuTexture& gpu = s.Texture(*preparation.texture);
    if (preparation.texture->isRenderTarget()) target = &gpu;
  }
  if (preparation.mesh && preparation.material) {
    made = true;
    // Nothing lands: every vertex of a zero model matrix is clipped, but the draw is validated
    // against this target and state, which is when the driver builds the shader's variant.
    const int width = preparation.texture ? preparation.texture->width() : s.screenWidth;
    const int height = preparation.texture ? preparation.texture->height() : s.screenHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->drawFbo() : 0);
    glViewport(0, 0, width, height);
    CameraPass pass;
    pass.width = width;
    pass.height = height;
    // The new serial makes the programs take this empty pass's uniforms. DrawCamera raises it
    // again, so none of them carry over into a real pass.
    ++s.passSerial;
    s.passShadowed = false;
    s.gl.SetDepthTest(true);
    s.gl.BindTexture(kShadowUnit, s.shadowTexture);
    MeshDraw draw{preparation.mesh.get(), 0, Matrix4(0.f), preparation.material.get(), false, 0.f};
    const std::vector<MeshDraw> one{draw}, two{draw, draw};  // two: the instanced variant, where there is one
    s.DrawMeshes(one, pass, FrameLighting{});
    s.DrawMeshes(two, pass, FrameLighting{});
    // The trial draws leave the material's blend mode set, so the opaque one is put back.
    s.gl.SetBlend(BlendMode::Opaque);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  s.preparing = false;
  return made;
}

void GlBackend::DrawShadowMap(const CameraPass& casters, const FrameLighting& lighting) {
  state_->RenderShadowMap(casters, lighting);
}

// Clears, then draws opaque meshes, transparent meshes and dynamics in that order, so that blended
// surfaces find the color and depth behind them already in place. The shadow map is used only if
// DrawShadowMap ran in this frame and the pass asks for it.
void GlBackend::DrawCamera(const CameraPass& pass, const FrameLighting& lighting) {
  State& s = *state_;
  ++s.passSerial;
  s.passShadowed = s.shadowValid && pass.receivesShadows;

  // Fetched before any framebuffer is bound, because making a new render target leaves framebuffer
  // 0 bound.
  const GpuTexture* target = pass.target ? &s.Texture(*pass.target) : nullptr;
  // A camera that keeps what is under it needs the screen's clear first; the others clear it.
  if (!target && !s.screenCleared) {
    if (pass.clearFlags == CameraClearFlags::DepthOnly) s.ClearScreen();
    s.screenCleared = true;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, target ? target->drawFbo() : 0);
  glViewport(0, 0, pass.width, pass.height);
  s.gl.SetDepthWrite(true);
  s.gl.BindTexture(kShadowUnit, s.shadowTexture);
  const Color& bg = pass.background;
  switch (pass.clearFlags) {
    case CameraClearFlags::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SoftBackground:
      // Color needs no clear, as the triangle drawn next paints the background. With the depth
      // test off it writes no depth either, so the scene starts from a clear depth buffer.
      glClear(GL_DEPTH_BUFFER_BIT);
      s.gl.SetDepthTest(false);
      s.gl.SetBlend(BlendMode::Opaque);
      s.gl.UseProgram(s.backgroundProgram.id);
      if (s.backgroundProgram.background >= 0)
        glUniform4f(s.backgroundProgram.background, bg.r, bg.g, bg.b, bg.a);
      if (s.backgroundProgram.aspect >= 0)
        glUniform1f(s.backgroundProgram.aspect,
                    static_cast<float>(pass.width) / static_cast<float>(pass.height));
      // The triangle has no vertex arrays, but a core profile context still needs a VAO bound to
      // draw.
      s.gl.BindVertexArray(s.emptyVao);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      ++s.drawCalls;
      break;
    case CameraClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
  }
  s.gl.SetDepthTest(true);
  s.DrawMeshes(pass.opaque, pass, lighting);
  s.DrawMeshes(pass.transparent, pass, lighting);
  s.DrawDynamics(pass, lighting);
  s.gl.SetBlend(BlendMode::Opaque);
  if (target && target->msaaFbo) {
    // Merges the samples into the texture that materials and ReadPixels use; depth is not carried
    // over. GL wants equal rectangles when it resolves, so the pass's size serves for both.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->fbo);
    glBlitFramebuffer(0, 0, pass.width, pass.height, 0, 0, pass.width, pass.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the commands in list order with alpha blending and no depth test, so later ones cover
// earlier ones. The screen is cleared first if no camera has drawn to it in this frame.
void GlBackend::DrawScreen(const ScreenDrawList& list, int screenWidth, int screenHeight) {
  State& s = *state_;
  if (!s.screenCleared) s.ClearScreen();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth, screenHeight);
  s.gl.SetDepthTest(false);
  s.gl.SetCulling(false);
  s.gl.SetBlend(BlendMode::Alpha);
  s.gl.UseProgram(s.screenProgram.id);
  if (s.screenProgram.screenSize >= 0)
    glUniform2f(s.screenProgram.screenSize, static_cast<float>(screenWidth),
                static_cast<float>(screenHeight));
  if (s.screenProgram.texture >= 0) glUniform1i(s.screenProgram.texture, 0);
  s.gl.BindVertexArray(s.screenBuffer.vao);
  glBindBuffer(GL_ARRAY_BUFFER, s.screenBuffer.vbo);
  for (const ScreenDrawCommand& command : list.commands) {
    if (command.vertices.empty()) continue;
    if (command.hasClip) {
      glEnable(GL_SCISSOR_TEST);
      // A negative size is a GL error, so an inverted rectangle shrinks to nothing and hides its
      // command: x from 10 to 5 gives width 0. glScissor counts pixels from the lower-left corner,
      // so the clip values must do the same.
      const Vector2 size = glm::max(command.clipMax - command.clipMin, Vector2(0.f));
      glScissor(static_cast<GLint>(command.clipMin.x), static_cast<GLint>(command.clipMin.y),
                static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    s.gl.BindTexture(0, command.texture ? s.Texture(*command.texture).texture : s.whiteTexture);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(command.vertices.size() * sizeof(ScreenVertex)),
                 command.vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(command.vertices.size()));
    ++s.drawCalls;
  }
  // Left on, the last clip rectangle would also cut later clears.
  glDisable(GL_SCISSOR_TEST);
}

// Blackens the screen if nothing was drawn to it, reports a pending GL error and, on every 60th
// frame, frees unused copies. Eviction waits until here because the draw methods hold references
// into the maps.
void GlBackend::EndFrame() {
  State& s = *state_;
  if (!s.screenCleared) s.ClearScreen();
  if (const GLenum error = glGetError(); error != GL_NO_ERROR)
    Log::Error("GlBackend: GL error 0x", std::hex, error);
  // With a sweep every 60 frames, a mesh goes 600 to 659 frames after its last use.
  if (s.frame % 60 != 0) return;
  // Freed names come back from glGen*: forget what was bound before anything is made again.
  s.gl.Forget();
  std::erase_if(s.meshes, [&](auto& entry) {
    if (entry.second.lastUsed + kEvictAfterFrames > s.frame) return false;
    glDeleteVertexArrays(1, &entry.second.vao);
    glDeleteBuffers(1, &entry.second.vbo);
    glDeleteBuffers(1, &entry.second.ebo);
    return true;
  });
  std::erase_if(s.textures, [&](auto& entry) {
    // Texture clears prepared on the first use outside Prepare, so the shorter limit applies from
    // then on.
    const uint64_t keep = entry.second.prepared ? kEvictPreparedAfterFrames : kEvictAfterFrames;
    if (entry.second.lastUsed + keep > s.frame) return false;
    Release(entry.second);
    return true;
  });
}

// Returns tightly packed RGBA bytes, bottom row first as GL delivers them, and reports the size
// through width and height.
std::vector<uint8_t> GlBackend::ReadPixels(const Texture* target, int& width, int& height) {
  if (target) {
    width = target->width();
    height = target->height();
    // Reads fbo and not drawFbo(), because glReadPixels cannot read a multisampled framebuffer. It
    // holds the result of the last resolve in DrawCamera.
    glBindFramebuffer(GL_FRAMEBUFFER, state_->Texture(*target).fbo);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    width = state_->screenWidth;
    height = state_->screenHeight;
    // Swapping leaves the back buffer undefined, so the screen has to be read before the frame is
    // presented.
    glReadBuffer(GL_BACK);
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return pixels;
}

uint64_t GlBackend::drawCallCount() const { return state_->drawCalls; }

// Blocks until the GPU has finished the commands issued so far. A fence that could not be made
// falls back to glFinish, which waits for the same thing.
void GlBackend::WaitForFrame() {
  GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (!fence) {
    glFinish();
    return;
  }
  constexpr GLuint64 kSecond = 1'000'000'000;
  // The first wait also flushes: a fence still sitting in the command queue might otherwise never
  // be reached.
  GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
  while (true) {
    const GLenum waited = glClientWaitSync(fence, flags, kSecond);
    // Only a timeout goes round again; a failed wait ends the loop as well, so an error cannot
    // make it spin forever.
    if (waited == GL_ALREADY_SIGNALED || waited == GL_CONDITION_SATISFIED || waited == GL_WAIT_FAILED) break;
    flags = 0;  // flushed once already; a slow frame just takes longer
  }
  glDeleteSync(fence);
}

}  // namespace hs
