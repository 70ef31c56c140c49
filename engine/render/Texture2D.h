#pragma once
// An image asset: a file under assets/ (SVG or PNG) or the built-in plain white texture. It knows its
// natural size in pixels; the pixels themselves are made by a renderer backend (Renderer::TextureFor).
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture2D {
public:
    enum class Kind { White, Svg, Bitmap };

    /// The built-in plain white texture, 4 x 4 pixels; drawn as pure vertex colour.
    static std::shared_ptr<const Texture2D> whiteTexture();
    /// The image at `path` (as written in data, e.g. "assets/sprites/leaf.svg", relative to the asset
    /// root), cached. A missing or malformed file logs one error naming the file and gives a texture that
    /// reports failed() and draws as the magenta placeholder.
    static std::shared_ptr<const Texture2D> Load(std::string_view path);
    /// Folder the paths are relative to; empty (the default) means the working directory.
    static void SetAssetRoot(std::string root);
    static std::string ResolvePath(std::string_view path);
    /// Forgets every cached image (tests; files that changed on disk).
    static void ClearCache();

    Texture2D(std::string path, Kind kind, int widthPixels, int heightPixels, bool failed);

    const std::string& path() const { return _path; }
    Kind kind() const { return _kind; }
    bool isWhite() const { return _kind == Kind::White; }
    /// Natural size in pixels (an SVG's declared size); the placeholder's size after a failure.
    int width() const { return _width; }
    int height() const { return _height; }
    bool failed() const { return _failed; }

private:
    std::string _path;
    Kind _kind;
    int _width, _height;
    bool _failed;
};

}  // namespace engine
