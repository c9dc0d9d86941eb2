/*
 * Renders a scene with direct GL calls, using work lists gathered once when the object is built.
 * The constructor compiles programs, uploads meshes, copies material values and model matrices,
 * sorts the draws, and creates the render targets, all kept in one State. Draw then replays them
 * in a fixed order: shadow map, preview, drop field, and last the screen with its background,
 * meshes, combine plane, particles and canvas. Cameras and particles are read again each frame,
 * while mesh transforms and materials stay as they were at construction. Construction, drawing and
 * destruction all need the GL context to be current.
 */
#include "bench/render/BareGlFrame.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenMatchedCamera.h"

namespace hs {
namespace {

// The shadow map and the drop field get separate texture units so both can stay bound during the
// combine pass. Unit 0 is left to the canvas textures.
constexpr GLint kShadowUnit = 1;
constexpr GLint kMaterialUnit = 2;

// Compile status is not queried per shader: a shader that failed to compile makes the link fail,
// and the link log ends up in the exception.
GLuint Compile(const GlShaders::Source& source) {
  const GLuint program = glCreateProgram();
  for (auto [type, text] : {std::pair{GL_VERTEX_SHADER, source.vertex.c_str()},
                            std::pair{GL_FRAGMENT_SHADER, source.fragment.c_str()}}) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Deleting an attached shader only marks it. GL keeps it until the program itself is deleted,
    // so nothing has to track shader names.
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    throw std::runtime_error(std::string("bare loop program does not link: ") + log);
  }
  return program;
}

// One struct serves every program, so a given program is expected to lack many of these names. It
// does not delete its GL program when destroyed; ~BareGlFrame does that through id.
struct Program {
  GLuint id = 0;
  GLint model, normalMatrix, viewProjection, lightViewProjection, lightDir, lightColor, ambientSky,
      ambientGround, viewPos, time, hasShadow, shadowMap, background, aspect, boundsMin, boundsMax,
      viewportSize, hasMainTex, screenSize, texture;

  explicit Program(GLuint program) : id(program) {
    const auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
    model = at("uModel");
    normalMatrix = at("uNormalMatrix");
    viewProjection = at("uViewProjection");
    lightViewProjection = at("uLightViewProjection");
    lightDir = at("uLightDir");
    lightColor = at("uLightColor");
    ambientSky = at("uAmbientSky");
    ambientGround = at("uAmbientGround");
    viewPos = at("uViewPos");
    time = at("uTime");
    hasShadow = at("uHasShadow");
    shadowMap = at("uShadowMap");
    background = at("uBackground");
    aspect = at("uAspect");
    boundsMin = at("uBoundsMin");
    boundsMax = at("uBoundsMax");
    viewportSize = at("uViewportSize");
    hasMainTex = at("uHas_MainTex");
    screenSize = at("uScreenSize");
    texture = at("uTexture");
  }
};

// A material's uniform values as a hand-written loop would keep them: locations and numbers,
// looked up once.
struct MaterialValues {
  // Four floats hold any supported type, and type tells Apply how many of them to send. Integers
  // and sampler units are stored as floats and cast back.
  struct Value {
    GLint location;
    GLenum type;
    float v[4];
  };
  std::vector<Value> values;

  // Walks the program's active uniforms and snapshots the material's value for each name that
  // starts with an underscore. Later changes to the material are not picked up.
  MaterialValues(GLuint program, const Material& material) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
      char name[128];
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
      const std::string n = name;
      const GLint location = glGetUniformLocation(program, name);
      // This name starts with 'u', so the underscore test below would skip it. It is recorded as 0
      // here, and the combine pass sets it to 1 after Apply.
      if (n == "uHas_MainTex") values.push_back({location, GL_INT, {0, 0, 0, 0}});
      if (n[0] != '_') continue;
      const Color c = material.GetColor(n);
      // A sampler uniform takes a texture unit, not a texture name, so every 2D sampler of a
      // material is pointed at kMaterialUnit: stored as 2.0, sent as integer 2.
      const float f = type == GL_SAMPLER_2D ? static_cast<float>(kMaterialUnit) : material.GetFloat(n);
      // Slot 0 holds red for vector types and the scalar for the others. A float uniform of 0.5 is
      // stored as {0.5, g, b, a}, and Apply sends only the 0.5.
      values.push_back(
          {location, type, {type == GL_FLOAT_VEC4 || type == GL_FLOAT_VEC3 ? c.r : f, c.g, c.b, c.a}});
    }
  }

  // glUniform calls write to the program in use, so the program these locations came from must be
  // bound first. The default case covers integers and samplers.
  void Apply() const {
    for (const Value& u : values) {
      switch (u.type) {
        case GL_FLOAT: glUniform1f(u.location, u.v[0]); break;
        case GL_FLOAT_VEC3: glUniform3f(u.location, u.v[0], u.v[1], u.v[2]); break;
        case GL_FLOAT_VEC4: glUniform4f(u.location, u.v[0], u.v[1], u.v[2], u.v[3]); break;
        default: glUniform1i(u.location, static_cast<GLint>(u.v[0])); break;
      }
    }
  }
};

// One indexed draw with everything it needs resolved. The program and material pointers refer to
// objects State owns through unique_ptr, so they stay valid while its maps grow. The depth is
// measured along the camera's forward axis, and it is used only for sorting.
struct DrawItem {
  GLuint vao;
  GLsizei count;
  const Program* program;
  const MaterialValues* material;
  Matrix4 model;
  glm::mat3 normalMatrix;
  float depth;
};

struct View {
  Matrix4 viewProjection;
  Vector3 position;
  int width, height;
};

// Uploaded to the particle buffer byte for byte. The attribute offsets come from offsetof, so a
// new or reordered field also needs a look at the attribute setup in the constructor.
struct ParticleVertex {
  Vector3 position;
  Vector2 uv;
  Color color;
};

}  // namespace

// Owns the GL objects and cached lists, and refers to the scene's cameras, particle systems and
// meshes by plain pointer, so the scene must outlive it.
struct BareGlFrame::State {
  Scene& scene;
  int shadowMapSize;
  std::map<ShaderKind, std::unique_ptr<Program>> meshPrograms, particlePrograms;
  std::unique_ptr<Program> shadowProgram, backgroundProgram, dropProgram, combineProgram, screenProgram;
  // The program is part of the key because uniform locations differ between programs, even for the
  // same material.
  std::map<std::pair<const Material*, const Program*>, std::unique_ptr<MaterialValues>> materials;
  // Names collected for the destructor. A mesh's vertex array and buffers are recorded here when
  // Upload creates them, and the instance buffer joins in MakeDrops.
  std::vector<GLuint> vaos, buffers;
  // Maps a mesh to its vertex array and index count, so renderers that share a mesh share one
  // upload.
  std::map<const Mesh*, std::pair<GLuint, GLsizei>> meshes;
  // The main and preview lists are sorted after they are filled. The casters stay in scene order,
  // which costs nothing because the shadow pass uses one program for all of them.
  std::vector<DrawItem> mainDraws, previewDraws, casters;
  struct Particles {
    const ParticleSystem* system;
    const Program* program;
    const MaterialValues* material;
    bool additive;
  };
  std::vector<Particles> particles;
  // Scratch space for DrawParticles, cleared per system but kept between frames so its capacity is
  // reused.
  std::vector<ParticleVertex> quads;
  GLuint particleVao = 0, particleVbo = 0, emptyVao = 0;
  GLuint shadowFbo = 0, shadowTexture = 0;
  GLuint previewMsaaFbo = 0, previewFbo = 0, previewTexture = 0, previewColor = 0, previewDepth = 0;
  int previewWidth = 1, previewHeight = 1;
  Color previewBackground, mainBackground;
  bool previewShadowed = false;
  const Camera* mainCamera = nullptr;
  const Camera* previewCamera = nullptr;
  // The drops: one instanced draw into a half-float field, shown by the combine plane.
  const Camera* dropCamera = nullptr;
  // One world matrix per drop, copied into instanceVbo once. Its size is also the instance count
  // in DrawDrops.
  std::vector<Matrix4> dropModels;
  GLuint dropVao = 0, instanceVbo = 0;
  GLsizei dropCount = 0;
  Vector3 dropBoundsMin{0.f}, dropBoundsMax{0.f};
  const MaterialValues* dropValues = nullptr;
  GLuint dropFbo = 0, dropTexture = 0, dropDepth = 0;
  int dropWidth = 1, dropHeight = 1;
  std::vector<DrawItem> combineDraws;
  // The canvas: its lists' vertices streamed, each texture uploaded when its pixels change.
  GLuint screenVao = 0, screenVbo = 0;
  std::map<uint64_t, std::pair<GLuint, uint64_t>> screenTextures;  // id -> GL name, version
  Matrix4 lightViewProjection{1.f};
  Vector3 lightDir{0, -1, 0};
  Color lightColor;
  Color ambientSky, ambientGround;

  explicit State(Scene& s, int size) : scene(s), shadowMapSize(size) {}
  Program& MeshProgram(ShaderKind kind);
  Program& ParticleProgram(ShaderKind kind);
  const MaterialValues& Values(const Material& material, const Program& program);
  std::pair<GLuint, GLsizei> Upload(const Mesh& mesh);
  void FrameUniforms(const Program& p, const View& view, bool shadowed, float time) const;
  void DrawList(const std::vector<DrawItem>& draws, const View& view, bool shadowed, float time) const;
  void DrawParticles(const View& view, const Camera& camera, float time);
  void DrawDrops(float time);
  void DrawScreenLists(const std::vector<ScreenDrawList>& lists, int width, int height);
  GLuint ScreenTexture(const Texture& texture);
  void MakeDrops();
};

// Compiles on first request and caches by kind. The returned reference stays valid because the map
// holds a pointer, not the Program itself.
Program& BareGlFrame::State::MeshProgram(ShaderKind kind) {
  auto& p = meshPrograms[kind];
  if (!p) p = std::make_unique<Program>(Compile(GlShaders::ForMesh(kind)));
  return *p;
}

// Kept apart from the mesh programs because the same kind is built from different source here,
// ForDynamic instead of ForMesh.
Program& BareGlFrame::State::ParticleProgram(ShaderKind kind) {
  auto& p = particlePrograms[kind];
  if (!p) p = std::make_unique<Program>(Compile(GlShaders::ForDynamic(kind)));
  return *p;
}

// Builds the snapshot on the first request for a material and program pair. DrawItem and Particles
// keep the address of the result.
const MaterialValues& BareGlFrame::State::Values(const Material& material, const Program& program) {
  auto& v = materials[{&material, &program}];
  if (!v) v = std::make_unique<MaterialValues>(program.id, material);
  return *v;
}

// Interleaves position, normal, uv and color into one buffer and records the layout in a vertex
// array. The mesh needs a normal and a uv for each vertex, and only the triangles of index 0 are
// uploaded.
std::pair<GLuint, GLsizei> BareGlFrame::State::Upload(const Mesh& mesh) {
  auto found = meshes.find(&mesh);
  if (found != meshes.end()) return found->second;
  std::vector<float> data;
  for (size_t i = 0; i < mesh.vertices().size(); ++i) {
    const Vector3 p = mesh.vertices()[i], n = mesh.normals()[i];
    const Vector2 uv = mesh.uv()[i];
    // Twelve floats per vertex. The last four are a constant white for attribute 3, the location
    // that particles use for their own color.
    data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, 1.f, 1.f, 1.f, 1.f});
  }
  const auto& indices = mesh.GetTriangles(0);
  GLuint vao = 0, vbo = 0, ebo = 0;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ebo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  // The element buffer binding is stored in the bound vertex array, which is why the draws only
  // have to bind the array and can pass a null index pointer.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  const GLint sizes[4] = {3, 3, 2, 4};
  // The sizes 3, 3, 2, 4 give byte offsets 0, 12, 24 and 32 within a stride of 48.
  size_t offset = 0;
  for (GLuint a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, 12 * sizeof(float),
                          reinterpret_cast<const void*>(offset));
    offset += static_cast<size_t>(sizes[a]) * sizeof(float);
  }
  glBindVertexArray(0);
  vaos.push_back(vao);
  buffers.insert(buffers.end(), {vbo, ebo});
  return meshes[&mesh] = {vao, static_cast<GLsizei>(indices.size())};
}

// Sets what stays the same for all draws of one program in one pass. The program must already be
// in use, since the values go to the current one.
void BareGlFrame::State::FrameUniforms(const Program& p, const View& view, bool shadowed, float time) const {
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  // A uniform a program does not use has location -1, which GL ignores.
  glUniformMatrix4fv(p.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  glUniform3f(p.lightDir, lightDir.x, lightDir.y, lightDir.z);
  glUniform3f(p.lightColor, lightColor.r, lightColor.g, lightColor.b);
  glUniform3f(p.ambientSky, ambientSky.r, ambientSky.g, ambientSky.b);
  glUniform3f(p.ambientGround, ambientGround.r, ambientGround.g, ambientGround.b);
  glUniform3f(p.viewPos, view.position.x, view.position.y, view.position.z);
  glUniform1f(p.time, time);
  glUniform1i(p.hasShadow, shadowed ? 1 : 0);
  glUniform1i(p.shadowMap, kShadowUnit);
  if (p.viewportSize >= 0)
    glUniform2f(p.viewportSize, static_cast<float>(view.width), static_cast<float>(view.height));
}

// Switches program and material only when they differ from the previous item, so a list grouped by
// both needs few state changes. An ungrouped list would still draw correctly, only with more
// calls.
void BareGlFrame::State::DrawList(const std::vector<DrawItem>& draws, const View& view, bool shadowed,
                                  float time) const {
  const Program* program = nullptr;
  const MaterialValues* material = nullptr;
  for (const DrawItem& d : draws) {
    if (d.program != program) {
      program = d.program;
      // Uniform values belong to a program, so a program switch forgets the last material and
      // forces the next Apply.
      material = nullptr;
      glUseProgram(program->id);
      FrameUniforms(*program, view, shadowed, time);
    }
    if (d.material != material) {
      material = d.material;
      material->Apply();
    }
    glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(d.model));
    if (program->normalMatrix >= 0)
      glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(d.normalMatrix));
    glBindVertexArray(d.vao);
    glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT, nullptr);
  }
}

// Turns each particle into a camera-facing quad on the CPU and draws one batch per system. Depth
// testing stays on but writes are off, so meshes hide particles while particles do not hide each
// other. Face culling is left off afterwards; Draw enables it again at its start.
void BareGlFrame::State::DrawParticles(const View& view, const Camera& camera, float time) {
  const Quaternion rotation = camera.transform()->rotation();
  // The camera's own right and up axes in world space. Quads spanned by them lie parallel to the
  // image plane.
  const Vector3 right = rotation * Vector3(1, 0, 0), up = rotation * Vector3(0, 1, 0);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
  for (const Particles& p : particles) {
    quads.clear();
    for (const auto& particle : p.system->particles()) {
      const Vector3 c = p.system->WorldPosition(particle);
      // Half the size goes to each side of the center: a particle of size 2 reaches one unit along
      // right and one along up in both directions.
      const Vector3 r = right * (particle.size * 0.5f), u = up * (particle.size * 0.5f);
      const Color color = particle.color;
      // Two triangles that share the diagonal from lower left to upper right, written as six full
      // vertices because the draw uses no index buffer.
      quads.insert(quads.end(), {{c - r - u, {0, 0}, color},
                                 {c + r - u, {1, 0}, color},
                                 {c + r + u, {1, 1}, color},
                                 {c - r - u, {0, 0}, color},
                                 {c + r + u, {1, 1}, color},
                                 {c - r + u, {0, 1}, color}});
    }
    // Additive blending gives the same sum in any order. Ordinary alpha blending depends on the
    // order, which is why the systems are sorted far to near in the constructor.
    if (p.additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(p.program->id);
    FrameUniforms(*p.program, view, false, time);
    p.material->Apply();
    // Respecifying the whole buffer gives each system its own storage, so data from a draw that is
    // still pending is not overwritten. A system without particles ends in a draw of zero
    // vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(ParticleVertex)),
                 quads.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size()));
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Gathers everything Draw replays. It throws when a camera, the drops or the combine plane is
// missing, when a program does not link, or when a checked framebuffer is incomplete.
BareGlFrame::BareGlFrame(Scene& scene, int shadowMapSize)
    : state_(std::make_unique<State>(scene, shadowMapSize)) {
  State& s = *state_;
  const auto& render = scene.System<RenderSystem>();
  s.ambientSky = render.ambientSky;
  s.ambientGround = render.ambientGround;
  // The ScreenMatchedCamera test has to come first: the drop camera renders to a target texture
  // too, so the second test alone would take it for the preview. If several cameras match one
  // role, the last one found wins.
  for (const Camera* camera : scene.FindObjectsOfType<Camera>())
    (camera->GetComponent<ScreenMatchedCamera>() ? s.dropCamera
     : camera->targetTexture                     ? s.previewCamera
                                                 : s.mainCamera) = camera;
  if (!s.mainCamera || !s.previewCamera || !s.dropCamera)
    throw std::runtime_error("bare loop: the scene needs a main, a preview and a drop camera");
  // Only the first light counts. With no light in the scene, at(0) throws std::out_of_range.
  const Light* light = scene.FindObjectsOfType<Light>().at(0);
  s.lightDir = glm::normalize(light->transform()->forward());
  // Intensity is multiplied into the color once, so the shaders receive a single value: red 0.5 at
  // intensity 2 is sent as 1.0.
  s.lightColor = Color(light->color.r * light->intensity, light->color.g * light->intensity,
                       light->color.b * light->intensity);
  s.shadowProgram = std::make_unique<Program>(Compile(GlShaders::Shadow()));
  s.backgroundProgram = std::make_unique<Program>(Compile(GlShaders::Background()));
  s.screenProgram = std::make_unique<Program>(Compile(GlShaders::Screen()));

  // Draw lists in the order a hand-written loop would keep: by program, by material, front to back.
  Bounds casterBounds, previewCasterBounds;
  bool anyCaster = false, anyPreviewCaster = false;
  for (const MeshRenderer* renderer : scene.FindObjectsOfType<MeshRenderer>()) {
    const Material& material = *renderer->sharedMaterials()[0];
    if (material.shader()->kind() == ShaderKind::WaterDropField) {
      // The first drop supplies the mesh, bounds and material for all of them. Later drops add
      // only their matrix, since one instanced draw has to share the rest.
      if (s.dropModels.empty()) {
        s.dropCount = static_cast<GLsizei>(renderer->drawnMesh()->GetTriangles(0).size());
        s.dropBoundsMin = renderer->drawnMesh()->bounds().min();
        s.dropBoundsMax = renderer->drawnMesh()->bounds().max();
        s.dropVao = s.Upload(*renderer->drawnMesh()).first;
        s.dropProgram =
            std::make_unique<Program>(Compile(GlShaders::ForInstancedMesh(ShaderKind::WaterDropField)));
        s.dropValues = &s.Values(material, *s.dropProgram);
      }
      s.dropModels.push_back(renderer->transform()->localToWorldMatrix());
      continue;
    }
    const bool combine = material.shader()->kind() == ShaderKind::WaterCombine;
    // The combine program is compiled at the first combine renderer and kept outside meshPrograms,
    // because its pass in Draw needs to reach it directly.
    const Program& program =
        combine ? *(s.combineProgram ? s.combineProgram
                                     : s.combineProgram = std::make_unique<Program>(
                                           Compile(GlShaders::ForMesh(ShaderKind::WaterCombine))))
                : s.MeshProgram(material.shader()->kind());
    const auto [vao, count] = s.Upload(*renderer->drawnMesh());
    const Matrix4 model = renderer->transform()->localToWorldMatrix();
    // Turns the layer index into a mask bit, so layer 3 becomes 8 and can be tested against a
    // camera's culling mask.
    const uint32_t layer = 1u << renderer->gameObject()->layer();
    const Vector3 center = renderer->bounds().center;
    // Appends one draw as seen by the given camera. The inverse transpose keeps normals
    // perpendicular to surfaces under uneven scale: stretching x by 2 scales the normal's x by
    // 0.5. Depth is the distance of the bounds' center along the camera's forward axis, negative
    // behind it.
    auto add = [&](std::vector<DrawItem>& list, const Camera& camera) {
      const Vector3 eye = camera.transform()->position();
      list.push_back({vao, count, &program, &s.Values(material, program), model,
                      glm::inverseTranspose(glm::mat3(model)),
                      glm::dot(center - eye, camera.transform()->forward())});
    };
    // The combine plane skips the culling masks, the main list and shadow casting, because it is
    // drawn blended after the opaque meshes.
    if (combine) {
      add(s.combineDraws, *s.mainCamera);
      continue;
    }
    if (s.mainCamera->cullingMask & layer) {
      add(s.mainDraws, *s.mainCamera);
      // Only casters that the main camera's mask includes go into the shadow map. Casters seen by
      // the preview just grow a box for the coverage test below.
      if (renderer->castShadows) {
        add(s.casters, *s.mainCamera);
        // The first caster replaces the box and later ones grow it, so the default-constructed box
        // never counts toward the result.
        if (anyCaster)
          casterBounds.Encapsulate(renderer->bounds());
        else
          casterBounds = renderer->bounds();
        anyCaster = true;
      }
    }
    if (s.previewCamera->cullingMask & layer) {
      add(s.previewDraws, *s.previewCamera);
      if (renderer->castShadows) {
        if (anyPreviewCaster)
          previewCasterBounds.Encapsulate(renderer->bounds());
        else
          previewCasterBounds = renderer->bounds();
        anyPreviewCaster = true;
      }
    }
  }
  // The preview shares the map when its casters are in it, as the renderer's does.
  s.previewShadowed = anyPreviewCaster && anyCaster &&
                      glm::all(glm::lessThanEqual(casterBounds.min(), previewCasterBounds.min())) &&
                      glm::all(glm::lessThanEqual(previewCasterBounds.max(), casterBounds.max()));
  for (auto* list : {&s.mainDraws, &s.previewDraws})
    std::sort(list->begin(), list->end(), [](const DrawItem& a, const DrawItem& b) {
      // Comparing addresses serves only to put equal programs and materials next to each other for
      // DrawList; the order between groups has no meaning. Within a group, nearer items come first
      // so the depth test can reject more hidden pixels.
      if (a.program != b.program) return a.program < b.program;
      if (a.material != b.material) return a.material < b.material;
      return a.depth < b.depth;
    });

  // The same light frame as the renderer's: an orthographic box around the casters.
  const float radius = std::max(glm::length(casterBounds.extents), 0.5f);
  // lookAt needs an up vector that is not parallel to the view direction, so a nearly vertical
  // light switches from y to z.
  const Vector3 up = std::abs(s.lightDir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  s.lightViewProjection =
      glm::ortho(-radius, radius, -radius, radius, 0.01f, radius * 4.f) *
      glm::lookAt(casterBounds.center - s.lightDir * radius * 2.f, casterBounds.center, up);

  const Vector3 eye = s.mainCamera->transform()->position();
  std::vector<std::pair<float, const ParticleSystem*>> byDepth;
  for (const ParticleSystem* ps : scene.FindObjectsOfType<ParticleSystem>())
    byDepth.emplace_back(glm::dot(ps->bounds().center - eye, s.mainCamera->transform()->forward()), ps);
  // Far systems come first so that nearer ones blend over them. The order is fixed here and does
  // not follow later camera or particle movement.
  std::sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [depth, ps] : byDepth) {
    const Material& material = *ps->sharedMaterials()[0];
    const Program& program = s.ParticleProgram(material.shader()->kind());
    s.particles.push_back(
        {ps, &program, &s.Values(material, program), material.blendMode() == BlendMode::Additive});
  }

  // Holds no attributes. The background draw reads no vertex data, but a core profile still
  // requires a bound vertex array.
  glGenVertexArrays(1, &s.emptyVao);
  glGenVertexArrays(1, &s.particleVao);
  glGenBuffers(1, &s.particleVbo);
  glBindVertexArray(s.particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.particleVbo);
  // Location 1 is skipped because particles carry no normal; uv and color keep the locations 2 and
  // 3 that Upload gives meshes. Each pointer call captures the buffer bound at that moment, so
  // particleVbo has to be bound first.
  for (auto [location, size, offset] : {std::tuple{0u, 3, offsetof(ParticleVertex, position)},
                                        std::tuple{2u, 2, offsetof(ParticleVertex, uv)},
                                        std::tuple{3u, 4, offsetof(ParticleVertex, color)}}) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex),
                          reinterpret_cast<const void*>(offset));
  }
  glBindVertexArray(0);

  glGenTextures(1, &s.shadowTexture);
  glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowMapSize, shadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_FLOAT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With comparison on, a shadow sampler returns the result of the test instead of the stored
  // depth. It passes when the reference depth is less than or equal to the stored one, meaning
  // nothing closer to the light was drawn there.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &s.shadowFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, s.shadowTexture, 0);
  // This framebuffer has depth only, so color drawing and reading are switched off to match its
  // missing color attachment.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);

  s.previewWidth = s.previewCamera->targetTexture->width();
  s.previewHeight = s.previewCamera->targetTexture->height();
  s.previewBackground = s.previewCamera->backgroundColor;
  s.mainBackground = s.mainCamera->backgroundColor;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // Asks for four samples but never more than the driver allows: a limit of 8 gives 4, a limit of
  // 2 gives 2. Color and depth must use the same count for the framebuffer to be complete.
  const GLsizei samples = std::min(4, static_cast<int>(maxSamples));
  glGenTextures(1, &s.previewTexture);
  glBindTexture(GL_TEXTURE_2D, s.previewTexture);
  // The default minifying filter expects mipmaps. Only level 0 exists here, so the texture would
  // be incomplete for sampling without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, s.previewWidth, s.previewHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  glGenFramebuffers(1, &s.previewFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.previewFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.previewTexture, 0);
  glGenRenderbuffers(1, &s.previewColor);
  glBindRenderbuffer(GL_RENDERBUFFER, s.previewColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, s.previewWidth, s.previewHeight);
  glGenRenderbuffers(1, &s.previewDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, s.previewDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, s.previewWidth,
                                   s.previewHeight);
  glGenFramebuffers(1, &s.previewMsaaFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, s.previewMsaaFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.previewColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, s.previewDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("bare loop: the preview target is incomplete");
  // Has to run after the renderer loop, which fills dropModels, dropVao and combineProgram. It
  // leaves its own framebuffer bound, so the default one is restored afterwards.
  s.MakeDrops();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Adds the per-instance matrices to the drop mesh's vertex array, then creates the drop field
// target and the canvas vertex array.
void BareGlFrame::State::MakeDrops() {
  if (dropModels.empty() || !combineProgram)
    throw std::runtime_error("bare loop: the scene needs drops and a combine plane");
  glGenBuffers(1, &instanceVbo);
  glBindVertexArray(dropVao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dropModels.size() * sizeof(Matrix4)),
               dropModels.data(), GL_STATIC_DRAW);
  // A matrix attribute takes one location per column, so it fills 4 to 7, after the four that
  // Upload uses. Column 3 starts at byte 48 of each 64-byte matrix.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(4 + column);
    glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
                          reinterpret_cast<const void*>(column * sizeof(glm::vec4)));
    // A divisor of 1 advances the matrix once per instance instead of once per vertex.
    glVertexAttribDivisor(4 + column, 1);
  }
  glBindVertexArray(0);
  buffers.push_back(instanceVbo);

  dropWidth = dropCamera->targetTexture->width();
  dropHeight = dropCamera->targetTexture->height();
  glGenTextures(1, &dropTexture);
  glBindTexture(GL_TEXTURE_2D, dropTexture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Half-float channels let the additive drop colors sum past 1 without clamping. The pixel type
  // argument has no effect here because no data is passed.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, dropWidth, dropHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenRenderbuffers(1, &dropDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, dropDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, dropWidth, dropHeight);
  glGenFramebuffers(1, &dropFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, dropFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, dropTexture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, dropDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("bare loop: the drop field is incomplete");

  glGenVertexArrays(1, &screenVao);
  glGenBuffers(1, &screenVbo);
  glBindVertexArray(screenVao);
  glBindBuffer(GL_ARRAY_BUFFER, screenVbo);
  for (auto [location, size, offset] :
       {std::tuple{0u, 2, offsetof(ScreenVertex, position)}, std::tuple{1u, 2, offsetof(ScreenVertex, uv)},
        std::tuple{2u, 4, offsetof(ScreenVertex, color)}}) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(ScreenVertex),
                          reinterpret_cast<const void*>(offset));
  }
  glBindVertexArray(0);
}

// Draws all drops into the field in one instanced call, then restores the blend, depth and culling
// state that the screen pass relies on.
void BareGlFrame::State::DrawDrops(float time) {
  glBindFramebuffer(GL_FRAMEBUFFER, dropFbo);
  glViewport(0, 0, dropWidth, dropHeight);
  glClearColor(0.f, 0.f, 0.f, 0.f);
  // The clear has to come before depth writes are turned off, because glClear obeys the depth
  // mask.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Color is summed while alpha keeps the maximum. Two overlapping drops with red 0.2 and 0.5 and
  // alpha 0.3 and 0.7 leave red 0.7 and alpha 0.7.
  glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
  glBlendFunc(GL_ONE, GL_ONE);
  glUseProgram(dropProgram->id);
  const View view{dropCamera->projectionMatrix() * dropCamera->worldToCameraMatrix(),
                  dropCamera->transform()->position(), dropWidth, dropHeight};
  FrameUniforms(*dropProgram, view, false, time);
  dropValues->Apply();
  glUniform3f(dropProgram->boundsMin, dropBoundsMin.x, dropBoundsMin.y, dropBoundsMin.z);
  glUniform3f(dropProgram->boundsMax, dropBoundsMax.x, dropBoundsMax.y, dropBoundsMax.z);
  glBindVertexArray(dropVao);
  glDrawElementsInstanced(GL_TRIANGLES, dropCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(dropModels.size()));
  // The other passes set only blend factors, never the equation, so a leftover GL_MAX would change
  // how their alpha blends.
  glBlendEquation(GL_FUNC_ADD);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Returns the GL texture for a canvas texture, uploading only when it is new or its version has
// changed. The filter is read during upload as well, so changing it alone, without a new version,
// has no effect.
GLuint BareGlFrame::State::ScreenTexture(const Texture& texture) {
  // A new map entry starts as zeros, and name 0 is never a generated texture, so it marks one that
  // still has to be created.
  auto& [name, version] = screenTextures[texture.id()];
  if (name && version == texture.version()) return name;
  if (!name) glGenTextures(1, &name);
  version = texture.version();
  glBindTexture(GL_TEXTURE_2D, name);
  const GLint filter = texture.linearFilter ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.pixels().data());
  return name;
}

// Draws commands strictly in list order with no depth test, so later ones cover earlier ones.
// Vertices are streamed through one shared buffer, with one draw per command.
void BareGlFrame::State::DrawScreenLists(const std::vector<ScreenDrawList>& lists, int width, int height) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(screenProgram->id);
  glUniform2f(screenProgram->screenSize, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(screenProgram->texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(screenVao);
  glBindBuffer(GL_ARRAY_BUFFER, screenVbo);
  for (const ScreenDrawList& list : lists)
    for (const ScreenDrawCommand& command : list.commands) {
      if (command.vertices.empty() || !command.texture) continue;  // the bench's canvas is all textured
      if (command.hasClip) {
        glEnable(GL_SCISSOR_TEST);
        // glScissor rejects negative sizes, so an inverted clip becomes empty: a minimum of 50 and
        // a maximum of 40 give width 0, and nothing is drawn.
        const Vector2 size = glm::max(command.clipMax - command.clipMin, Vector2(0.f));
        glScissor(static_cast<GLint>(command.clipMin.x), static_cast<GLint>(command.clipMin.y),
                  static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
      } else {
        // Scissor state carries over from the previous command, so a command without a clip has to
        // switch it off.
        glDisable(GL_SCISSOR_TEST);
      }
      glBindTexture(GL_TEXTURE_2D, ScreenTexture(*command.texture));
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(command.vertices.size() * sizeof(ScreenVertex)),
                   command.vertices.data(), GL_STREAM_DRAW);
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(command.vertices.size()));
    }
  // The scissor test also limits glClear, so leaving it on would restrict the clears of the next
  // frame.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

// Frees the GL objects, since neither State nor Program does it. GL ignores names that are 0.
BareGlFrame::~BareGlFrame() {
  State& s = *state_;
  glDeleteVertexArrays(static_cast<GLsizei>(s.vaos.size()), s.vaos.data());
  glDeleteBuffers(static_cast<GLsizei>(s.buffers.size()), s.buffers.data());
  glDeleteVertexArrays(1, &s.particleVao);
  glDeleteVertexArrays(1, &s.emptyVao);
  glDeleteBuffers(1, &s.particleVbo);
  glDeleteVertexArrays(1, &s.screenVao);
  glDeleteBuffers(1, &s.screenVbo);
  for (auto& [id, texture] : s.screenTextures) glDeleteTextures(1, &texture.first);
  for (GLuint fbo : {s.shadowFbo, s.previewFbo, s.previewMsaaFbo, s.dropFbo}) glDeleteFramebuffers(1, &fbo);
  for (GLuint texture : {s.shadowTexture, s.previewTexture, s.dropTexture}) glDeleteTextures(1, &texture);
  for (GLuint rb : {s.previewColor, s.previewDepth, s.dropDepth}) glDeleteRenderbuffers(1, &rb);
  for (auto* programs : {&s.meshPrograms, &s.particlePrograms})
    for (auto& [kind, p] : *programs) glDeleteProgram(p->id);
  // These pointers are dereferenced unchecked. The destructor runs only after a completed
  // constructor, and that one throws when the drop or combine program was never made.
  for (const auto* p :
       {&s.shadowProgram, &s.backgroundProgram, &s.dropProgram, &s.combineProgram, &s.screenProgram})
    glDeleteProgram((*p)->id);
}

// Sets its basic GL state anew each frame, because the particle and canvas passes at the end leave
// face culling off.
void BareGlFrame::Draw(int screenWidth, int screenHeight, float time,
                       const std::vector<ScreenDrawList>& screenLists) {
  State& s = *state_;
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Depth writes have to be on before the depth clears below, or those would leave the old values
  // in place.
  glDepthMask(GL_TRUE);

  // One shadow map for the frame, drawn double-sided like the renderer's, before any camera.
  glBindFramebuffer(GL_FRAMEBUFFER, s.shadowFbo);
  glViewport(0, 0, s.shadowMapSize, s.shadowMapSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, so that lit surfaces do not fail the
  // comparison against themselves.
  glPolygonOffset(1.5f, 3.f);
  glUseProgram(s.shadowProgram->id);
  glUniformMatrix4fv(s.shadowProgram->lightViewProjection, 1, GL_FALSE,
                     glm::value_ptr(s.lightViewProjection));
  // Each caster uses only its geometry and model matrix here; the program and material in the item
  // are ignored.
  for (const DrawItem& d : s.casters) {
    glUniformMatrix4fv(s.shadowProgram->model, 1, GL_FALSE, glm::value_ptr(d.model));
    glBindVertexArray(d.vao);
    glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);

  // The preview camera, sharing the map when it covers the preview's casters.
  const auto viewOf = [](const Camera& camera, int width, int height) {
    return View{camera.projectionMatrix() * camera.worldToCameraMatrix(), camera.transform()->position(),
                width, height};
  };
  glBindFramebuffer(GL_FRAMEBUFFER, s.previewMsaaFbo);
  glViewport(0, 0, s.previewWidth, s.previewHeight);
  glClearColor(s.previewBackground.r, s.previewBackground.g, s.previewBackground.b, s.previewBackground.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Stays bound to its unit for the preview, the main meshes and the combine plane, since later
  // passes bind their textures to other units.
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, s.shadowTexture);
  s.DrawList(s.previewDraws, viewOf(*s.previewCamera, s.previewWidth, s.previewHeight), s.previewShadowed,
             time);
  // Resolves the multisampled image into the plain texture. Source and destination rectangles must
  // have the same size for such a resolve.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.previewMsaaFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.previewFbo);
  glBlitFramebuffer(0, 0, s.previewWidth, s.previewHeight, 0, 0, s.previewWidth, s.previewHeight,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  s.DrawDrops(time);

  // The screen: soft background, lit meshes, particles.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenWidth, screenHeight);
  // Color needs no clear because the background is drawn first. Disabling the depth test also
  // stops depth writes, so the background leaves the cleared depth untouched.
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glUseProgram(s.backgroundProgram->id);
  const Color& bg = s.mainBackground;
  glUniform4f(s.backgroundProgram->background, bg.r, bg.g, bg.b, bg.a);
  // Width over height, so 1920 by 1080 gives about 1.78. The height must not be zero.
  glUniform1f(s.backgroundProgram->aspect,
              static_cast<float>(screenWidth) / static_cast<float>(screenHeight));
  glBindVertexArray(s.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glEnable(GL_DEPTH_TEST);
  const View view = viewOf(*s.mainCamera, screenWidth, screenHeight);
  // Shadows are always on here because the light's box was fitted to the main camera's casters.
  s.DrawList(s.mainDraws, view, true, time);
  // The combine plane: alpha over the meshes, at the drops' depth, reading the field at its pixel.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // The plane is tested against the meshes but writes no depth, so it cannot hide the particles
  // drawn after it.
  glDepthMask(GL_FALSE);
  // Must be the unit that MaterialValues stored for samplers, or the combine program would read
  // some other texture.
  glActiveTexture(GL_TEXTURE0 + kMaterialUnit);
  glBindTexture(GL_TEXTURE_2D, s.dropTexture);
  glUseProgram(s.combineProgram->id);
  s.FrameUniforms(*s.combineProgram, view, true, time);
  for (const DrawItem& d : s.combineDraws) {
    d.material->Apply();
    // Has to follow Apply, which writes the recorded 0 to this uniform and would otherwise turn
    // the texture off.
    glUniform1i(s.combineProgram->hasMainTex, 1);
    glUniformMatrix4fv(s.combineProgram->model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(s.combineProgram->normalMatrix, 1, GL_FALSE, glm::value_ptr(d.normalMatrix));
    glBindVertexArray(d.vao);
    glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT, nullptr);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  s.DrawParticles(view, *s.mainCamera, time);
  // Comes last so the canvas lies on top of the whole scene.
  s.DrawScreenLists(screenLists, screenWidth, screenHeight);
}

}  // namespace hs
