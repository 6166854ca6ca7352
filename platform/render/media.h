#pragma once
// Shared media: textures, sprites, materials, meshes and sound clips. Content code makes them
// (procedurally) and registers them by asset name in Resources; components hold shared_ptrs.
// Pixel and vertex data live on the CPU; a backend uploads whatever changed, told by `version`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/vec.h"

namespace eng {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, row 0 at the BOTTOM (texture space)
  uint64_t version = 1;       // bump after changing pixels so the renderer re-uploads
  bool smooth = true;         // linear filtering
  bool repeat = false;        // wrap instead of clamp
  // Smooth textures are also filtered through a mipmap chain, rebuilt whole on every upload.
  // Off for textures changed every frame (paint), where the rebuild would cost more than the
  // upload and the texture is seldom drawn much smaller than its size.
  bool mipmaps = true;

  // Rows [dirtyRowsBegin, dirtyRowsEnd) hold every pixel changed by the latest version bump when
  // that bump came from markRowsDirty (dirtyRowsVersion == version): a renderer that holds the
  // version just before may upload only those rows. Any other bump means "everything changed".
  uint64_t dirtyRowsVersion = 0;
  int dirtyRowsBegin = 0;
  int dirtyRowsEnd = 0;

  static std::shared_ptr<Texture> make(std::string name, int w, int h, Color fill = Color::white());
  void markDirty() { ++version; }
  void markRowsDirty(int begin, int end) {
    ++version;
    dirtyRowsVersion = version;
    dirtyRowsBegin = begin;
    dirtyRowsEnd = end;
  }
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
};

// A picture: a rectangle of a texture (the whole texture by default).
struct Sprite {
  std::string name;  // the asset name; game code compares it (decorations are stored by it)
  std::shared_ptr<Texture> texture;
  Rect rect{};       // in texture pixels; empty = whole texture
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  // Nine-slice margins in texture pixels (left, bottom, right, top): a Sliced UI image keeps
  // these corners at their size and stretches the middle. All zero: drawn whole.
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
  bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }

  static std::shared_ptr<Sprite> fromTexture(std::string name, std::shared_ptr<Texture> tex);
  Rect pixelRect() const;
  Vec2 worldSize() const { Rect r = pixelRect(); return {r.w / pixelsPerUnit, r.h / pixelsPerUnit}; }
};

enum class ShaderKind { Slime, Lit, Unlit, Sprite, Particle };

struct Material {
  std::string name;
  ShaderKind shader = ShaderKind::Slime;
  Color color = Color::white();
  std::shared_ptr<Texture> mainTexture;
  Vec2 textureScale{1, 1};
  Vec2 textureOffset{};
  float glossiness = 0.85f;
  float rim = 0.5f;
  float translucency = 0.35f;

  std::shared_ptr<Material> copy() const { return std::make_shared<Material>(*this); }
};

struct Bounds {
  Vec3 center{};
  Vec3 extents{};
  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
};

struct Mesh {
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  std::vector<Color> colors;      // optional per-vertex colour
  std::vector<uint32_t> indices;  // triangles
  uint64_t version = 1;           // bumped by every change (per-frame upload)
  uint64_t topologyVersion = 1;   // bumped when the triangles may have changed
  // Fewer, larger triangles over a subset of the same vertices (a subdivided mesh one step
  // less subdivided), for a renderer that must draw fewer triangles: it follows every vertex
  // move, having no vertices of its own. Shared by copies; ignored once the topology changes.
  struct Coarse {
    std::vector<uint32_t> indices;
    uint64_t topologyVersion = 0;  // the mesh's triangles these belong with
  };
  std::shared_ptr<const Coarse> coarse;

  // Anything may have changed, the triangles too.
  void markDirty() {
    ++version;
    ++topologyVersion;
  }
  // Only per-vertex data changed (positions, normals, uv, colours), not the index list: what was
  // built from the triangles (a collision tree's structure, an index buffer) still holds.
  void markVerticesDirty() { ++version; }
  // The coarse triangles when they still belong with this mesh's triangles, else null.
  const std::vector<uint32_t>* coarseIndices() const {
    return coarse && coarse->topologyVersion == topologyVersion ? &coarse->indices : nullptr;
  }
  void recalculateNormals();
  Bounds bounds() const;
  std::shared_ptr<Mesh> copy() const { return std::make_shared<Mesh>(*this); }
};

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;  // interleaved
  double length() const {
    return sampleRate > 0 && channels > 0 ? double(samples.size()) / (sampleRate * channels) : 0.0;
  }
};

}  // namespace eng
