#include "engine/render/SdlGeometryBatch.h"

namespace engine {

SDL_Vertex* SdlGeometryBatch::AddVertices(int count) {
    size_t first = _vertices.size();
    _vertices.resize(first + static_cast<size_t>(count));
    return _vertices.data() + first;
}

void SdlGeometryBatch::AddIndices(const int* indices, int count, int first) {
    for (int i = 0; i < count; ++i) _indices.push_back(indices[i] + first);
}

void SdlGeometryBatch::AddSequentialIndices(int count, int first) {
    for (int i = 0; i < count; ++i) _indices.push_back(first + i);
}

bool SdlGeometryBatch::Flush(SDL_Renderer* renderer) {
    if (_indices.empty()) {
        _vertices.clear();
        return false;
    }
    // The blend mode of textured geometry is the texture's, of plain geometry the renderer's; SDL copies it
    // into the queued command, so setting it here affects this draw only.
    if (_texture) {
        SDL_SetTextureBlendMode(_texture, _blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, _blend);
    }
    SDL_RenderGeometry(renderer, _texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                       static_cast<int>(_indices.size()));
    Clear();
    return true;
}

void SdlGeometryBatch::Clear() {
    _vertices.clear();
    _indices.clear();
}

}  // namespace engine
