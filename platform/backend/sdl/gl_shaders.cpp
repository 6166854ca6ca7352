#include "platform/backend/sdl/gl_shaders.h"

#include <algorithm>
#include <vector>

namespace eng::sdl {

namespace {

// Each program is compiled after kGlslHeader (the version line of the GL it runs on).
// Shared by the vertex programs: the one vertex layout, the transforms, what every fragment
// program reads, and place(), which fills those and gl_Position.
constexpr const char* kVertexHead = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
vec4 place() {
  vec4 world = uModel * vec4(aPos, 1.0);
  vWorldPos = world.xyz;
  vNormal = uNormalMat * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * world;
  return world;
}
)";

constexpr const char* kVertex = R"(
void main() { place(); }
)";

// Shared by the fragment programs: inputs, material and light uniforms, and the view direction.
constexpr const char* kFragmentHead = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform vec4 uTexST;  // xy: texture scale, zw: texture offset
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform int uOrtho;
uniform vec3 uLightDir;  // the direction the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uGloss;
uniform float uRim;
uniform float uTranslucency;
out vec4 fragColor;
vec4 mainTexel() { return texture(uMainTex, vUv * uTexST.xy + uTexST.zw); }
vec3 viewDir() { return uOrtho == 1 ? -uCameraForward : normalize(uCameraPos - vWorldPos); }
vec3 surfaceNormal() {
  vec3 n = vNormal;
  if (dot(n, n) < 1e-10) return viewDir();
  n = normalize(n);
  return gl_FrontFacing ? n : -n;
}
vec3 hemisphere(float up) { return mix(uAmbientGround, uAmbientSky, clamp(up * 0.5 + 0.5, 0.0, 1.0)); }
)";

// Jelly. What makes the slime read as a soft, wet, see-through toy rather than plastic:
//  - a soft body: diffuse light wraps far past the shadow line, as light scatters inside the
//    jelly, and the shade side glows in a saturated tint instead of going grey; light bounced
//    up from the table glows in its underside;
//  - depth: the colour runs deep and saturated where the jelly is thick (the middle, facing
//    the viewer) and thins to a lighter, milkier tint towards the edges;
//  - light through the thin edges: the silhouette glows in the body colour, most where it
//    faces the bright room behind the slime;
//  - wet highlights: a small, very sharp glint with a faint halo, a dimmer glint from a fill
//    light, and the key light's window reflected as a shape with crisp edges. Each follows the
//    surface's normals, which the slime recomputes every frame, so a dent bends the window and
//    a wobble sends the glints sliding;
//  - a soft rim: the surroundings reflected at grazing angles, like a wet skin.
// Both slime programs share these pieces, so the light one (render_quality.h) works the same
// formula: kJelly holds what varies slowly over the surface (the light one works it per
// vertex), kJellyColor what it keeps per pixel.
constexpr const char* kJelly = R"(
// Towards the light behind the slime: the bright room it stands in.
const vec3 kBackLight = vec3(-0.15, 0.62, 0.77);
struct Jelly {
  vec3 light;   // ambient and wrapped diffuse, on the body colour
  vec3 rim;     // the surroundings at grazing angles
  float depth;  // how deep the colour runs (the thick middle)
  float glow;   // light scattered inside: the shade side and the table's bounce
  float edge;   // light through the thin edges
  float lit;    // the key highlights' fade at the shadow line
};
Jelly jelly(vec3 N, vec3 V, vec3 L) {
  Jelly j;
  float ndv = clamp(dot(N, V), 0.0, 1.0);
  float ndl = dot(N, L);
  float diffuse = clamp((ndl + 0.8) / 1.8, 0.0, 1.0);
  float thin = 1.0 - ndv;
  float back = clamp(dot(N, kBackLight) * 0.5 + 0.5, 0.0, 1.0);
  j.light = hemisphere(N.y) * 0.45 + uLightColor * diffuse * 0.62;
  j.depth = uTranslucency * smoothstep(0.05, 0.95, ndv) * 1.6;
  j.glow = ((1.0 - diffuse) * 0.5 + clamp(-N.y, 0.0, 1.0) * 0.3) * uTranslucency;
  j.edge = thin * thin * (0.3 + 0.7 * back) * uTranslucency * 1.5;
  vec3 R = reflect(-V, N);
  j.rim = mix(hemisphere(R.y), vec3(1.0), 0.35) * pow(thin, 2.5) * uRim * 0.6;
  j.lit = smoothstep(-0.05, 0.15, ndl);
  return j;
}
// The key light's frame: R given as (across, up, along) the light's direction L.
vec3 lightFrame(vec3 R, vec3 L) {
  vec3 across = normalize(cross(vec3(0.0, 1.0, 0.0), L));
  return vec3(dot(R, across), dot(R, cross(L, across)), dot(R, L));
}
// The fill light, low on the other side: wet toys catch two glints.
vec3 fillLight(vec3 L) { return normalize(vec3(-L.x, -0.25 * L.y, L.z)); }
)";

constexpr const char* kJellyColor = R"(
vec3 saturated(vec3 c, float amount) {
  float luma = dot(c, vec3(0.299, 0.587, 0.114));
  return clamp(mix(vec3(luma), c, amount), 0.0, 1.0);
}
// The key light's window seen in the reflection: a rounded pane with crisp edges around the
// light's direction; q is the reflected ray in the light's frame (lightFrame).
float pane(vec3 q) {
  vec2 p = q.xy / max(q.z, 0.05);
  vec2 d = abs(p - vec2(0.0, 0.03)) - vec2(0.13, 0.075);
  float box = length(max(d, 0.0)) + min(max(d.x, d.y), 0.0) - 0.05;
  // Brighter towards its upper edge, as a window lit from above.
  float fade = 0.65 + 0.35 * clamp((p.y + 0.1) * 3.5, 0.0, 1.0);
  return (1.0 - smoothstep(-0.015, 0.015, box)) * fade * smoothstep(0.3, 0.6, q.z);
}
// The wet highlights from the cosines to the key and fill half vectors and the reflected ray
// in the key light's frame. One log2 serves a glint and its halo.
float wet(float ndh, float ndhFill, vec3 q, float lit) {
  float shininess = mix(48.0, 1200.0, uGloss);
  float lg = log2(max(ndh, 1e-6));
  float lgF = log2(max(ndhFill, 1e-6));
  float key = exp2(lg * shininess) * (1.2 + 2.5 * uGloss) + exp2(lg * shininess * 0.08) * 0.22 * uGloss;
  return (key + pane(q) * 0.55 * uGloss) * lit + exp2(lgF * shininess * 0.5) * 0.6 * uGloss;
}
vec3 jellyColor(vec3 base, float depth, vec3 light, float glow, float edge, vec3 rim, float highlight) {
  vec3 rich = saturated(base, 1.35);
  vec3 deep = rich * mix(vec3(1.0), rich, 0.5);
  vec3 milky = mix(base, vec3(1.0), 0.22 * uTranslucency);
  vec3 body = mix(milky, deep, clamp(depth, 0.0, 1.0));
  vec3 through = mix(rich, vec3(1.0), 0.3);
  return body * light + rich * glow + through * uLightColor * edge + rim + uLightColor * highlight;
}
)";

constexpr const char* kSlime = R"(
void main() {
  vec4 tex = mainTexel();
  vec3 base = tex.rgb * uColor.rgb * vColor.rgb;
  vec3 N = surfaceNormal();
  vec3 V = viewDir();
  vec3 L = normalize(-uLightDir);
  Jelly j = jelly(N, V, L);
  float highlight = wet(clamp(dot(N, normalize(L + V)), 0.0, 1.0),
                        clamp(dot(N, normalize(fillLight(L) + V)), 0.0, 1.0),
                        lightFrame(reflect(-V, N), L), j.lit);
  vec3 color = jellyColor(base, j.depth, j.light, j.glow, j.edge, j.rim, highlight);
  fragColor = vec4(color, uColor.a * tex.a * vColor.a);
}
)";

// The same jelly for renderers that draw on the processor (render_quality.h), in two halves.
// Everything kJelly works is worked per vertex, with the half vectors of both glints and the
// reflected ray in the key light's frame. Per pixel stay the picture (so its pattern and
// glitter stay sharp), the colour mixing that needs it, and the wet highlights, which are too
// sharp to interpolate: the glints and the window's crisp edge are worked from the
// interpolated vectors. The result follows kSlime's formula term by term.
constexpr const char* kSlimeLightVertex = R"(
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform int uOrtho;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform float uRim;
uniform float uTranslucency;
out vec3 vHalf;      // towards the key light's glint
out vec3 vHalfFill;  // towards the fill light's glint
out vec3 vReflect;   // the reflected view ray in the key light's frame
out vec3 vLight;
out vec3 vRim;
out vec3 vJelly;     // depth, glow, edge
out float vLit;
vec3 hemisphere(float up) { return mix(uAmbientGround, uAmbientSky, clamp(up * 0.5 + 0.5, 0.0, 1.0)); }
)";

constexpr const char* kSlimeLightVertexMain = R"(
void main() {
  vec4 world = place();
  vec3 V = uOrtho == 1 ? -uCameraForward : normalize(uCameraPos - world.xyz);
  vec3 N = dot(vNormal, vNormal) < 1e-10 ? V : normalize(vNormal);
  vec3 L = normalize(-uLightDir);
  Jelly j = jelly(N, V, L);
  vLight = j.light;
  vRim = j.rim;
  vJelly = vec3(j.depth, j.glow, j.edge);
  vLit = j.lit;
  vHalf = normalize(L + V);
  vHalfFill = normalize(fillLight(L) + V);
  vReflect = lightFrame(reflect(-V, N), L);
}
)";

constexpr const char* kSlimeLight = R"(
in vec3 vHalf;
in vec3 vHalfFill;
in vec3 vReflect;
in vec3 vLight;
in vec3 vRim;
in vec3 vJelly;
in float vLit;
void main() {
  vec4 tex = mainTexel();
  vec3 base = tex.rgb * uColor.rgb * vColor.rgb;
  vec3 N = normalize(vNormal);
  float highlight = wet(dot(N, normalize(vHalf)), dot(N, normalize(vHalfFill)), vReflect, vLit);
  vec3 color = jellyColor(base, vJelly.x, vLight, vJelly.y, vJelly.z, vRim, highlight);
  fragColor = vec4(color, uColor.a * tex.a * vColor.a);
}
)";

// Plain lit surfaces (props, toppings in 3D): half-Lambert diffuse under a sky/ground ambient
// and a modest highlight.
constexpr const char* kLit = R"(
void main() {
  vec4 tex = mainTexel();
  vec3 base = tex.rgb * uColor.rgb * vColor.rgb;
  vec3 N = surfaceNormal();
  vec3 V = viewDir();
  vec3 L = normalize(-uLightDir);
  float diffuse = max(dot(N, L), 0.0);
  float highlight = pow(max(dot(N, normalize(L + V)), 0.0), 48.0) * 0.35 * uGloss * step(0.0, dot(N, L));
  vec3 color = base * (hemisphere(N.y) * 0.55 + uLightColor * diffuse * 0.6) + uLightColor * highlight;
  fragColor = vec4(color, uColor.a * tex.a * vColor.a);
}
)";

constexpr const char* kUnlit = R"(
void main() {
  fragColor = mainTexel() * uColor * vColor;
}
)";

// Sprites and particles: picture times tint; fully transparent texels are dropped so they
// never mark the depth buffer.
constexpr const char* kSprite = R"(
void main() {
  vec4 c = mainTexel() * uColor * vColor;
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";

// The kept backdrop's picture, texel for texel.
constexpr const char* kCopy = R"(
void main() { fragColor = texture(uMainTex, vUv); }
)";

// Depth only: the colour is masked off while this draws.
constexpr const char* kDepthOnly = R"(
void main() { fragColor = vec4(0.0); }
)";

GLuint compile(GLenum type, const std::vector<const char*>& parts, std::string* error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, GLsizei(parts.size()), parts.data(), nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    std::string log(size_t(std::max(len, 1)), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    if (error) *error = "shader compile failed: " + log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

const char* fragmentBody(Program which) {
  switch (which) {
    case Program::Slime:
      return kSlime;
    case Program::SlimeLight:
      return kSlimeLight;
    case Program::Lit:
      return kLit;
    case Program::Unlit:
      return kUnlit;
    case Program::Copy:
      return kCopy;
    case Program::DepthOnly:
      return kDepthOnly;
    default:
      return kSprite;
  }
}

}  // namespace

Program programFor(ShaderKind kind, bool lightSlime) {
  switch (kind) {
    case ShaderKind::Slime:
      return lightSlime ? Program::SlimeLight : Program::Slime;
    case ShaderKind::Lit:
      return Program::Lit;
    case ShaderKind::Unlit:
      return Program::Unlit;
    case ShaderKind::Sprite:
    case ShaderKind::Particle:
      return Program::Sprite;
  }
  return Program::Lit;
}

ShaderProgram buildProgram(Program which, std::string* error) {
  ShaderProgram p;
  std::vector<const char*> vertex{kGlslHeader, kVertexHead};
  if (which == Program::SlimeLight)
    vertex.insert(vertex.end(), {kSlimeLightVertex, kJelly, kSlimeLightVertexMain});
  else
    vertex.push_back(kVertex);
  std::vector<const char*> fragment{kGlslHeader, kFragmentHead};
  if (which == Program::Slime) fragment.push_back(kJelly);
  if (which == Program::Slime || which == Program::SlimeLight) fragment.push_back(kJellyColor);
  fragment.push_back(fragmentBody(which));
  GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return p;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return p;
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(id, GL_INFO_LOG_LENGTH, &len);
    std::string log(size_t(std::max(len, 1)), '\0');
    glGetProgramInfoLog(id, len, nullptr, log.data());
    if (error) *error = "shader link failed: " + log;
    glDeleteProgram(id);
    return p;
  }
  p.id = id;
  auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
  p.model = at("uModel");
  p.viewProj = at("uViewProj");
  p.normalMat = at("uNormalMat");
  p.mainTex = at("uMainTex");
  p.color = at("uColor");
  p.texST = at("uTexST");
  p.cameraPos = at("uCameraPos");
  p.cameraForward = at("uCameraForward");
  p.ortho = at("uOrtho");
  p.lightDir = at("uLightDir");
  p.lightColor = at("uLightColor");
  p.ambientSky = at("uAmbientSky");
  p.ambientGround = at("uAmbientGround");
  p.gloss = at("uGloss");
  p.rim = at("uRim");
  p.translucency = at("uTranslucency");
  glUseProgram(id);
  glUniform1i(p.mainTex, 0);
  glUseProgram(0);
  return p;
}

void destroyProgram(ShaderProgram& p) {
  if (p.id) glDeleteProgram(p.id);
  p = {};
}

}  // namespace eng::sdl
