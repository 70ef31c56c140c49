#pragma once
// Consecutive draws that share a texture and a blend mode, gathered into one SDL_RenderGeometry call.
// Only neighbours in drawing order merge, so what is drawn over what never changes.
#include <SDL.h>

#include <vector>

namespace engine {

class SdlGeometryBatch {
public:
    /// True when a draw with this texture and blend mode can join what is gathered.
    bool Accepts(SDL_Texture* texture, SDL_BlendMode blend) const {
        return _indices.empty() || (texture == _texture && blend == _blend);
    }
    /// Starts gathering for a texture and blend mode; the batch must be empty (Flush first).
    void Begin(SDL_Texture* texture, SDL_BlendMode blend) {
        _texture = texture;
        _blend = blend;
    }
    /// Room for `count` more vertices; returns where they go. Their indices are added with AddIndices.
    SDL_Vertex* AddVertices(int count);
    /// Indices of the vertices added last (`first` is the index of the first of them within the batch).
    void AddIndices(const int* indices, int count, int first);
    /// The vertices added last as a plain triangle list.
    void AddSequentialIndices(int count, int first);

    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    bool empty() const { return _indices.empty(); }
    SDL_Texture* texture() const { return _texture; }

    /// Hands what is gathered to SDL and empties the batch. Returns true when there was a draw.
    bool Flush(SDL_Renderer* renderer);
    /// Empties the batch without drawing.
    void Clear();

private:
    SDL_Texture* _texture = nullptr;
    SDL_BlendMode _blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine
