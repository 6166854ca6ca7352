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

// Glossy jelly. What makes it read as slime rather than plastic:
//  - a soft body: diffuse light wraps past the shadow line, as light scatters inside the jelly,
//    and the shadow side stays luminous and saturated instead of going grey;
//  - colour deepens where the surface faces the viewer (the thick middle) and thins to a
//    lighter tint towards the edges;
//  - a hint of light through the surface: light from behind glows in the body colour where the
//    view looks towards the light through a thin edge;
//  - a small, very sharp specular highlight with a faint halo and a dimmer second glint from a
//    fill light, as on a wet surface;
//  - a soft rim: the sky reflected at grazing angles, like a wet skin.
constexpr const char* kSlime = R"(
vec3 saturated(vec3 c, float amount) {
  float luma = dot(c, vec3(0.299, 0.587, 0.114));
  return clamp(mix(vec3(luma), c, amount), 0.0, 1.0);
}
void main() {
  vec4 tex = mainTexel();
  vec3 base = tex.rgb * uColor.rgb * vColor.rgb;
  vec3 N = surfaceNormal();
  vec3 V = viewDir();
  vec3 L = normalize(-uLightDir);
  float ndv = clamp(dot(N, V), 0.0, 1.0);
  float ndl = dot(N, L);

  float wrap = 0.7;
  float diffuse = clamp((ndl + wrap) / (1.0 + wrap), 0.0, 1.0);
  vec3 rich = saturated(base, 1.35);
  vec3 body = mix(mix(base, vec3(1.0), 0.12 * uTranslucency), rich * mix(vec3(1.0), rich, 0.25),
                  uTranslucency * ndv);
  vec3 innerGlow = rich * (1.0 - diffuse) * uTranslucency * 0.55;

  vec3 scatterDir = normalize(L + N * 0.5);
  float through = pow(clamp(dot(V, -scatterDir), 0.0, 1.0), 2.5) * uTranslucency;
  float edgeGlow = pow(1.0 - ndv, 2.0) * uTranslucency * 0.3;

  vec3 H = normalize(L + V);
  float ndh = clamp(dot(N, H), 0.0, 1.0);
  float shininess = mix(48.0, 1200.0, uGloss);
  float lit = smoothstep(-0.05, 0.15, ndl);
  float highlight = (pow(ndh, shininess) * (1.2 + 2.5 * uGloss) + pow(ndh, shininess * 0.08) * 0.22 * uGloss) * lit;
  // A second, dimmer glint from a fill light low on the other side: wet toys catch two.
  vec3 F = normalize(vec3(-L.x, -0.25 * L.y, L.z));
  float ndhF = clamp(dot(N, normalize(F + V)), 0.0, 1.0);
  highlight += pow(ndhF, shininess * 0.5) * 0.6 * uGloss;

  float fresnel = pow(1.0 - ndv, 2.5);
  vec3 R = reflect(-V, N);
  vec3 rim = mix(hemisphere(R.y), vec3(1.0), 0.35) * fresnel * uRim;

  vec3 color = body * (hemisphere(N.y) * 0.42 + uLightColor * diffuse * 0.68)
             + innerGlow
             + rich * uLightColor * (through * 0.9 + edgeGlow)
             + rim * 0.7
             + uLightColor * highlight;
  fragColor = vec4(color, uColor.a * tex.a * vColor.a);
}
)";

// The same jelly for renderers that draw on the processor (render_quality.h), in two halves.
// Everything that varies slowly over the surface is worked per vertex: the wrapped diffuse and
// the ambient, how deep the colour runs, the inner glow, the light through the edges and the
// rim, and the half vectors of both glints. Per pixel stay the picture (so its pattern and
// glitter stay sharp), the colour mixing that needs it, and the two wet highlights, which are
// too sharp to interpolate: one log2 serves the highlight and its halo. The result follows the
// formula of kSlime term by term.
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
out vec3 vHalf;      // towards the key light's highlight
out vec3 vHalfFill;  // towards the fill light's glint
out vec3 vLight;     // ambient and wrapped diffuse on the body colour
out vec3 vGlow;      // carried in the rich colour: inner glow, light through the edges
out vec3 vRim;
out float vDepth;    // how far the colour deepens (translucency x facing)
out float vLit;      // the highlight's fade at the shadow line
vec3 hemisphere(float up) { return mix(uAmbientGround, uAmbientSky, clamp(up * 0.5 + 0.5, 0.0, 1.0)); }
void main() {
  vec4 world = place();
  vec3 V = uOrtho == 1 ? -uCameraForward : normalize(uCameraPos - world.xyz);
  vec3 N = dot(vNormal, vNormal) < 1e-10 ? V : normalize(vNormal);
  vec3 L = normalize(-uLightDir);
  float ndv = clamp(dot(N, V), 0.0, 1.0);
  float ndl = dot(N, L);
  float diffuse = clamp((ndl + 0.7) / 1.7, 0.0, 1.0);
  vec3 scatterDir = normalize(L + N * 0.5);
  float through = pow(clamp(dot(V, -scatterDir), 0.0, 1.0), 2.5) * uTranslucency;
  float edgeGlow = (1.0 - ndv) * (1.0 - ndv) * uTranslucency * 0.3;
  float fresnel = pow(1.0 - ndv, 2.5);
  vec3 R = reflect(-V, N);
  vLight = hemisphere(N.y) * 0.42 + uLightColor * diffuse * 0.68;
  vGlow = vec3((1.0 - diffuse) * uTranslucency * 0.55) + uLightColor * (through * 0.9 + edgeGlow);
  vRim = mix(hemisphere(R.y), vec3(1.0), 0.35) * fresnel * uRim * 0.7;
  vDepth = uTranslucency * ndv;
  vLit = smoothstep(-0.05, 0.15, ndl);
  vHalf = normalize(L + V);
  vHalfFill = normalize(normalize(vec3(-L.x, -0.25 * L.y, L.z)) + V);
}
)";

constexpr const char* kSlimeLight = R"(
in vec3 vHalf;
in vec3 vHalfFill;
in vec3 vLight;
in vec3 vGlow;
in vec3 vRim;
in float vDepth;
in float vLit;
void main() {
  vec4 tex = mainTexel();
  vec3 base = tex.rgb * uColor.rgb * vColor.rgb;
  float luma = dot(base, vec3(0.299, 0.587, 0.114));
  vec3 rich = clamp(mix(vec3(luma), base, 1.35), 0.0, 1.0);
  vec3 body = mix(mix(base, vec3(1.0), 0.12 * uTranslucency), rich * mix(vec3(1.0), rich, 0.25), vDepth);

  vec3 N = normalize(vNormal);
  float shininess = mix(48.0, 1200.0, uGloss);
  float lg = log2(max(dot(N, normalize(vHalf)), 1e-6));
  float lgF = log2(max(dot(N, normalize(vHalfFill)), 1e-6));
  float highlight = (exp2(lg * shininess) * (1.2 + 2.5 * uGloss) + exp2(lg * shininess * 0.08) * 0.22 * uGloss) * vLit
                  + exp2(lgF * shininess * 0.5) * 0.6 * uGloss;
  vec3 color = body * vLight + rich * vGlow + vRim + uLightColor * highlight;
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
  GLuint vs = compile(GL_VERTEX_SHADER,
                      {kGlslHeader, kVertexHead, which == Program::SlimeLight ? kSlimeLightVertex : kVertex}, error);
  if (!vs) return p;
  GLuint fs = compile(GL_FRAGMENT_SHADER, {kGlslHeader, kFragmentHead, fragmentBody(which)}, error);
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
