/*
 * Keeps GPU copies of textures and meshes in step with the CPU assets, and streams quads rebuilt
 * on the CPU. Both caches follow one path in get(): look the asset up by address, drop the entry
 * if its owner has died, create GL names if there is no entry, and upload only when the stored
 * version or chosen index list differs. Meshes and quads share one vertex layout, so the same
 * programs can draw either. A quad batch expects clear, add, upload, then draw; quads added after
 * upload() reach the GPU only with the next one. Constructors, uploads and destructors all call
 * GL, so the context must be current for each.
 */
#include "platform/backend/sdl/gl_resources.h"

#include <cstddef>

#include "platform/log/log.h"

namespace eng::sdl {

// The vertex is 12 floats, 48 bytes, with position at byte 0, normal at 12, uv at 24 and colour at
// 32. Each pointer call records the array buffer bound at that moment in the bound VAO, so both
// must be bound first. Later glBufferData calls on that buffer need no new layout call.
void setVertexLayout() {
  const auto stride = GLsizei(sizeof(GpuVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, px)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, nx)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, r)));
}

// ===== textures ====================================================================

TextureCache::TextureCache() {
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glBindTexture(GL_TEXTURE_2D, 0);
}

TextureCache::~TextureCache() {
  for (auto& [k, e] : entries_) glDeleteTextures(1, &e.id);
  glDeleteTextures(1, &white_);
}

// A cache hit binds nothing, while an upload leaves the texture bound to the active unit, so the
// caller has to bind the returned id itself. Version 0 in an entry means nothing was uploaded yet;
// a texture therefore needs a non-zero version to be sent.
GLuint TextureCache::get(const std::shared_ptr<Texture>& tex, UploadStats& stats) {
  if (!tex) return white_;
  if (tex->width <= 0 || tex->height <= 0 ||
      tex->rgba.size() != size_t(tex->width) * size_t(tex->height) * 4) {
    static const Texture* lastWarned = nullptr;
    // Remembers the last texture warned about, so a single bad texture drawn every frame logs once
    // instead of flooding the log.
    if (lastWarned != tex.get()) {
      lastWarned = tex.get();
      log::warning("texture '" + tex->name + "' has " + std::to_string(tex->rgba.size()) + " bytes for " +
                   std::to_string(tex->width) + " x " + std::to_string(tex->height) +
                   " pixels (needs width * height * 4); drawn white");
    }
    return white_;
  }
  auto it = entries_.find(tex.get());
  // Without this, a new texture at a recycled address whose version happened to match would be
  // shown with the dead one's pixels.
  if (it != entries_.end() && it->second.owner.expired()) {
    glDeleteTextures(1, &it->second.id);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    Entry e;
    e.owner = tex;
    glGenTextures(1, &e.id);
    it = entries_.emplace(tex.get(), e).first;
  }
  Entry& e = it->second;
  // Versions alone decide: a changed filter or wrap setting reaches GL only together with a new
  // version.
  if (e.version == tex->version) return e.id;

  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Row 0 of the engine's pixels is the bottom row, as GL expects: no flip.
  const bool sameShape = e.version != 0 && e.width == tex->width && e.height == tex->height;
  // One version behind with the changed rows known (a paint stroke): send only those rows.
  const bool rowsOnly = sameShape && tex->dirtyRowsVersion == tex->version && e.version + 1 == tex->version &&
                        tex->dirtyRowsBegin >= 0 && tex->dirtyRowsBegin < tex->dirtyRowsEnd &&
                        tex->dirtyRowsEnd <= tex->height;
  // For example, with version 7 uploaded, version 8 current and dirty rows 10 to 14, four rows are
  // sent, starting at byte 10 * width * 4. Had version 6 been the uploaded one, the rows changed
  // in version 7 would be lost, so the whole image goes.
  if (rowsOnly) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, tex->dirtyRowsBegin, tex->width,
                    tex->dirtyRowsEnd - tex->dirtyRowsBegin, GL_RGBA, GL_UNSIGNED_BYTE,
                    tex->rgba.data() + size_t(tex->dirtyRowsBegin) * size_t(tex->width) * 4);
    ++stats.textureRowUploads;
  } else if (sameShape)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tex->width, tex->height, GL_RGBA, GL_UNSIGNED_BYTE,
                    tex->rgba.data());
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width, tex->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 tex->rgba.data());
  const bool mipmapped = tex->smooth && tex->mipmaps;
  if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);  // the whole chain, whatever rows changed
  // Filters and wrap belong to the texture object and survive pixel uploads, so they are set only
  // for a new texture or a changed setting. GL's default minifying filter expects mipmaps, which
  // is why an unmipmapped texture needs its own filter set here.
  if (e.version == 0 || e.smooth != tex->smooth || e.mipmaps != tex->mipmaps || e.repeat != tex->repeat) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped     ? GL_LINEAR_MIPMAP_LINEAR
                    : tex->smooth ? GL_LINEAR
                                  : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, tex->smooth ? GL_LINEAR : GL_NEAREST);
    GLint wrap = tex->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }
  e.version = tex->version;
  e.width = tex->width;
  e.height = tex->height;
  e.smooth = tex->smooth;
  e.mipmaps = tex->mipmaps;
  e.repeat = tex->repeat;
  ++stats.textureUploads;
  return e.id;
}

// A dead asset is normally not asked for again, so get() alone would leave its GL texture
// allocated until the cache is destroyed. The name is deleted in the predicate because Entry does
// not free it.
void TextureCache::sweep() {
  std::erase_if(entries_, [](auto& kv) {
    if (!kv.second.owner.expired()) return false;
    glDeleteTextures(1, &kv.second.id);
    return true;
  });
}

// ===== meshes ======================================================================

MeshCache::~MeshCache() {
  for (auto& [k, e] : entries_) {
    glDeleteVertexArrays(1, &e.gpu.vao);
    glDeleteBuffers(1, &e.gpu.vbo);
    glDeleteBuffers(1, &e.gpu.ibo);
  }
}

// The returned reference points into the map and stays valid while other meshes are added, until
// this entry is erased. Asking for the same mesh with the other `coarse` choice may rewrite the
// buffers and counts behind it.
const GpuMesh& MeshCache::get(const std::shared_ptr<Mesh>& mesh, UploadStats& stats, bool coarse) {
  auto it = entries_.find(mesh.get());
  if (it != entries_.end() && it->second.owner.expired()) {
    glDeleteVertexArrays(1, &it->second.gpu.vao);
    glDeleteBuffers(1, &it->second.gpu.vbo);
    glDeleteBuffers(1, &it->second.gpu.ibo);
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    Entry e;
    e.owner = mesh;
    glGenVertexArrays(1, &e.gpu.vao);
    glGenBuffers(1, &e.gpu.vbo);
    glGenBuffers(1, &e.gpu.ibo);
    glBindVertexArray(e.gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
    setVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.ibo);  // recorded in the VAO
    glBindVertexArray(0);
    it = entries_.emplace(mesh.get(), e).first;
  }
  Entry& e = it->second;
  // Falls back to the full list when there are no coarse triangles. Comparing list addresses
  // rather than the flag means such a mesh is not sent again when only the flag changes.
  const std::vector<uint32_t>* drawn = coarse ? mesh->coarseIndices() : nullptr;
  if (!drawn) drawn = &mesh->indices;
  if (e.version != mesh->version || e.chosen != drawn) {
    // `chosen` and the version are recorded even if upload() rejects the mesh, so a malformed one
    // is checked and logged once per change, not on each call.
    e.chosen = drawn;
    upload(*mesh, e, drawn != &mesh->indices);
    e.version = mesh->version;
    ++stats.meshUploads;
  }
  return e.gpu;
}

// Rebuilds the vertices on every call but the indices only when needed. `coarse` may be true only
// when the mesh has a coarse list, as it is dereferenced here.
void MeshCache::upload(const Mesh& m, Entry& e, bool coarse) {
  const size_t n = m.vertices.size();
  const std::vector<uint32_t>& drawn = coarse ? *m.coarseIndices() : m.indices;
  // Must be worked out before the fields below are reset. The vertex count matters because indices
  // checked against 100 vertices may be out of range for 80.
  const bool sameTriangles = e.gpu.valid && e.topologyVersion == m.topologyVersion &&
                             e.drawnIndices == &drawn && e.drawnVertices == n;
  // Cleared up front so that each early return leaves the mesh undrawn and makes the next upload
  // check and send its triangles in full.
  e.gpu.valid = false;
  e.gpu.indexCount = 0;
  e.drawnIndices = nullptr;
  if (n == 0 || drawn.size() < 3) return;
  // Drops a trailing incomplete triangle: 7 indices become 6.
  const size_t triangleIndices = drawn.size() - drawn.size() % 3;
  if (!sameTriangles) {
    for (uint32_t i : drawn)
      if (i >= n) {
        log::error("mesh '" + m.name + "' has index " + std::to_string(i) + " but only " + std::to_string(n) +
                   " vertices; it is not drawn until it is fixed (and marked dirty)");
        return;
      }
    // Coarse triangles use a quarter of the vertices: only those go to the GPU, renumbered in
    // the order first used, so the driver neither copies nor shades the others.
    e.used.clear();
    e.remapped.clear();
    if (coarse) {
      // `slot` maps a mesh vertex to its uploaded number, UINT32_MAX meaning not yet used. Indices
      // 7 2 9, 9 2 4 give used = 7 2 9 4 and remapped = 0 1 2, 2 1 3. Both lists stay in the
      // entry, so a later vertex-only upload can pick the same vertices in the same order.
      std::vector<uint32_t> slot(n, UINT32_MAX);
      e.remapped.resize(triangleIndices);
      for (size_t k = 0; k < triangleIndices; ++k) {
        uint32_t v = drawn[k];
        if (slot[v] == UINT32_MAX) {
          slot[v] = uint32_t(e.used.size());
          e.used.push_back(v);
        }
        e.remapped[k] = slot[v];
      }
    }
  }
  const bool compact = coarse;
  const size_t count = compact ? e.used.size() : n;
  // Missing normals are worked out here rather than drawn black; missing uv and colours default.
  const std::vector<Vec3>* normals = &m.normals;
  if (m.normals.size() != n) {
    // Sums the unnormalized cross products, whose length is twice the triangle's area, so large
    // triangles weigh more in a shared vertex's normal. The full triangles are used even for a
    // coarse draw, keeping its shading close to the full mesh's.
    scratchNormals_.assign(n, Vec3{});
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
      Vec3 fn = cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
      scratchNormals_[a] += fn;
      scratchNormals_[b] += fn;
      scratchNormals_[c] += fn;
    }
    for (Vec3& v : scratchNormals_) v = v.normalized();
    normals = &scratchNormals_;
  }
  const bool hasUv = m.uv.size() == n, hasColor = m.colors.size() == n;
  scratch_.resize(count);
  for (size_t k = 0; k < count; ++k) {
    const size_t i = compact ? e.used[k] : k;
    const Vec3& p = m.vertices[i];
    const Vec3& nn = (*normals)[i];
    Vec2 uv = hasUv ? m.uv[i] : Vec2{};
    Color c = hasColor ? m.colors[i] : Color::white();
    scratch_[k] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
  }
  // Binding the VAO also brings back its index buffer, which the element-array calls below write
  // to.
  glBindVertexArray(e.gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vbo);
  // A mesh that changes keeps its buffers; only a bigger one reallocates.
  if (count > e.vertexCapacity) {
    // The first allocation is hinted as static; a mesh that outgrows its buffer has shown that it
    // changes, so its new storage is hinted as dynamic.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(GpuVertex)), scratch_.data(),
                 e.vertexCapacity ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    e.vertexCapacity = count;
  } else {
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(count * sizeof(GpuVertex)), scratch_.data());
  }
  const uint32_t* indexData = compact ? e.remapped.data() : drawn.data();
  if (sameTriangles) {
    // The triangles are the ones the buffer holds.
  } else if (triangleIndices > e.indexCapacity) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(triangleIndices * sizeof(uint32_t)), indexData,
                 GL_STATIC_DRAW);
    e.indexCapacity = triangleIndices;
  } else {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(triangleIndices * sizeof(uint32_t)), indexData);
  }
  glBindVertexArray(0);
  e.gpu.indexCount = GLsizei(triangleIndices);
  e.gpu.valid = true;
  // Recorded only after everything was sent, so the next call can trust that the index buffer
  // holds this list, checked against `n` vertices.
  e.topologyVersion = m.topologyVersion;
  e.drawnIndices = &drawn;
  e.drawnVertices = n;
}

void MeshCache::sweep() {
  std::erase_if(entries_, [](auto& kv) {
    if (!kv.second.owner.expired()) return false;
    glDeleteVertexArrays(1, &kv.second.gpu.vao);
    glDeleteBuffers(1, &kv.second.gpu.vbo);
    glDeleteBuffers(1, &kv.second.gpu.ibo);
    return true;
  });
}

// ===== quad stream =================================================================

QuadBatch::QuadBatch() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  setVertexLayout();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

// The index is taken before the corners are pushed, so it is the `first` to pass to draw(). The
// normal is fixed at (0, 0, -1), whatever way the corners face.
int QuadBatch::add(const Vec3 corners[4], const Vec2 uvs[4], Color c) {
  int index = quadCount();
  for (int i = 0; i < 4; ++i)
    vertices_.push_back(
        {corners[i].x, corners[i].y, corners[i].z, 0, 0, -1, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a});
  return index;
}

int QuadBatch::add(const Vec3 corners[4], const Vec2 uvs[4], const Color colors[4]) {
  int index = quadCount();
  for (int i = 0; i < 4; ++i) {
    const Color& c = colors[i];
    vertices_.push_back(
        {corners[i].x, corners[i].y, corners[i].z, 0, 0, -1, uvs[i].x, uvs[i].y, c.r, c.g, c.b, c.a});
  }
  return index;
}

// With no quads added the buffers are left as they were, so there is nothing new to draw.
void QuadBatch::upload() {
  if (vertices_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t bytes = vertices_.size() * sizeof(GpuVertex);
  // New storage every time (the old is the driver's until the draws that read it are done):
  // the sprites, each effect and the UI all stream through quad batches within one frame, and
  // writing into storage a queued draw still reads makes a driver finish everything queued
  // first, which on a software renderer stops the main thread until the 3D scene is drawn.
  if (bytes > vboCapacity_) vboCapacity_ = bytes * 2;
  // Ten quads are 40 vertices, 1920 bytes, so a first upload reserves 3840. The capacity does not
  // shrink, and smaller batches later get storage of that same size.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vboCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
  // The index pattern does not depend on the vertices, so it is rebuilt only when a batch outgrows
  // it, with room for twice the quads. Quad 1 gets 4 5 6 and 4 6 7, two triangles sharing the
  // diagonal from its first to its third corner.
  if (quadCount() > iboQuads_) {
    iboQuads_ = quadCount() * 2;
    std::vector<uint32_t> idx;
    idx.reserve(size_t(iboQuads_) * 6);
    for (uint32_t q = 0; q < uint32_t(iboQuads_); ++q)
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(q * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
  }
  glBindVertexArray(0);
}

// Needs an earlier upload() covering the range. Quads 3 and 4 (first 3, count 2) are 12 indices
// starting at byte 72.
void QuadBatch::draw(int first, int count) {
  if (count <= 0) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(size_t(first) * 6 * sizeof(uint32_t)));
  glBindVertexArray(0);
}

}  // namespace eng::sdl
