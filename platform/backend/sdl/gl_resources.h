#pragma once
// GPU copies of the engine's CPU media, and the quad stream sprites (and later the UI) draw
// through.
//
// Caches are keyed by the address of the shared asset and hold a weak_ptr to it: an entry whose
// asset died is stale even if a new asset later lands at the same address. A texture or mesh is
// uploaded again only when its `version` differs from the uploaded one, which is how per-frame
// vertex changes (the squished slime) and painted textures reach the screen.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/sdl/gl_api.h"
#include "platform/render/media.h"

namespace eng::sdl {

// The one vertex layout of every program: position, normal, uv, colour.
struct GpuVertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
  float r, g, b, a;
};

// Points attribute 0..3 of the bound VAO at GpuVertex data in the bound array buffer.
void setVertexLayout();

struct UploadStats {
  int meshUploads = 0;
  int textureUploads = 0;
  int textureRowUploads = 0;  // of those, the ones that sent only the changed rows
};

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture showing `texture` now (uploading it first if new or changed); a plain white
  // texture for null or malformed pixel data.
  GLuint get(const std::shared_ptr<Texture>& texture, UploadStats& stats);
  GLuint white() const { return white_; }
  // Frees the GL textures of assets that no longer exist.
  void sweep();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture> owner;
    GLuint id = 0;
    uint64_t version = 0;
    int width = 0, height = 0;
    bool smooth = true, mipmaps = true, repeat = false;
  };
  std::unordered_map<const Texture*, Entry> entries_;
  GLuint white_ = 0;
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  bool valid = false;  // false: empty or malformed (an index past the vertices); not drawn
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // `coarse`: draw the mesh's coarse triangles (Mesh::coarseIndices) when it has them. The index
  // list is checked and sent again only when the triangles, the vertex count or that choice
  // changed; a vertex move (markVerticesDirty) sends the vertices alone.
  const GpuMesh& get(const std::shared_ptr<Mesh>& mesh, UploadStats& stats, bool coarse = false);
  void sweep();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Mesh> owner;
    GpuMesh gpu;
    uint64_t version = 0;
    uint64_t topologyVersion = 0;
    const std::vector<uint32_t>* chosen = nullptr;        // the list asked for last
    const std::vector<uint32_t>* drawnIndices = nullptr;  // the list the index buffer holds
    size_t drawnVertices = 0;                             // the vertex count it was checked against
    std::vector<uint32_t> used;      // coarse: the mesh vertex behind each uploaded vertex
    std::vector<uint32_t> remapped;  // coarse: the triangles in the uploaded numbering
    size_t vertexCapacity = 0, indexCapacity = 0;
  };
  void upload(const Mesh& mesh, Entry& e, bool coarse);
  std::unordered_map<const Mesh*, Entry> entries_;
  std::vector<GpuVertex> scratch_;
  std::vector<Vec3> scratchNormals_;
};

// Quads written on the CPU each frame (already in the space the pass draws in), uploaded once
// and drawn in runs. The 3D sprite queue and the UI overlay both use it.
class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  void clear() { vertices_.clear(); }
  // Corners in drawing order (lower-left, lower-right, upper-right, upper-left) with their
  // texture coordinates; returns the quad's index.
  int add(const Vec3 corners[4], const Vec2 uvs[4], Color color);
  // The same with a colour per corner (trails fading along their length).
  int add(const Vec3 corners[4], const Vec2 uvs[4], const Color colors[4]);
  int quadCount() const { return int(vertices_.size() / 4); }
  // Sends the quads added since clear() to the GPU; call once before drawing them.
  void upload();
  // Draws quads [first, first + count) with the program and texture already bound.
  void draw(int first, int count);

 private:
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  size_t vboCapacity_ = 0;
  int iboQuads_ = 0;
  std::vector<GpuVertex> vertices_;
};

}  // namespace eng::sdl
