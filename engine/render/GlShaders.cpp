/*
 * Assembles the GLSL text for mesh, dynamic, shadow, background and screen drawing, and hands it
 * back as pairs of vertex and fragment source; nothing here calls GL or keeps state. Shader bodies
 * are string constants without a version line, and Plain or Lit puts one in front, Lit adding the
 * shared lighting block too. ForMesh and ForDynamic pick the pair for a ShaderKind, and
 * ForInstancedMesh reworks ForMesh's result through a preprocessor define. The two stages of a
 * pair meet by name, so an output renamed in a vertex body must be renamed in each fragment body
 * paired with it.
 */
#include "engine/render/GlShaders.h"

namespace hs::GlShaders {
namespace {

// GLSL wants the version directive ahead of everything but blanks and comments, so this must stay
// the first piece of each source. ForInstancedMesh also uses its length as an insertion point,
// which is why it ends in a newline: the define that follows needs a line of its own.
const char* kVersion = "#version 330 core\n";

// HS_INSTANCED: one draw for many copies of a mesh, each with its model matrix as an attribute.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
#ifdef HS_INSTANCED
layout(location = 4) in mat4 aModel;
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;  // inverse transpose of uModel's upper 3 x 3, from the CPU once per draw
#endif
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vLightClip;
out vec3 vLocalPos;
out float vModelScale;  // length of the model's x axis
void main() {
#ifdef HS_INSTANCED
  mat4 model = aModel;
  mat3 normalMatrix = transpose(inverse(mat3(aModel)));
#else
  mat4 model = uModel;
  mat3 normalMatrix = uNormalMatrix;
#endif
  vLocalPos = aPosition;
  vec4 world = model * vec4(aPosition, 1.0);
  vWorldPos = world.xyz;
  vNormal = normalMatrix * aNormal;
  vUV = aUV;
  vColor = aColor;
  vModelScale = length(model[0].xyz);
  vLightClip = uLightViewProjection * world;
  gl_Position = uViewProjection * world;
}
)";

// Shared lighting: a warm hemisphere ambient, a banded key light with soft PCF shadows, and rim.
const char* kLighting = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vLightClip;
out vec4 fragColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uViewPos;
uniform float uTime;
uniform int uHasShadow;
uniform sampler2DShadow uShadowMap;
uniform mat4 uModel;

float ShadowFactor(vec3 n) {
  if (uHasShadow == 0) return 1.0;
  vec3 p = vLightClip.xyz / vLightClip.w * 0.5 + 0.5;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  float bias = 0.0015 + 0.003 * (1.0 - abs(dot(n, -uLightDir)));
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel * 1.5, p.z - bias));
  return mix(0.35, 1.0, sum / 9.0);
}

vec3 Ambient(vec3 n) { return mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5); }

// Two soft bands keep the toon look while still reading the form.
vec3 ToonLit(vec3 base, vec3 n, vec3 v, float shadow, float specularWeight) {
  vec3 l = -uLightDir;
  float ndl = dot(n, l);
  float key = smoothstep(-0.02, 0.10, ndl) * 0.7 + smoothstep(0.45, 0.60, ndl) * 0.3;
  key *= shadow;
  vec3 h = normalize(l + v);
  float specular = smoothstep(0.6, 0.7, pow(max(dot(n, h), 0.0), 90.0)) * shadow * specularWeight;
  float rim = smoothstep(0.55, 0.95, 1.0 - max(dot(n, v), 0.0)) * (0.25 + 0.5 * max(ndl, 0.0));
  return base * (Ambient(n) * 0.8 + uLightColor * key * 0.8) + uLightColor * specular * 0.35 + base * uLightColor * rim * 0.35;
}

// Leaves colours below 0.8 alone and rolls brighter ones off towards 1, so glows keep their hue
// instead of clipping flat.
vec3 SoftClip(vec3 c) {
  vec3 over = max(c - 0.8, 0.0);
  return min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
}
)";

// Needs Lit, since its inputs, fragColor, ShadowFactor, ToonLit and SoftClip all come from
// kLighting. The effects are layered in order: lit metal, heat, glow, then the moving shine band,
// so heat dims the shading and reflection but not the later two. At heat 0 the heat layer adds
// nothing; at 0.35 the metal keeps 56% of its colour and the heat colour comes in at about 78%;
// from 0.7 the metal is down to 12%. SoftClip must stay last, because the added layers can pass 1.
// Alpha is written as 1 whatever _Color.a holds.
const char* kToonMetalFragment = R"(
uniform vec4 _Color;
uniform float _HeatingPerone;
uniform float _GlowPerone;
uniform float _ShiningPerone;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uViewPos - vWorldPos);
  float shadow = ShadowFactor(n);
  vec3 base = _Color.rgb;
  vec3 color = ToonLit(base, n, v, shadow, 0.9);
  // A fake warm environment in the reflection makes metal read as metal without a probe.
  vec3 r = reflect(-v, n);
  vec3 env = mix(vec3(0.22, 0.12, 0.07), vec3(1.0, 0.78, 0.52), smoothstep(-0.3, 0.7, r.y));
  color += base * env * 0.22;
  float fresnel = pow(1.0 - max(dot(n, v), 0.0), 2.0);

  // Heat: the metal darkens and glows from deep red through orange to yellow-white.
  float heat = clamp(_HeatingPerone, 0.0, 1.0);
  vec3 heatColor = mix(vec3(0.5, 0.03, 0.0), vec3(1.0, 0.36, 0.04), smoothstep(0.2, 0.7, heat));
  heatColor = mix(heatColor, vec3(1.0, 0.7, 0.22), smoothstep(0.8, 1.0, heat));
  // Hot metal loses its own shading to the glow, which is brightest facing the viewer.
  float facing = max(dot(n, v), 0.0);
  float flicker = 0.92 + 0.08 * sin(uTime * 7.0 + vWorldPos.x * 5.0 + vWorldPos.z * 3.0);
  color = mix(color, color * 0.12, smoothstep(0.0, 0.7, heat)) + heatColor * smoothstep(0.0, 0.5, heat) * (0.75 + 0.25 * facing) * flicker;

  // Finished glow: a bright fresnel aura of the metal's own colour with a slow shimmer.
  float glow = clamp(_GlowPerone, 0.0, 1.0);
  float shimmer = 0.75 + 0.25 * sin(uTime * 2.5 + dot(vWorldPos, vec3(2.0, 3.0, 1.0)));
  color += base * glow * (0.12 + 0.7 * fresnel) * shimmer;
  color = mix(color, color * (base + 0.35), glow * 0.3);

  float band = smoothstep(0.92, 1.0, sin(dot(vWorldPos, vec3(0.7, 1.2, 0.0)) * 2.0 - uTime * 4.0));
  color += vec3(1.0, 0.95, 0.85) * band * clamp(_ShiningPerone, 0.0, 1.0) * 0.6;
  fragColor = vec4(SoftClip(color), 1.0);
}
)";

// Needs Lit, like the metal shader. _UseUVColorPerone at 0 gives _MainColor times _Color and
// ignores both texture and vertex colour; at 1 those two replace _MainColor, with white standing
// in when uHas_MainTex is 0. _LightObject equal to 1 skips ToonLit, so such an object takes
// neither shading nor shadow. The wrong tint comes after emission, so it covers a glow as well: at
// full strength 35% of the colour stays under a red that pulses between 0.4 and 1.0 of its
// brightness. The shine band is added later and is not tinted.
const char* kToonFragment = R"(
uniform vec4 _Color;
uniform vec4 _MainColor;
uniform sampler2D _MainTex;
uniform int uHas_MainTex;
uniform float _UseUVColorPerone;
uniform int _Emission;
uniform float _EmissionPerone;
uniform float _EmissionIntensity;
uniform vec4 _EmissionColor;
uniform float _WrongEffectPerone;
uniform int _LightObject;
uniform float _ShiningPerone;
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uViewPos - vWorldPos);
  vec3 uvColor = (uHas_MainTex != 0 ? texture(_MainTex, vUV).rgb : vec3(1.0)) * vColor.rgb;
  vec3 base = mix(_MainColor.rgb, uvColor, clamp(_UseUVColorPerone, 0.0, 1.0)) * _Color.rgb;
  vec3 color = _LightObject == 1 ? base * 1.15 : ToonLit(base, n, v, ShadowFactor(n), 0.35);
  if (_Emission == 1) color += _EmissionColor.rgb * clamp(_EmissionPerone, 0.0, 1.0) * _EmissionIntensity;
  float wrong = clamp(_WrongEffectPerone, 0.0, 1.0);
  color = mix(color, vec3(1.0, 0.12, 0.08) * (0.7 + 0.3 * sin(uTime * 14.0)), wrong * 0.65);
  float band = smoothstep(0.92, 1.0, sin(dot(vWorldPos, vec3(0.7, 1.2, 0.0)) * 2.0 - uTime * 4.0));
  color += vec3(1.0, 0.95, 0.85) * band * clamp(_ShiningPerone, 0.0, 1.0) * 0.6;
  fragColor = vec4(SoftClip(color), 1.0);
}
)";

// Cut at the fill height (in the object's local height, measured from its world origin); back
// faces seen through the cut show as the flat surface, so the liquid looks solid.
const char* kLiquidFragment = R"(
uniform vec4 _Color;
uniform vec4 _TopColor;
uniform float _FillPerone;
uniform float _FillMinLocalPos;
uniform float _FillMaxLocalPos;
uniform float _WobbleX;
uniform float _WobbleZ;
uniform float _HeatingPerone;
void main() {
  vec3 origin = uModel[3].xyz;
  vec3 d = vWorldPos - origin;
  float height = d.y + d.x * _WobbleX * 10.0 + d.z * _WobbleZ * 10.0;
  float level = mix(_FillMinLocalPos, _FillMaxLocalPos, clamp(_FillPerone, 0.0, 1.0));
  if (_FillPerone <= 0.0 || height > level) discard;
  vec3 v = normalize(uViewPos - vWorldPos);
  float heat = clamp(_HeatingPerone, 0.0, 1.0);
  vec3 glow = mix(vec3(0.0), vec3(1.0, 0.45, 0.08), heat);
  if (!gl_FrontFacing) {
    float ripple = 0.04 * sin(uTime * 3.0 + d.x * 9.0) * sin(uTime * 2.3 + d.z * 7.0);
    fragColor = vec4(SoftClip(_TopColor.rgb * (1.0 + ripple) + glow * 0.3), 1.0);
    return;
  }
  vec3 n = normalize(vNormal);
  vec3 color = ToonLit(_Color.rgb, n, v, ShadowFactor(n), 0.6) + glow * 0.5;
  fragColor = vec4(SoftClip(color), 1.0);
}
)";

// Fills from the bottom of the mesh's bounds to the top, whatever its shape and uv.
const char* kFillBarFragment = R"(
in vec3 vNormal;
in vec3 vLocalPos;
out vec4 fragColor;
uniform vec3 uBoundsMin;
uniform vec3 uBoundsMax;
uniform float _FillPerone;
uniform vec4 _CompleteColor;
uniform vec4 _InCompleteColor;
void main() {
  float height = (vLocalPos.y - uBoundsMin.y) / max(uBoundsMax.y - uBoundsMin.y, 1e-5);
  float fill = clamp(_FillPerone, 0.0, 1.0);
  float filled = step(height, fill) * step(0.001, fill);
  vec3 color = mix(_InCompleteColor.rgb, _CompleteColor.rgb, filled);
  // A bright band at the fill line and gentle shading keep the bar readable as an object.
  color += vec3(0.3) * filled * smoothstep(0.04, 0.0, fill - height);
  color *= 0.75 + 0.25 * max(normalize(vNormal).y, 0.0) + 0.1;
  fragColor = vec4(min(color, vec3(1.0)), 1.0);
}
)";

// The product of material colour, texture and vertex colour, alpha included, where the toon
// shaders write alpha 1. It takes no light, shadow or SoftClip, so a product above 1 is cut off
// flat by a normalized target. The inputs are declared here because it goes through Plain, and
// their names and types must match kMeshVertex's outputs.
const char* kUnlitMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vLightClip;
out vec4 fragColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform int uHas_MainTex;
void main() {
  vec4 tex = uHas_MainTex != 0 ? texture(_MainTex, vUV) : vec4(1.0);
  fragColor = _Color * tex * vColor;
}
)";

// A water drop's disc adds a smooth bump of field, 1 at its centre and 0 at its rim; the sum of
// overlapping discs is what the combine plane thresholds. Alpha keeps one minus the window depth of
// the nearest drop (a MAX blend over a target cleared to 0): perspective depths crowd near 1, where
// a half float would keep them to a quarter of a unit at the bench's distance, and one minus them
// lies near 0, where it is fine. The depth is of a ball of the disc's radius, at its front: the flat
// disc through a resting drop's centre dips into the bench under it, and would lose the puddle's
// near edge there.
const char* kWaterDropFieldFragment = R"(
in vec3 vWorldPos;
in vec2 vUV;
in float vModelScale;
out vec4 fragColor;
uniform mat4 uViewProjection;
uniform vec3 uViewPos;
uniform vec3 uBoundsMin;
uniform vec3 uBoundsMax;
uniform float _FieldStrength;
void main() {
  vec2 q = vUV * 2.0 - 1.0;
  float r2 = dot(q, q);
  if (r2 >= 1.0) discard;
  float f = (1.0 - r2) * (1.0 - r2) * _FieldStrength;
  float radius = 0.5 * (uBoundsMax.x - uBoundsMin.x) * vModelScale;
  vec3 front = vWorldPos + normalize(uViewPos - vWorldPos) * radius * sqrt(1.0 - r2);
  vec4 clip = uViewProjection * vec4(front, 1.0);
  fragColor = vec4(vec3(f), 0.5 - 0.5 * clip.z / clip.w);
}
)";

// Reads the drops' summed field at this screen pixel and shows liquid where it passes the
// threshold, at the nearest drop's depth there (at the plane's own with _DropDepth 0). The field's slope
// stands in for a surface normal, so merged drops shade as one rounded pool: brighter where thick, a darker
// rim where it thins out, a moving glint.
const char* kWaterCombineFragment = R"(
uniform sampler2D _MainTex;
uniform int uHas_MainTex;
uniform vec4 _Color;
uniform vec4 _TopColor;
uniform float _Threshold;
uniform float _EdgeSoftness;
uniform float _DropDepth;
uniform vec2 uViewportSize;
float Field(vec2 uv) {
  vec3 c = texture(_MainTex, uv).rgb;
  return max(c.r, max(c.g, c.b));
}
// The nearest of the four texels around uv, unfiltered: on a puddle's rim filtering would blend
// a drop's depth with the empty texel beside it, as would a multisampled edge already resolved.
// 1 where no drop drew.
float NearestDepth(vec2 uv) {
  ivec2 size = textureSize(_MainTex, 0);
  ivec2 corner = ivec2(floor(uv * vec2(size) - 0.5));
  float nearest = 0.0;
  for (int y = 0; y <= 1; ++y)
    for (int x = 0; x <= 1; ++x)
      nearest = max(nearest, texelFetch(_MainTex, clamp(corner + ivec2(x, y), ivec2(0), size - 1), 0).a);
  return 1.0 - nearest;
}
// The surface rounds off near the edge and is level inside, so the slope stops growing a little
// above the threshold however high piled drops raise the field.
float Height(vec2 uv) { return min(Field(uv), _Threshold + 0.3); }
void main() {
  if (uHas_MainTex == 0) discard;
  vec2 uv = gl_FragCoord.xy / uViewportSize;
  float f = Field(uv);
  float alpha = smoothstep(_Threshold - _EdgeSoftness, _Threshold + _EdgeSoftness, f);
  if (alpha <= 0.002) discard;
  float depth = NearestDepth(uv);
  if (depth >= 1.0) discard;
  gl_FragDepth = _DropDepth > 0.5 ? depth : gl_FragCoord.z;
  vec2 px = 2.0 / uViewportSize;
  float dx = Height(uv + vec2(px.x, 0.0)) - Height(uv - vec2(px.x, 0.0));
  float dy = Height(uv + vec2(0.0, px.y)) - Height(uv - vec2(0.0, px.y));
  vec3 n = normalize(vec3(-dx * 5.0, -dy * 5.0, 1.0));
  vec3 l = normalize(vec3(-0.45, 0.6, 0.65));
  float diffuse = max(dot(n, l), 0.0);
  float specular = pow(max(dot(reflect(-l, n), vec3(0.0, 0.0, 1.0)), 0.0), 24.0);
  float thick = smoothstep(_Threshold, _Threshold + 0.45, f);
  float flow = 0.5 + 0.5 * sin(uTime * 2.2 + gl_FragCoord.x * 0.045 + gl_FragCoord.y * 0.03) *
                         sin(uTime * 1.3 - gl_FragCoord.y * 0.02);
  vec3 base = mix(_Color.rgb, _TopColor.rgb, 0.15 + 0.55 * thick * (0.6 + 0.4 * flow));
  vec3 color = base * (0.6 + 0.5 * diffuse) + vec3(1.0, 0.9, 0.7) * specular * 0.45;
  color *= mix(0.6, 1.0, smoothstep(_Threshold, _Threshold + 0.1, f));
  fragColor = vec4(SoftClip(color), alpha * _Color.a);
}
)";

// Applies no model matrix, so positions must already be in world space when they are put in the
// buffer. Location 1 is left out on purpose of numbering: UV and colour sit at 2 and 3 as in
// kMeshVertex, and there is no normal, which rules out the lit fragment bodies for this vertex
// stage.
const char* kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The same product as kUnlitMeshFragment, but it asks for just the two outputs that kDynamicVertex
// writes. With uHas_MainTex at 0 the texture counts as white, leaving _Color times the vertex
// colour.
const char* kDynamicUnlitFragment = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform vec4 _Color;
uniform vec4 _MainColor;
uniform sampler2D _MainTex;
uniform int uHas_MainTex;
void main() {
  vec4 tex = uHas_MainTex != 0 ? texture(_MainTex, vUV) : vec4(1.0);
  fragColor = _Color * tex * vColor;
}
)";

const char* kTwoColorLineFragment = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform vec4 _LineColor1;
uniform vec4 _LineColor2;
void main() {
  vec4 color = mix(_LineColor1, _LineColor2, smoothstep(0.42, 0.58, vUV.y)) * vColor;
  float edge = smoothstep(0.0, 0.12, vUV.y) * smoothstep(1.0, 0.88, vUV.y);
  fragColor = vec4(color.rgb, color.a * edge);
}
)";

// Without a texture a particle is a soft round blob, bright in the middle.
const char* kParticleFragment = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform int uHas_MainTex;
void main() {
  vec4 shape;
  if (uHas_MainTex != 0) {
    shape = texture(_MainTex, vUV);
  } else {
    float r = length(vUV * 2.0 - 1.0);
    float a = smoothstep(1.0, 0.0, r);
    shape = vec4(vec3(1.0), a * a);
  }
  fragColor = shape * vColor * _Color;
}
)";

// Must place a vertex exactly where kMeshVertex's vLightClip does, with the same uModel and
// uLightViewProjection. ShadowFactor compares that position's depth with the one stored from here,
// and a change to one side alone would shift shadows or make surfaces shadow themselves. There is
// no HS_INSTANCED branch, so one draw places one copy.
const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

// Depth is written by the fixed pipeline from gl_Position, so the body has nothing to do. It also
// discards nothing: a mesh drawn with this pair fills the map with its whole shape, even if its
// visible shader cuts part of it away, as the liquid one does above its fill level.
const char* kShadowFragment = R"(
void main() {}
)";

// Makes one triangle larger than the screen from gl_VertexID alone, so a draw needs three vertices
// and no attribute data, though a core profile still wants a vertex array bound. IDs 0, 1 and 2
// give p of (0,0), (2,0) and (0,2), which become the corners (-1,-1), (3,-1) and (-1,3); the
// visible part has vUV from 0 to 1. A z of 1 lies on the far plane, so a strict less-than depth
// test against a buffer cleared to 1 would reject it.
const char* kBackgroundVertex = R"(
out vec2 vUV;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Lighter above, darker below, a warm glow low in the middle and a soft vignette.
const char* kBackgroundFragment = R"(
in vec2 vUV;
out vec4 fragColor;
uniform vec4 uBackground;
uniform float uAspect;
void main() {
  vec3 base = uBackground.rgb;
  vec3 color = mix(base * 0.55, base * 1.25 + vec3(0.02, 0.015, 0.01), smoothstep(0.0, 1.0, vUV.y));
  vec2 c = (vUV - vec2(0.5, 0.38)) * vec2(uAspect, 1.0);
  color += vec3(0.30, 0.14, 0.05) * exp(-dot(c, c) * 5.0) * 0.6;
  vec2 q = vUV - 0.5;
  color *= 1.0 - dot(q, q) * 0.9;
  fragColor = vec4(color, 1.0);
}
)";

// Maps positions given in uScreenSize's units, origin at the bottom left and y up, to clip space:
// with a size of 540 x 960, (270,480) lands at the centre (0,0) and (540,960) at the top right
// (1,1). Attribute numbers differ from the mesh shaders, with UV at 1 and colour at 2, so a vertex
// layout set up for meshes cannot be reused. Everything gets the same depth, so depth cannot sort
// overlapping shapes.
const char* kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Has no uHas_ switch as the mesh shaders do: the texture is read for each fragment, so a shape of
// plain colour needs a white texture bound.
const char* kScreenFragment = R"(
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTexture;
void main() { fragColor = texture(uTexture, vUV) * vColor; }
)";

// kLighting has to come before the body, since GLSL needs names declared before use. A body passed
// here must not declare again what the block already has, such as vNormal, fragColor, uTime or
// uModel, or it will not compile.
std::string Lit(const char* body) { return std::string(kVersion) + kLighting + body; }
// Serves vertex bodies and fragment bodies that declare all their own inputs, outputs and
// uniforms; one that calls ToonLit or SoftClip has to go through Lit instead.
std::string Plain(const char* body) { return std::string(kVersion) + body; }

}  // namespace

// Pairs one shared vertex stage with a fragment body per kind, so a change to kMeshVertex reaches
// all of them. Whether a body goes through Lit or Plain follows from what it declares itself, and
// swapping the two breaks compilation.
Source ForMesh(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::ToonMetal: return {Plain(kMeshVertex), Lit(kToonMetalFragment)};
    case ShaderKind::Toon: return {Plain(kMeshVertex), Lit(kToonFragment)};
    case ShaderKind::Liquid: return {Plain(kMeshVertex), Lit(kLiquidFragment)};
    case ShaderKind::FillBar: return {Plain(kMeshVertex), Plain(kFillBarFragment)};
    // On a mesh these kinds lose their special look, which lives in ForDynamic's fragments, and
    // draw as plain unlit. Both particle kinds share one source, so additive drawing cannot come
    // from the shader and has to be set as blend state.
    case ShaderKind::TwoColorLine:
    case ShaderKind::Unlit:
    case ShaderKind::Particle:
    case ShaderKind::ParticleAdditive: return {Plain(kMeshVertex), Plain(kUnlitMeshFragment)};
    case ShaderKind::WaterDropField: return {Plain(kMeshVertex), Plain(kWaterDropFieldFragment)};
    // Does not call ToonLit, but takes fragColor, uTime and SoftClip from the lighting block,
    // hence Lit.
    case ShaderKind::WaterCombine: return {Plain(kMeshVertex), Lit(kWaterCombineFragment)};
  }
  // Reached just for a value outside the cases above, which then draws unlit. With no default
  // label in the switch, compilers that check enum switches can warn when a new kind is left out.
  return {Plain(kMeshVertex), Plain(kUnlitMeshFragment)};
}

// ForInstancedMesh accepts any kind, so this is the place that says which ones suit it. Before
// adding one, check its fragment body for uModel: that stays a single uniform and does not follow
// the copies, so the liquid shader, which takes its origin from uModel, would measure each copy
// from the same point. The water drop avoids this by getting its scale through vModelScale.
bool HasInstancedVariant(ShaderKind kind) { return kind == ShaderKind::WaterDropField; }

// Changes the vertex source alone; the fragment is ForMesh's own. In the result the model matrix
// is an attribute filling locations 4 to 7, one per column, and uModel and uNormalMatrix are gone
// from the vertex stage, which works out the normal matrix itself for each vertex.
Source ForInstancedMesh(ShaderKind kind) {
  Source source = ForMesh(kind);
  // The define has to land after the version line, which must come first, and before the body's
  // first #ifdef. kVersion's length is exactly that spot, as Plain puts it at the front.
  source.vertex.insert(std::string(kVersion).size(), "#define HS_INSTANCED\n");
  return source;
}

// For geometry already in world space and without normals. The choice differs from ForMesh: lines
// and particles get their own look here, while the lit kinds lose theirs.
Source ForDynamic(ShaderKind kind) {
  switch (kind) {
    case ShaderKind::TwoColorLine: return {Plain(kDynamicVertex), Plain(kTwoColorLineFragment)};
    case ShaderKind::Particle:
    case ShaderKind::ParticleAdditive: return {Plain(kDynamicVertex), Plain(kParticleFragment)};
    // Toon, for instance, ends up here as _Color times texture times vertex colour, with no light
    // or shadow, because the vertex stream has no normal to shade by.
    default: return {Plain(kDynamicVertex), Plain(kDynamicUnlitFragment)};
  }
}

// One pair for casters of whatever kind, as just the position matters to the depth map.
Source Shadow() { return {Plain(kShadowVertex), Plain(kShadowFragment)}; }
// Needs uBackground and uAspect set; uAspect stretches the horizontal distance so that the warm
// glow stays round when it holds width over height.
Source Background() { return {Plain(kBackgroundVertex), Plain(kBackgroundFragment)}; }
// Takes the screen vertex layout of position, UV and colour, not the mesh one.
Source Screen() { return {Plain(kScreenVertex), Plain(kScreenFragment)}; }

}  // namespace hs::GlShaders
